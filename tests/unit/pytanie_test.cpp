// Asking a question on redirected standard streams, and checking the answer.
#include "plik_pytan.h"
#include "pytania.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Output buffer that remembers how much had been written at every flush.
class ZapisZOproznieniami : public std::stringbuf {
public:
    // Totals in bytes at the moment of each flush, in the order the flushes happened; a flush that
    // adds nothing repeats the previous total.
    std::vector<std::size_t> oproznienia;

protected:
    // Overrides the hook behind std::flush and std::endl. The text stays in the buffer, so str()
    // still returns everything written, and 0 tells the stream that the flush worked.
    int sync() override {
        oproznienia.push_back(str().size());
        return 0;
    }
};

// Puts std::cin and std::cout on strings for the lifetime of the object.
class Konsola {
public:
    // Swaps both standard streams onto the strings and keeps their former buffers for the
    // destructor. Only one object should be changing the streams at a time, or they must be
    // destroyed in reverse order.
    explicit Konsola(const std::string &wejscie)
        : wejscie_(wejscie), staryCin_(std::cin.rdbuf(wejscie_.rdbuf())),
          staryCout_(std::cout.rdbuf(&wyjscie_)) {
        std::cin.clear();
    }
    Konsola(const Konsola &) = delete;
    Konsola &operator=(const Konsola &) = delete;
    // Without this the standard streams would keep pointing at buffers that die with the object.
    // The states are cleared because a test may have read to the end of its input.
    ~Konsola() {
        std::cin.rdbuf(staryCin_);
        std::cout.rdbuf(staryCout_);
        std::cin.clear();
        std::cout.clear();
    }

    std::string wyjscie() const {
        return wyjscie_.str();
    }
    const std::vector<std::size_t> &oproznienia() const {
        return wyjscie_.oproznienia;
    }
    // Returns the unread tail of the input. The zero-length seek only asks for the read position:
    // after "ab" is read from "ab\tcd\n" it is 2, which leaves "\tcd\n".
    std::string reszta() {
        return wejscie_.str().substr(
            static_cast<std::size_t>(wejscie_.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in)));
    }

private:
    // Declared before the saved pointers because their initialisers hand these buffers to the
    // standard streams, and members are built in this order.
    std::istringstream wejscie_;
    ZapisZOproznieniami wyjscie_;
    std::streambuf *staryCin_;
    std::streambuf *staryCout_;
};

// A new record on every call, with B as the correct answer; a test that needs another one changes
// its own copy.
SzablonPytania pytanieStolica() {
    SzablonPytania p;
    p.trescPytania = "Stolica Polski?";
    p.odpowiedzA = "A) Kraków";
    p.odpowiedzB = "B) Warszawa";
    p.odpowiedzC = "C) Gdańsk";
    p.odpowiedzD = "D) Łódź";
    p.odpowiedzPoprawna = "B";
    return p;
}

// Sizes taken from this string are byte counts, so each Polish letter in it counts as two in
// UTF-8.
const std::string ekranStolicy = "\n"
                                 "\x1b[1;33;40mStolica Polski?\x1b[0m\n"
                                 "A) Kraków\n"
                                 "B) Warszawa\n"
                                 "C) Gdańsk\n"
                                 "D) Łódź\n"
                                 "----------------\n"
                                 "Odpowiedź: ";

TEST(Pytanie, EkranPytaniaBajtPoBajcie) {
    Konsola konsola("b\n");
    SzablonPytania p = pytanieStolica();
    p.wyswietlPytanie();
    EXPECT_EQ(konsola.wyjscie(), ekranStolicy);
}

TEST(Pytanie, KazdaLiniaJestOproznianaAZachetaPrzedCzekaniem) {
    Konsola konsola("b\n");
    SzablonPytania p = pytanieStolica();
    p.wyswietlPytanie();
    std::vector<std::size_t> konceLinii;
    for (std::size_t i = 0; i < ekranStolicy.size(); ++i) {
        if (ekranStolicy[i] == '\n') {
            // Stores the number of bytes up to and including the line feed, which is the total a
            // flush right after that line records: 1 for the opening empty line, 31 after the
            // question.
            konceLinii.push_back(i + 1);
        }
    }
    // Every line end is flushed, and the prompt is flushed before input is read.
    std::vector<std::size_t> oczekiwane = konceLinii;
    // The prompt has no line feed, so its flush is added by hand as the full length of the screen.
    oczekiwane.push_back(ekranStolicy.size());
    std::vector<std::size_t> oproznienia = konsola.oproznienia();
    // Repeated totals come from flushes with nothing new to send and are not a difference worth
    // failing on.
    oproznienia.erase(std::unique(oproznienia.begin(), oproznienia.end()), oproznienia.end());
    EXPECT_EQ(oproznienia, oczekiwane);
}

// An empty field still takes up its line, so the layout of the screen does not depend on the
// contents of the record.
TEST(Pytanie, PusteLinieNieZmieniajaEkranu) {
    SzablonPytania p;
    Konsola konsola("x\n");
    p.wyswietlPytanie();
    EXPECT_EQ(konsola.wyjscie(), "\n\x1b[1;33;40m\x1b[0m\n\n\n\n\n----------------\nOdpowiedź: ");
}

// Ties the typed text to both of its results: the word as stored and the input left behind for the
// next question. The first field is used as a test name suffix.
struct Odczyt {
    const char *nazwa;
    std::string wejscie;
    std::string odpowiedz;
    std::string reszta;
};

void PrintTo(const Odczyt &o, std::ostream *os) {
    *os << ::testing::PrintToString(o.wejscie);
}

class CzytanieOdpowiedzi : public ::testing::TestWithParam<Odczyt> {};

// An input with empty lines first, such as "\n\n   \n\t b\n", must give "B" without the prompt
// being shown again for each empty line.
TEST_P(CzytanieOdpowiedzi, CzytaJedenTokenIZamieniaNaWielkie) {
    Konsola konsola(GetParam().wejscie);
    SzablonPytania p = pytanieStolica();
    p.wyswietlPytanie();
    EXPECT_EQ(p.odpowiedzUzytkownika, GetParam().odpowiedz);
    EXPECT_EQ(konsola.reszta(), GetParam().reszta);
    EXPECT_EQ(konsola.wyjscie(), ekranStolicy) << "the prompt is written once";
}

// Only ASCII letters change case, so "ąb" is stored as "ąB". Punctuation is part of the word: "b."
// gives "B.", which a correct answer of "B" does not match.
INSTANTIATE_TEST_SUITE_P(
    Wejscia, CzytanieOdpowiedzi,
    ::testing::Values(
        Odczyt{"mala_litera", "c\n", "C", "\n"}, Odczyt{"wielka_litera", "D\n", "D", "\n"},
        Odczyt{"spacje_przed", "  a\n", "A", "\n"},
        Odczyt{"puste_linie_i_spacje_przed", "\n\n   \n\t b\n", "B", "\n"},
        Odczyt{"dwa_tokeny_w_linii", "a b\n", "A", " b\n"},
        Odczyt{"kropka_po_literze", "b.\n", "B.", "\n"},
        Odczyt{"dlugi_token", "abcdefghijklmnopqrstuvwxyz\n", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "\n"},
        Odczyt{"litery_spoza_ascii_bez_zmian", "żółć\n", "żółć", "\n"},
        Odczyt{"mieszane", "ąb\n", "ąB", "\n"}, Odczyt{"koniec_linii_crlf", "a\r\n", "A", "\r\n"},
        Odczyt{"tabulator_konczy_token", "ab\tcd\n", "AB", "\tcd\n"},
        Odczyt{"token_do_konca_wejscia", "xyz", "XYZ", ""},
        Odczyt{"bajty_binarne", "\x01\x7f\xff\n"s, "\x01\x7f\xff"s, "\n"}),
    [](const auto &przypadek) { return std::string(przypadek.param.nazwa); });

// Of a word longer than the correct answer only what can matter is kept: a few hundred bytes,
// or the correct answer and one byte more; what follows the word stays in the input.
TEST(Pytanie, ZDlugiegoSlowaZostajeTyleIleMozeTrafic) {
    // Longer than 256 on purpose: the limit for a one-letter answer is 256 bytes, and a correct
    // answer of 300 raises it to 301.
    const std::string dluga(300, 'w');
    const std::string dlugaWielka(300, 'W');
    const struct {
        const char *nazwa;
        std::string poprawna;
        std::string wpisane;
        std::string zachowane;
        int punkt;
    } przypadki[] = {
        {"słowo długie, litera", "C", std::string(100000, 'c') + " d\n", std::string(256, 'C'), 0},
        {"poprawna długa, trafiona", dlugaWielka, dluga + " x\n", dlugaWielka, 1},
        {"poprawna długa, słowo o bajt dłuższe", dlugaWielka, dluga + "w\n", dlugaWielka + "W", 0},
        {"poprawna długa, słowo dużo dłuższe", dlugaWielka, dluga + dluga + "\n", dlugaWielka + "W",
         0},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Konsola konsola(p.wpisane);
        SzablonPytania pytanie = pytanieStolica();
        pytanie.odpowiedzPoprawna = p.poprawna;
        pytanie.wyswietlPytanie();
        // Scores what wyswietlPytanie() has just stored, so it has to come second. A kept word of
        // 301 bytes cannot equal the 300 expected, though its first 300 bytes match.
        pytanie.sprawdzOdpowiedz();
        EXPECT_EQ(pytanie.odpowiedzUzytkownika, p.zachowane);
        EXPECT_EQ(pytanie.zdobytyPunkt, p.punkt);
        const std::size_t spacja = p.wpisane.find(' ');
        // Shows that the whole word was read from the input even when only its beginning was kept;
        // the rest starts at the space, or is just the line feed.
        EXPECT_EQ(konsola.reszta(), spacja == std::string::npos ? "\n" : p.wpisane.substr(spacja));
    }
}

// Covers an empty input and inputs of white space alone, where skipping runs into the end before
// any word starts.
TEST(Pytanie, KoniecWejsciaNieZmieniaOdpowiedzi) {
    for (const std::string wejscie : {"", "   ", "\n\n\n"}) {
        SCOPED_TRACE(::testing::PrintToString(wejscie));
        Konsola konsola(wejscie);
        SzablonPytania p = pytanieStolica();
        p.wyswietlPytanie();
        EXPECT_EQ(p.odpowiedzUzytkownika, "");
        EXPECT_EQ(konsola.wyjscie(), ekranStolicy);

        // Asked again on the exhausted input, the record must keep this text; clearing the answer
        // before reading would lose it.
        p.odpowiedzUzytkownika = "STARA";
        p.wyswietlPytanie();
        EXPECT_EQ(p.odpowiedzUzytkownika, "STARA");
    }
}

struct Sprawdzenie {
    const char *uzytkownik;
    const char *poprawna;
    int punkt;
};

// The std::string copies are needed for readable output, as a bare char pointer would be printed
// with its address.
void PrintTo(const Sprawdzenie &s, std::ostream *os) {
    *os << ::testing::PrintToString(std::string(s.uzytkownik)) << " vs "
        << ::testing::PrintToString(std::string(s.poprawna));
}

class SprawdzanieOdpowiedzi : public ::testing::TestWithParam<Sprawdzenie> {};

TEST_P(SprawdzanieOdpowiedzi, UstawiaPunkt) {
    SzablonPytania p;
    p.odpowiedzUzytkownika = GetParam().uzytkownik;
    p.odpowiedzPoprawna = GetParam().poprawna;
    // A starting value that is neither 0 nor 1 shows that the point is set in both outcomes and
    // not merely left as it was.
    p.zdobytyPunkt = -7;
    p.sprawdzOdpowiedz();
    EXPECT_EQ(p.zdobytyPunkt, GetParam().punkt);
}

// Only spaces, tabs and CRs at the ends of the correct answer are dropped, so " B " matches but
// "\nB" does not. A line that is blank after trimming can never be won, not even with an empty
// answer.
INSTANTIATE_TEST_SUITE_P(Pary, SprawdzanieOdpowiedzi,
                         ::testing::Values(Sprawdzenie{"B", "B", 1}, Sprawdzenie{"A", "B", 0},
                                           Sprawdzenie{"B", "b", 1}, Sprawdzenie{"B", " B ", 1},
                                           Sprawdzenie{"B", "\tB\r", 1}, Sprawdzenie{"B", "B\r", 1},
                                           Sprawdzenie{"B", "B.", 0}, Sprawdzenie{"B.", "B", 0},
                                           Sprawdzenie{"B", "BB", 0}, Sprawdzenie{"AB", "A B", 0},
                                           Sprawdzenie{"B", "", 0}, Sprawdzenie{"", "", 0},
                                           Sprawdzenie{"", " ", 0}, Sprawdzenie{"", "\r", 0},
                                           Sprawdzenie{"ŻÓŁW", "ŻÓŁW", 1},
                                           Sprawdzenie{"ŻÓŁW", "żółw", 0},
                                           Sprawdzenie{"ĄB", "ąb", 0}, Sprawdzenie{"B", "\nB", 0}));

TEST(Pytanie, PelnaSciezkaZMalaLitera) {
    Konsola konsola("  b\n");
    SzablonPytania p = pytanieStolica();
    // Mimics a line of the file with a stray space, a small letter and a CR. The comparison sees
    // "B", equal to the stored form of the typed "  b".
    p.odpowiedzPoprawna = " b\r";
    p.wyswietlPytanie();
    p.sprawdzOdpowiedz();
    EXPECT_EQ(p.zdobytyPunkt, 1);
    EXPECT_EQ(p.odpowiedzPoprawna, " b\r") << "the stored line stays as read";
}

// What counts as white space, in each place where the rules split or trim: a line of the file
// ends at LF alone (a CR right before it belongs to the line end); the correct-answer line is
// trimmed of space, tab and CR; a typed word ends at any white space of the C locale. Nothing
// else is white space anywhere: not a no-break space, nor any byte from 0x80 up.
TEST(BialeZnaki, GdzieDzielaIPrzycinaja) {
    // Each row holds one character and its expected effect in three separate rules. CR, for
    // instance, is trimmed from the answer and ends a typed word, but does not end a line of the
    // file.
    struct Znak {
        const char *nazwa;
        std::string znak;
        bool konczyLinie;
        bool przycinanyWPoprawnej;
        bool konczySlowo;
    };
    const Znak znaki[] = {
        {"spacja", " ", false, true, true},
        {"tabulator", "\t", false, true, true},
        {"CR", "\r", false, true, true},
        {"LF", "\n", true, false, true},
        {"tabulator pionowy", "\v", false, false, true},
        {"wysuw strony", "\f", false, false, true},
        {"twarda spacja", "\xC2\xA0", false, false, false},
        {"bajt 0x85", "\x85", false, false, false},
        {"bajt 0xA0", "\xA0", false, false, false},
        {"bajt 0xFF", "\xFF", false, false, false},
        {"bajt zerowy", "\0"s, false, false, false},
    };
    for (const Znak &z : znaki) {
        SCOPED_TRACE(z.nazwa);
        // A line of the file, as the quiz reads it.
        std::istringstream plik("x" + z.znak + "y\n");
        std::vector<std::string> linie;
        std::string linia;
        // Collecting until the reader reports the end catches a surplus empty line as well as a
        // missing one.
        while (plikPytan::czytajLinie(plik, linia)) {
            linie.push_back(linia);
        }
        const std::vector<std::string> podzielone = {"x", "y"};
        const std::vector<std::string> cala = {"x" + z.znak + "y"};
        // For LF the input "x\ny\n" must give two lines; for every other row one line comes back
        // with the character still inside.
        EXPECT_EQ(linie, z.konczyLinie ? podzielone : cala);
        // The correct-answer line, as the quiz compares it.
        EXPECT_EQ(plikPytan::oczekiwanaOdpowiedz(z.znak + "b" + z.znak),
                  z.przycinanyWPoprawnej ? "B" : z.znak + "B" + z.znak);
        // A typed word, as the quiz takes it from its keyboard.
        const Konsola konsola("a" + z.znak + "b\n");
        SzablonPytania pytanie;
        pytanie.wyswietlPytanie();
        // When the character does not end the word it is stored unchanged between the two raised
        // letters.
        EXPECT_EQ(pytanie.odpowiedzUzytkownika, z.konczySlowo ? "A" : "A" + z.znak + "B");
    }
}

// Upper-casing changes a to z and nothing else: Polish letters and every byte from 0x80 up
// stay as they are.
TEST(WielkieLitery, TylkoOdADoZ) {
    // The counter is an int because a char could not reach 256, and the loop would not end.
    for (int bajt = 0; bajt < 256; ++bajt) {
        std::string tekst(1, static_cast<char>(bajt));
        plikPytan::naWielkieLitery(tekst);
        // For 'a', 97 - 97 + 65 gives 65, which is 'A'. The neighbours of the range, 96 and 123,
        // must come back as they are.
        const char oczekiwany = bajt >= 'a' && bajt <= 'z' ? static_cast<char>(bajt - 'a' + 'A')
                                                           : static_cast<char>(bajt);
        EXPECT_EQ(tekst, std::string(1, oczekiwany)) << "byte " << bajt;
    }
    // The text is changed in place. In UTF-8 the Polish letters consist of bytes from 0x80 up, so
    // "gęślą" becomes "GęśLą" with only g and l raised, and the letters that were already capital
    // stay.
    std::string polskie = "zażółć gęślą jaźń ZAŻÓŁĆ";
    plikPytan::naWielkieLitery(polskie);
    EXPECT_EQ(polskie, "ZAżółć GęśLą JAźń ZAŻÓŁĆ");
}

} // namespace
