// The rules of the question file that the quiz and quiz-check share.
#include "plik_pytan.h"
#include "pliki_pytan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The lines left in the stream, counted piece by piece.
long long policzPozostaleLinie(std::istream &plik) {
    // Captured by reference below, so that one counter sees all the pieces; with a copy, this one
    // would still say 0 at the end.
    plikPytan::LicznikLinii licznik;
    plikPytan::czytajDoKonca(
        plik, [&licznik](const char *bajty, std::size_t n) { licznik.dodaj(bajty, n); });
    return licznik.linie();
}

// The name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores, and it must be unique. The text is a std::string so that it can hold NUL bytes.
struct Linie {
    const char *nazwa;
    std::string tresc;
    std::vector<std::string> linie;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Linie.
// Without it a failure would print the fields instead of the short name.
void PrintTo(const Linie &l, std::ostream *os) {
    *os << l.nazwa;
}

class CzytanieLinii : public ::testing::TestWithParam<Linie> {};

// Reading whole lines, skipping them and counting them agree on what a line is.
TEST_P(CzytanieLinii, CzytaPomijaILiczyTakSamo) {
    EXPECT_EQ(plikiPytan::linieJakCzytaQuiz(GetParam().tresc), GetParam().linie);
    const auto ile = static_cast<long long>(GetParam().linie.size());
    {
        std::istringstream plik(GetParam().tresc);
        EXPECT_EQ(policzPozostaleLinie(plik), ile);
    }
    // For "a\nb" the loop skips 0, 1 and 2 lines and expects 2, 1 and 0 to be left. Going up to
    // ile itself also tries counting from the end of the file, and skipping a last line that has
    // no line end.
    for (long long pominiete = 0; pominiete <= ile; ++pominiete) {
        SCOPED_TRACE("after skipping " + std::to_string(pominiete));
        std::istringstream plik(GetParam().tresc);
        for (long long i = 0; i < pominiete; ++i) {
            ASSERT_TRUE(plikPytan::pominLinie(plik));
        }
        EXPECT_EQ(policzPozostaleLinie(plik), ile - pominiete);
    }
}

// One CR right before LF, or at the very end of the file, belongs to the line end; any other CR is
// text. So "a\r\r\n\rb\n" is read as "a\r" and "\rb", and the lone CR in "a\n\r" makes a second,
// empty line.
INSTANTIATE_TEST_SUITE_P(
    Pliki, CzytanieLinii,
    ::testing::Values(Linie{"pusty", "", {}}, Linie{"jedna_pusta_linia", "\n", {""}},
                      Linie{"bez_konca_ostatniej", "a\nb", {"a", "b"}},
                      Linie{"crlf", "a\r\nb\r\n", {"a", "b"}},
                      Linie{"cr_bez_lf_na_koncu", "a\r\nb\r", {"a", "b"}},
                      Linie{"sam_cr_na_koncu", "a\n\r", {"a", ""}},
                      Linie{"tylko_jeden_cr_nalezy_do_konca", "a\r\r\n\rb\n", {"a\r", "\rb"}},
                      Linie{"bajty_nul", "a\0b\n\0\n"s, {"a\0b"s, "\0"s}},
                      Linie{"same_konce", "\n\n\n", {"", "", ""}}),
    [](const auto &przypadek) { return std::string(przypadek.param.nazwa); });

TEST(PierwszaLiniaBloku, SiedemLiniiNaBlok) {
    EXPECT_EQ(plikPytan::pierwszaLiniaBloku(1), 1);
    EXPECT_EQ(plikPytan::pierwszaLiniaBloku(2), 8);
    EXPECT_EQ(plikPytan::pierwszaLiniaBloku(5), 29);
    // 1 + 7 * (2147483647 - 1) = 15032385523, which does not fit in 32 bits, so the product has to
    // be worked out in a wider type.
    EXPECT_EQ(plikPytan::pierwszaLiniaBloku(2147483647LL), 15032385523LL);
}

// The vector-friendly count must equal a plain count, whatever the length and alignment.
TEST(PoliczKonceLinii, JakZwykleLiczenie) {
    // A fixed seed, so that a failure can be replayed.
    std::mt19937 los(2026); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    std::vector<char> bajty(20000);
    for (char &bajt : bajty) {
        bajt = los() % 3 == 0 ? '\n' : static_cast<char>(los());
    }
    for (const std::size_t poczatek : {0U, 1U, 7U, 15U}) {
        // The largest start and length together reach byte 19015, inside the 20000 made above; a
        // longer case needs a bigger buffer.
        for (const std::size_t dlugosc : {0U, 1U, 15U, 16U, 4079U, 4080U, 4081U, 8160U, 19000U}) {
            SCOPED_TRACE(std::to_string(poczatek) + "+" + std::to_string(dlugosc));
            const char *const od = bajty.data() + poczatek;
            EXPECT_EQ(plikPytan::policzKonceLinii(od, dlugosc),
                      static_cast<std::size_t>(std::count(od, od + dlugosc, '\n')));
        }
    }
}

TEST(LicznikLinii, KawalkiDajaTeSameLinieCoCalosc) {
    const std::string tresc = "a\nbb\n\nccc";
    // Both ends of the range give one empty piece. Split at 7, "ccc" is cut into "c" and "cc",
    // which must still count as one line: three line ends and an unended last line make 4.
    for (std::size_t podzial = 0; podzial <= tresc.size(); ++podzial) {
        SCOPED_TRACE("split at " + std::to_string(podzial));
        plikPytan::LicznikLinii licznik;
        licznik.dodaj(tresc.data(), podzial);
        licznik.dodaj(tresc.data() + podzial, tresc.size() - podzial);
        EXPECT_EQ(licznik.linie(), 4);
        EXPECT_EQ(licznik.konceLinii(), 3);
    }
}

// moznaTrafic depends on the correct answer alone: whether anything typed could match it. A pair
// that matches must therefore have it true as well.
struct Dopasowanie {
    const char *wpisane;
    const char *poprawna;
    bool pasuje;
    bool moznaTrafic;
};

// PrintToString shows control characters such as \r escaped, so answers that differ only in them
// can be told apart in a failure.
void PrintTo(const Dopasowanie &d, std::ostream *os) {
    *os << ::testing::PrintToString(std::string(d.wpisane)) << " vs "
        << ::testing::PrintToString(std::string(d.poprawna));
}

class DopasowanieOdpowiedzi : public ::testing::TestWithParam<Dopasowanie> {};

TEST_P(DopasowanieOdpowiedzi, PasujeIMoznaTrafic) {
    EXPECT_EQ(plikPytan::pasuje(GetParam().wpisane, GetParam().poprawna), GetParam().pasuje);
    EXPECT_EQ(plikPytan::moznaTrafic(GetParam().poprawna), GetParam().moznaTrafic);
}

// Spaces, tabs and CR around the correct answer do not count, nor does the case of a to z, so "b"
// matches " B\t\r". A vertical tab is not stripped, and a space inside, as in "A B", leaves an
// answer nobody can hit. "żółw" can be hit, but not by "ŻÓŁW".
INSTANTIATE_TEST_SUITE_P(
    Pary, DopasowanieOdpowiedzi,
    ::testing::Values(Dopasowanie{"B", "B", true, true}, Dopasowanie{"b", " B\t\r", true, true},
                      Dopasowanie{"B", "b", true, true}, Dopasowanie{"B.", "b.", true, true},
                      Dopasowanie{"B", "B)", false, true}, Dopasowanie{"A", "A B", false, false},
                      Dopasowanie{"", "", false, false}, Dopasowanie{"", " \r", false, false},
                      Dopasowanie{"B", "\vB", false, false},
                      Dopasowanie{"ŻÓŁW", "żółw", false, true},
                      Dopasowanie{"TAK", "tak", true, true}));

// Upper-casing changes a to z and nothing else: Polish letters and every byte from 0x80 up
// A line from the file on screen: a colour order (ESC [ digits, ";" or ":" m) passes where
// colours may, every other control character shows as a placeholder, so no order of another
// kind slips through in a colour's shape.
TEST(PlikPytan, PokazPrzepuszczaTylkoKolory) {
    // zKolorem is the expected return value: whether at least one colour order was let through. In
    // the fourth case ESC[?1049h turns into ^[[?1049h while ESC[0m passes, so the result is still
    // true.
    const struct {
        std::string tekst;
        bool kolory;
        std::string widac;
        bool zKolorem;
    } przypadki[] = {
        {"a\033[31mb", true, "a\033[31mb", true},
        {"a\033[31mb", false, "a^[[31mb", false},
        {"\033[1;31;40mA\033[38:5:1mB", true, "\033[1;31;40mA\033[38:5:1mB", true},
        {"a\033[?1049hb\033[0mc", true, "a^[[?1049hb\033[0mc", true},
        {"\033[2J\033[H", true, "^[[2J^[[H", false},
        {"\033]0;x\007", true, "^[]0;x^G", false},
        {"\033[31", true, "^[[31", false},
        {"\033[3 1m", true, "^[[3 1m", false},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.tekst);
        std::ostringstream wyjscie;
        EXPECT_EQ(plikPytan::pokaz(wyjscie, p.tekst, p.kolory), p.zKolorem);
        EXPECT_EQ(wyjscie.str(), p.widac);
    }
}

// stay as they are.
TEST(PlikPytan, WielkieLiteryTylkoOdADoZ) {
    // The counter is an int because a char could never reach 256, and so that bytes from 0x80 up
    // compare as positive numbers with 'a' and 'z'.
    for (int bajt = 0; bajt < 256; ++bajt) {
        std::string tekst(1, static_cast<char>(bajt));
        plikPytan::naWielkieLitery(tekst);
        const char oczekiwany = bajt >= 'a' && bajt <= 'z' ? static_cast<char>(bajt - 'a' + 'A')
                                                           : static_cast<char>(bajt);
        EXPECT_EQ(tekst, std::string(1, oczekiwany)) << "byte " << bajt;
    }
    // Each Polish letter here is two UTF-8 bytes, both above 0x7F, so it stays whole while the
    // plain letters beside it change.
    std::string polskie = "zażółć gęślą jaźń ZAŻÓŁĆ";
    plikPytan::naWielkieLitery(polskie);
    EXPECT_EQ(polskie, "ZAżółć GęśLą JAźń ZAŻÓŁĆ");
}

} // namespace
