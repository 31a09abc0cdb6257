// The question record: loading it from its block of quiz.txt, asking it on redirected
// standard streams, and checking the answer.
#include "katalog_roboczy.h"
#include "plik_pytan.h"
#include "pytania.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#ifdef __linux__
#include <dirent.h>
#endif

namespace {

using namespace std::string_literals;

// Output buffer that remembers how much had been written at every flush.
class ZapisZOproznieniami : public std::stringbuf {
public:
    // Each entry is the total number of bytes written so far, not the size of the last piece:
    // flushing after "\n" and again after "ab\n" records 1, then 4.
    std::vector<std::size_t> oproznienia;

protected:
    // std::flush and std::endl reach this method through pubsync(). Returning 0 reports success;
    // -1 would set badbit on std::cout and silence all later output.
    int sync() override {
        oproznienia.push_back(str().size());
        return 0;
    }
};

// Puts std::cin and std::cout on strings for the lifetime of the object.
class Konsola {
public:
    // rdbuf(new buffer) returns the old one, so each stream is redirected and its former buffer
    // saved in one step.
    explicit Konsola(const std::string &wejscie)
        : wejscie_(wejscie), staryCin_(std::cin.rdbuf(wejscie_.rdbuf())),
          staryCout_(std::cout.rdbuf(&wyjscie_)) {
        // std::cin must start without eofbit or failbit, or the first extraction would give up
        // without reading the string.
        std::cin.clear();
    }
    // A copy would put the saved buffers back a second time, while the standard streams still
    // pointed into the first object.
    Konsola(const Konsola &) = delete;
    Konsola &operator=(const Konsola &) = delete;
    // The body runs before the members are destroyed, so the standard streams leave the string
    // buffers while those still exist. Clearing the states keeps an end of input reached in one
    // test from affecting the next.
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
    // Seeking by 0 from the current place returns the read position without moving it, and the
    // text from there on is what nobody has read. After "a" is taken from "a b\n" the position is
    // 1 and the result is " b\n".
    std::string reszta() {
        return wejscie_.str().substr(
            static_cast<std::size_t>(wejscie_.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in)));
    }

private:
    // The two string streams must stay declared above the saved pointers: members are initialised
    // in declaration order, and the pointers' initialisers already use these buffers.
    std::istringstream wejscie_;
    ZapisZOproznieniami wyjscie_;
    std::streambuf *staryCin_;
    std::streambuf *staryCout_;
};

// Builds a fresh record for each test, so a changed answer or point never carries over. The
// question number is not set, because these tests never load this record from a file.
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

// The exact bytes expected on screen: an empty line, the question in bold yellow on black, the
// answers, a rule and the prompt, which has no line end because the user types after it.
const std::string ekranStolicy = "\n"
                                 "\x1b[1;33;40mStolica Polski?\x1b[0m\n"
                                 "A) Kraków\n"
                                 "B) Warszawa\n"
                                 "C) Gdańsk\n"
                                 "D) Łódź\n"
                                 "----------------\n"
                                 "Odpowiedź: ";

TEST(Pytania, EkranPytaniaBajtPoBajcie) {
    // The redirection has to be in place before wyswietlPytanie() runs, since that call both
    // writes the screen and waits for the answer.
    Konsola konsola("b\n");
    SzablonPytania p = pytanieStolica();
    p.wyswietlPytanie();
    EXPECT_EQ(konsola.wyjscie(), ekranStolicy);
}

TEST(Pytania, KazdaLiniaJestOproznianaAZachetaPrzedCzekaniem) {
    Konsola konsola("b\n");
    SzablonPytania p = pytanieStolica();
    p.wyswietlPytanie();
    std::vector<std::size_t> konceLinii;
    for (std::size_t i = 0; i < ekranStolicy.size(); ++i) {
        if (ekranStolicy[i] == '\n') {
            // The buffer records sizes, so the offset just past the line feed is needed. The first
            // line feed is at index 0 and gives 1; the question line takes 30 bytes with its
            // colour codes and gives 31.
            konceLinii.push_back(i + 1);
        }
    }
    // Every line end is flushed, and the prompt is flushed before input is read.
    std::vector<std::size_t> oczekiwane = konceLinii;
    oczekiwane.push_back(ekranStolicy.size());
    std::vector<std::size_t> oproznienia = konsola.oproznienia();
    // A flush with nothing new to write repeats the previous size, and such repeats are allowed.
    // Sizes never shrink, so equal values are neighbours and std::unique() removes them without
    // sorting.
    oproznienia.erase(std::unique(oproznienia.begin(), oproznienia.end()), oproznienia.end());
    EXPECT_EQ(oproznienia, oczekiwane);
}

TEST(Pytania, PusteLinieNieZmieniajaEkranu) {
    SzablonPytania p;
    Konsola konsola("x\n");
    p.wyswietlPytanie();
    // Of the five line feeds after the colour reset, the first ends the empty question and the
    // other four are the empty answers.
    EXPECT_EQ(konsola.wyjscie(), "\n\x1b[1;33;40m\x1b[0m\n\n\n\n\n----------------\nOdpowiedź: ");
}

// One reading case: what is typed, what the record must then hold, and what must still be waiting
// in the input. The name becomes part of the test name, so it must be unique and use only letters,
// digits and underscores.
struct Odczyt {
    const char *nazwa;
    std::string wejscie;
    std::string odpowiedz;
    std::string reszta;
};

// GoogleTest calls this when it shows a parameter. PrintToString() quotes and escapes the input,
// so line ends and binary bytes can be read in the report.
void PrintTo(const Odczyt &o, std::ostream *os) {
    *os << ::testing::PrintToString(o.wejscie);
}

class PytaniaOdpowiedz : public ::testing::TestWithParam<Odczyt> {};

// The three checks belong together: the stored word, the unread remainder, and a screen that did
// not grow while leading white space was being skipped.
TEST_P(PytaniaOdpowiedz, CzytaJedenTokenIZamieniaNaWielkie) {
    Konsola konsola(GetParam().wejscie);
    SzablonPytania p = pytanieStolica();
    p.wyswietlPytanie();
    EXPECT_EQ(p.odpowiedzUzytkownika, GetParam().odpowiedz);
    EXPECT_EQ(konsola.reszta(), GetParam().reszta);
    EXPECT_EQ(konsola.wyjscie(), ekranStolicy) << "the prompt is written once";
}

// The white space that ends a word stays unread: "a b\n" stores "A" and leaves " b\n", and "a\r\n"
// leaves "\r\n". End of input also ends a word, so "xyz" with no line end still gives "XYZ".
INSTANTIATE_TEST_SUITE_P(
    Wejscia, PytaniaOdpowiedz,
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
TEST(Pytania, ZDlugiegoSlowaZostajeTyleIleMozeTrafic) {
    // 300 is above the 256 bytes kept for a short correct answer, so in these cases the length of
    // the correct answer sets the limit: 300 + 1 = 301 bytes.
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
    // The extra byte is what makes a longer word lose. Of 600 typed letters 301 are kept, which
    // differs from the 300 expected and gives 0 points; cut at 300, the word would have matched.
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Konsola konsola(p.wpisane);
        SzablonPytania pytanie = pytanieStolica();
        pytanie.odpowiedzPoprawna = p.poprawna;
        pytanie.wyswietlPytanie();
        pytanie.sprawdzOdpowiedz();
        EXPECT_EQ(pytanie.odpowiedzUzytkownika, p.zachowane);
        EXPECT_EQ(pytanie.zdobytyPunkt, p.punkt);
        // The cut-off part of the word must be consumed too, or the next question would take it as
        // its answer. After 100000 letters and " d\n" exactly " d\n" remains; with no space in the
        // input only the line feed does.
        const std::size_t spacja = p.wpisane.find(' ');
        EXPECT_EQ(konsola.reszta(), spacja == std::string::npos ? "\n" : p.wpisane.substr(spacja));
    }
}

// With no word before the end of input the question is still shown in full, and the call returns
// without storing anything.
TEST(Pytania, KoniecWejsciaNieZmieniaOdpowiedzi) {
    for (const std::string wejscie : {"", "   ", "\n\n\n"}) {
        SCOPED_TRACE(::testing::PrintToString(wejscie));
        Konsola konsola(wejscie);
        SzablonPytania p = pytanieStolica();
        p.wyswietlPytanie();
        EXPECT_EQ(p.odpowiedzUzytkownika, "");
        EXPECT_EQ(konsola.wyjscie(), ekranStolicy);

        // The input is already used up, so the second call finds no word either. The old answer
        // must survive rather than be replaced by an empty one.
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

// Converting to std::string makes PrintToString() show just the quoted text; for a char pointer it
// would also print the address, which can change from run to run.
void PrintTo(const Sprawdzenie &s, std::ostream *os) {
    *os << ::testing::PrintToString(std::string(s.uzytkownik)) << " vs "
        << ::testing::PrintToString(std::string(s.poprawna));
}

class PytaniaPunkt : public ::testing::TestWithParam<Sprawdzenie> {};

TEST_P(PytaniaPunkt, UstawiaPunkt) {
    SzablonPytania p;
    p.odpowiedzUzytkownika = GetParam().uzytkownik;
    p.odpowiedzPoprawna = GetParam().poprawna;
    // -7 is neither possible result, so the check proves that sprawdzOdpowiedz() writes the point
    // for a miss as well as for a hit.
    p.zdobytyPunkt = -7;
    p.sprawdzOdpowiedz();
    EXPECT_EQ(p.zdobytyPunkt, GetParam().punkt);
}

// The correct answer is trimmed at both ends and upper-cased before comparing: "\tB\r" becomes "B"
// and scores, while the inner space of "A B" stays. An empty user answer gets 0 even against an
// empty correct one. "ąb" becomes "ąB", which is not "ĄB".
INSTANTIATE_TEST_SUITE_P(Pary, PytaniaPunkt,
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

TEST(Pytania, PelnaSciezkaZMalaLitera) {
    Konsola konsola("  b\n");
    SzablonPytania p = pytanieStolica();
    // Both sides are normalised on the way to the comparison: the typed "  b" is stored as "B",
    // and " b\r" is compared as "B", which gives the point.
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
TEST(Pytania, BialeZnakiGdzieDzielaIPrzycinaja) {
    struct Znak {
        const char *nazwa;
        // A string rather than a char, because the no-break space takes two bytes in UTF-8. The
        // zero byte needs the s suffix, since a plain literal would convert to an empty string.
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
        // The character stands between x and y, so a CR here is not right before the LF and stays
        // in the text. That is why its row says it does not end a line.
        while (plikPytan::czytajLinie(plik, linia)) {
            linie.push_back(linia);
        }
        const std::vector<std::string> podzielone = {"x", "y"};
        const std::vector<std::string> cala = {"x" + z.znak + "y"};
        EXPECT_EQ(linie, z.konczyLinie ? podzielone : cala);
        // The correct-answer line, as the quiz compares it.
        EXPECT_EQ(plikPytan::oczekiwanaOdpowiedz(z.znak + "b" + z.znak),
                  z.przycinanyWPoprawnej ? "B" : z.znak + "B" + z.znak);
        // A typed word, as the quiz takes it from its keyboard.
        const Konsola konsola("a" + z.znak + "b\n");
        SzablonPytania pytanie;
        pytanie.wyswietlPytanie();
        // The text is joined at run time. Written as the single literal "\xA0b", the b would be
        // taken as one more hex digit of the escape.
        EXPECT_EQ(pytanie.odpowiedzUzytkownika, z.konczySlowo ? "A" : "A" + z.znak + "B");
    }
}

// ----- loading a record from its block of quiz.txt ----------------------------------------------

using Pola = std::array<std::string, 6>;

// Block n of a regular question file, lines ended with `koniec`.
std::string blok(int n, const std::string &koniec = "\n") {
    const std::string s = std::to_string(n);
    return "Pytanie " + s + "?" + koniec + "A) a" + s + koniec + "B) b" + s + koniec + "C) c" + s +
           koniec + "D) d" + s + koniec + "B" + koniec + koniec;
}

// Must stay in step with blok(): the same six texts without line ends, so one expectation serves
// both LF and CR LF files.
Pola pelneBloku(int n) {
    const std::string s = std::to_string(n);
    return {"Pytanie " + s + "?", "A) a" + s, "B) b" + s, "C) c" + s, "D) d" + s, "B"};
}

std::string bloki(int ile, const std::string &koniec = "\n") {
    std::string plik;
    for (int n = 1; n <= ile; ++n) {
        plik += blok(n, koniec);
    }
    return plik;
}

// The order is that of the lines in a block, so a whole record can be compared at once and swapped
// fields show up.
Pola pola(const SzablonPytania &p) {
    return {p.trescPytania, p.odpowiedzA, p.odpowiedzB,
            p.odpowiedzC,   p.odpowiedzD, p.odpowiedzPoprawna};
}

// Starts from a fresh record, so a line that the file lacks comes back as an empty string. The
// number must be set before loading, because it selects the block.
Pola wczytaj(int numer) {
    SzablonPytania p;
    p.numerPytania = numer;
    p.wczytajPytaniazPliku();
    return pola(p);
}

const Pola puste{};

struct Przypadek {
    const char *nazwa;
    std::string plik;
    int numer;
    Pola oczekiwane;
};

// The file without its last `ile` bytes.
std::string bezOstatnich(std::string plik, std::size_t ile) {
    // ile must not exceed the file's size, as the unsigned subtraction would wrap to a huge
    // length.
    plik.resize(plik.size() - ile);
    return plik;
}

// An LF file ends with "B\n\n": dropping 1 byte removes the separator, dropping 2 also removes the
// end of the last line. A CR LF file ends with "B\r\n\r\n", so dropping 3 leaves "B\r", whose CR
// must still be stripped at the end of the file.
std::vector<Przypadek> przypadki() {
    return {
        {"pierwszy_blok", bloki(5), 1, pelneBloku(1)},
        {"piaty_blok", bloki(5), 5, pelneBloku(5)},
        {"34_linie_bez_ostatniego_separatora", bezOstatnich(bloki(5), 1), 5, pelneBloku(5)},
        {"ostatnia_linia_bez_znaku_konca", bezOstatnich(bloki(5), 2), 5, pelneBloku(5)},
        // 20 lines: block 3 ends on the last line, without its separator.
        {"krotki_plik_trzeci_blok", bezOstatnich(bloki(3), 1), 3, pelneBloku(3)},
        {"krotki_plik_czwarty_blok", bezOstatnich(bloki(3), 1), 4, puste},
        {"pusty_plik", "", 1, puste},
        {"dziesiec_blokow_piaty", bloki(10), 5, pelneBloku(5)},
        {"crlf_pierwszy", bloki(5, "\r\n"), 1, pelneBloku(1)},
        {"crlf_piaty", bloki(5, "\r\n"), 5, pelneBloku(5)},
        {"crlf_bez_konca_ostatniej_linii", bezOstatnich(bloki(5, "\r\n"), 3), 5, pelneBloku(5)},
        {"tekst_w_separatorze",
         "P1\nA\nB\nC\nD\nA\nto nie jest czytane\nP2\nA2\nB2\nC2\nD2\nC\n",
         2,
         {"P2", "A2", "B2", "C2", "D2", "C"}},
        {"odstepy_i_pojedynczy_cr_zostaja",
         "  P \n\tA)\t\nB\rB\n\rC\nD \r\n B\n",
         1,
         {"  P ", "\tA)\t", "B\rB", "\rC", "D ", " B"}},
        {"tylko_jeden_cr_nalezy_do_konca_linii",
         "P\r\r\nA\nB\nC\nD\nB\r\r",
         1,
         {"P\r", "A", "B", "C", "D", "B\r"}},
        {"puste_linie_bloku", "\n\n\n\n\n\n\n", 1, puste},
        {"bajty_nul_i_niepoprawne_utf8",
         "P\0\xff\n\xc5\n\xe2\x82\nC\nD\nA\n"s,
         1,
         {"P\0\xff"s, "\xc5", "\xe2\x82", "C", "D", "A"}},
        {"polskie_litery",
         "Zażółć gęślą jaźń?\nA) ą\nB) ę\nC) ó\nD) ł\nC\n",
         1,
         {"Zażółć gęślą jaźń?", "A) ą", "B) ę", "C) ó", "D) ł", "C"}},
    };
}

// Shows the name alone, as the contents can be long or hold bytes that are not text.
void PrintTo(const Przypadek &p, std::ostream *os) {
    *os << p.nazwa;
}

// KatalogRoboczy is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PytaniaWczytywanie : public KatalogRoboczy,
                           public ::testing::WithParamInterface<Przypadek> {};

TEST_P(PytaniaWczytywanie, WczytujeLinieSwojegoBloku) {
    zapiszPlik(GetParam().plik);
    EXPECT_EQ(wczytaj(GetParam().numer), GetParam().oczekiwane);
}

INSTANTIATE_TEST_SUITE_P(Pliki, PytaniaWczytywanie, ::testing::ValuesIn(przypadki()),
                         [](const auto &przypadek) { return std::string(przypadek.param.nazwa); });

using PytaniaWczytywanieRozne = KatalogRoboczy;

TEST_F(PytaniaWczytywanieRozne, KazdyNumerCzytaSwojBlok) {
    zapiszPlik(bloki(10));
    for (int numer = 1; numer <= 10; ++numer) {
        SCOPED_TRACE("numerPytania " + std::to_string(numer));
        EXPECT_EQ(wczytaj(numer), pelneBloku(numer));
    }
}

TEST_F(PytaniaWczytywanieRozne, BrakujaceLinieZostawiajaPoprzedniaWartosc) {
    // 30 lines: block 5 has only its question and first answer line.
    zapiszPlik(bloki(4) + "Pytanie 5?\nA) a5\n");
    SzablonPytania p;
    p.trescPytania = p.odpowiedzA = p.odpowiedzB = p.odpowiedzC = p.odpowiedzD =
        p.odpowiedzPoprawna = "stare";
    p.numerPytania = 5;
    p.wczytajPytaniazPliku();
    // The parentheses keep the preprocessor from splitting the braced list into several macro
    // arguments at its commas.
    EXPECT_EQ(pola(p), (Pola{"Pytanie 5?", "A) a5", "stare", "stare", "stare", "stare"}));
}

TEST_F(PytaniaWczytywanieRozne, KazdeWczytanieWidziPlikTakiJakiJestTeraz) {
    zapiszPlik(bloki(5));
    EXPECT_EQ(wczytaj(2), pelneBloku(2));
    // The second file is shorter and differs in every line, so any text or position remembered
    // from the first load would show.
    zapiszPlik("inne\nA\nB\nC\nD\nD\n\ninne 2\nA2\nB2\nC2\nD2\nA\n");
    EXPECT_EQ(wczytaj(2), (Pola{"inne 2", "A2", "B2", "C2", "D2", "A"}));
}

// Lines that cross the boundaries of the loader's reads, and lines longer than one read,
// whatever the size of a read (a power of two up to 256 KiB).
TEST_F(PytaniaWczytywanieRozne, DlugieLinieIGraniceOdczytow) {
    // 3 MiB is a line that spans many reads even at the largest size considered.
    std::vector<std::size_t> dlugosci{std::size_t{3} << 20};
    for (const int potega : {12, 16, 17, 18}) {
        for (const std::size_t przesuniecie : {0U, 1U, 2U, 3U}) {
            // Lengths just below a power of two move the CR LF across the boundary. With 4094 the
            // LF is the last byte of a 4096-byte read, with 4095 the CR is last and the LF opens
            // the next read, and with 4096 both fall into the next one.
            dlugosci.push_back((std::size_t{1} << potega) - przesuniecie);
        }
    }
    for (const std::size_t dlugosc : dlugosci) {
        SCOPED_TRACE("line length " + std::to_string(dlugosc));
        const std::string dluga(dlugosc, 'x');
        // A long line before the block and two inside it, all with CR LF.
        std::string plik = dluga;
        plik += "\r\nA\nB\nC\nD\nA\n\nP2\r\n";
        plik += dluga;
        plik += "\r\nB\nC\nD\n";
        plik += dluga;
        plik += "\r\n\n";
        zapiszPlik(plik);
        // Block 2 makes the loader skip one long line and keep two; block 1 then makes it keep the
        // line that was skipped.
        EXPECT_EQ(wczytaj(2), (Pola{"P2", dluga, "B", "C", "D", dluga}));
        EXPECT_EQ(wczytaj(1), (Pola{dluga, "A", "B", "C", "D", "A"}));
    }
}

#ifdef __linux__
// The count includes the "." and ".." entries and the descriptor opendir() itself holds. These are
// the same at every call, so only a difference between two counts means anything.
int otwarteDeskryptory() {
    int ile = 0;
    DIR *katalog = opendir("/proc/self/fd");
    while (readdir(katalog) != nullptr) {
        ++ile;
    }
    closedir(katalog);
    return ile;
}

TEST_F(PytaniaWczytywanieRozne, PlikJestZamykanyPoWczytaniu) {
    zapiszPlik(bloki(5));
    const int przed = otwarteDeskryptory();
    for (int numer = 1; numer <= 5; ++numer) {
        (void)wczytaj(numer);
    }
    // Five loads that each left the file open would raise the count by 5.
    EXPECT_EQ(otwarteDeskryptory(), przed);
}
#endif

// The message goes to standard output; the child sends it to standard error so that the death
// test can see it.
const char *const komunikatBledu =
    "^\x1b\\[1;31;40mJakiś problem z otwarciem pliku z pytaniami\\.\\.\\.\x1b\\[0m\n$";

void wczytajZKomunikatemNaStderr() {
    // The buffer is not put back, because this function runs only in the child process of a death
    // test, which ends inside the load.
    std::cout.rdbuf(std::cerr.rdbuf());
    SzablonPytania p;
    p.numerPytania = 1;
    p.wczytajPytaniazPliku();
}

using PytaniaBezPliku = KatalogRoboczy;

TEST_F(PytaniaBezPliku, BrakPlikuKonczyProcesZKomunikatem) {
    // The pattern is anchored at both ends, so the coloured message must be the whole output, and
    // the exit code must be 1.
    EXPECT_EXIT(wczytajZKomunikatemNaStderr(), ::testing::ExitedWithCode(1), komunikatBledu);
}

TEST_F(PytaniaBezPliku, KatalogZamiastPlikuKonczyProcesZKomunikatem) {
    // On Linux a directory can be opened for reading and only the read fails, so a successful open
    // alone does not prove there is a question file.
    std::filesystem::create_directory("quiz.txt");
    EXPECT_EXIT(wczytajZKomunikatemNaStderr(), ::testing::ExitedWithCode(1), komunikatBledu);
}

} // namespace
