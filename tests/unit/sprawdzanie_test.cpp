// quiz-check's reading of a file beyond the five questions, and how it quotes text in its
// one-line messages. What it reports for the slips authors make is in tests/check.
#include "komunikaty.h"
#include "ksztalty.h"
#include "odczyt.h"
#include "polszczyzna.h"
#include "sprawdzanie.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace std::string_literals;

quizCheck::WidokPliku widok(const std::string &tresc) {
    std::istringstream strumien(tresc);
    quizCheck::WidokPliku wynik;
    EXPECT_TRUE(quizCheck::wczytajWidok(strumien, wynik));
    return wynik;
}

std::string powtorz(const std::string &tekst, int ile) {
    std::string wynik;
    for (int i = 0; i < ile; ++i) {
        wynik += tekst;
    }
    return wynik;
}

std::string linie(int ile, const std::string &linia = "x") {
    std::string tresc;
    for (int i = 0; i < ile; ++i) {
        tresc += linia + "\n";
    }
    return tresc;
}

TEST(Widok, LiczyWszystkieLinieIPierwszaIOstatniaZTekstemPoZachowanych) {
    struct Przypadek {
        const char *nazwa;
        std::string tresc;
        long long linie;
        long long tekstPoZapasie;
        long long ostatniaZTekstem;
    };
    const int zachowane = static_cast<int>(quizCheck::liniiPytan + quizCheck::liniiZapasu);
    const std::string dlugiePuste = linie(300000, "   \t");
    const Przypadek przypadki[] = {
        {"pusty", "", 0, 0, 0},
        {"bez_konca_ostatniej", linie(50) + "x", 51, 0, 51},
        {"same_puste_na_koncu", linie(40) + linie(10, " "), 50, 0, 40},
        {"same_puste_po_zachowanych", linie(zachowane) + linie(10, ""), zachowane + 10, 0,
         zachowane},
        // Text far after the lines kept, past many of the reader's pieces.
        {"tekst_daleko", linie(zachowane) + dlugiePuste + "\r\nx\n" + linie(3, ""),
         zachowane + 300005, zachowane + 300002, zachowane + 300002},
        {"tylko_cr_w_ostatniej", linie(zachowane) + "\r", zachowane + 1, 0, zachowane},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const quizCheck::WidokPliku w = widok(p.tresc);
        EXPECT_EQ(w.liczbaLinii, p.linie);
        EXPECT_EQ(w.tekstPoZapasie, p.tekstPoZapasie);
        EXPECT_EQ(w.ostatniaZTekstem, p.ostatniaZTekstem);
    }
}

TEST(Widok, ZDalszychLiniiZostajeTylkoPoczatek) {
    const std::string dluga(5 << 20, 'y');
    const quizCheck::WidokPliku w =
        widok(linie(35, "p") + dluga + "\r\n" + "krótka\r\n" + linie(3));
    ASSERT_EQ(w.zapas.size(), 5U);
    EXPECT_EQ(w.zapas[0], dluga.substr(0, quizCheck::poczatekLiniiZapasu));
    EXPECT_EQ(w.zapas[1], "krótka");
    EXPECT_EQ(*w.linia(37), "krótka");
    EXPECT_EQ(w.linia(41), nullptr);
    EXPECT_EQ(w.liczbaLinii, 40);
}

// A long line is cut where a UTF-8 character begins, so that its start holds no broken
// character that the file does not have.
TEST(Widok, PoczatekLiniiNieTnieZnaku) {
    std::string zet;
    for (int i = 0; i < 200; ++i) {
        zet += "ż";
    }
    const std::string blok = "P\nA) a\nB) b\nC) c\nD) d\nA\n";
    const quizCheck::WidokPliku w = widok(blok + "a" + zet + "\n" + blok + "\n" + blok + "\n" +
                                          blok + "\n" + blok + "\n" + zet);
    EXPECT_EQ(w.linie[6], "a" + zet.substr(0, 254));
    EXPECT_EQ(w.zapas[0], zet.substr(0, 256));
    // The separator's text is reported, and nothing about its encoding.
    const auto komunikaty = quizCheck::sprawdz(w);
    ASSERT_EQ(komunikaty.size(), 2U);
    EXPECT_EQ(komunikaty[0].linia, 7);
    EXPECT_NE(quizCheck::tekst(komunikaty[0]).find("w pustej linii po pytaniu stoi tekst („ażżż"),
              std::string::npos)
        << quizCheck::tekst(komunikaty[0]);
    EXPECT_EQ(komunikaty[1].linia, 36);
}

TEST(Widok, PoleToLiniaPytaniaAlboPustyTekst) {
    const quizCheck::WidokPliku w = widok(linie(7, "a") + "P2\nA2\n");
    EXPECT_EQ(w.pole(2, 0), "P2");
    EXPECT_EQ(w.pole(2, 1), "A2");
    EXPECT_EQ(w.pole(2, 2), "");
    EXPECT_EQ(w.pole(5, 5), "");
}

// What a line looks like, which tells the shift search the place it was written for.
TEST(Ksztalty, CoMowiWygladLinii) {
    using quizCheck::RodzajLinii;
    const struct {
        std::string linia;
        RodzajLinii rodzaj;
        char litera;
        bool samaLitera;
        bool podobna;
        bool zMalej;
    } przypadki[] = {
        {"A) Kraków", RodzajLinii::Etykieta, 'A', false, false, false},
        {"d. 4", RodzajLinii::Etykieta, 'D', false, false, false},
        {"(C) x", RodzajLinii::Etykieta, 'C', false, false, false},
        {"[b] y", RodzajLinii::Etykieta, 'B', false, false, false},
        {"A - Kraków", RodzajLinii::Etykieta, 'A', false, false, false},
        {"B \xE2\x80\x93 Kraków", RodzajLinii::Etykieta, 'B', false, false, false}, // en dash
        {"C \xE2\x80\x94 Kraków", RodzajLinii::Etykieta, 'C', false, false, false}, // em dash
        // Only A to D label an answer.
        {"E) coś jeszcze", RodzajLinii::Tekst, 0, false, false, false},
        {"F. nic", RodzajLinii::Tekst, 0, false, false, false},
        {"B", RodzajLinii::Litera, 'B', true, false, false},
        {"c", RodzajLinii::Litera, 'C', true, false, false},
        {"C\t", RodzajLinii::Litera, 'C', true, false, false},
        {" \tD \t", RodzajLinii::Litera, 'D', true, false, false},
        {"B)", RodzajLinii::Litera, 'B', false, false, false},
        {"(b).", RodzajLinii::Litera, 'B', false, false, false},
        {"\xC2\xA0"
         "A",
         RodzajLinii::Litera, 'A', true, false, false},
        {"E", RodzajLinii::Litera, 'E', true, false, false},
        // Letters of other alphabets that look like Latin ones.
        {"\xD0\x92", RodzajLinii::Litera, 'B', false, true, false},     // Cyrillic Ve
        {"\xD0\xA1", RodzajLinii::Litera, 'C', false, true, false},     // Cyrillic Es
        {"\xEF\xBC\xA4", RodzajLinii::Litera, 'D', false, true, false}, // full width D
        {"Pytanie 3:", RodzajLinii::Naglowek, 0, false, false, false},
        {"Zadanie nr 2", RodzajLinii::Naglowek, 0, false, false, false},
        {"1.", RodzajLinii::Naglowek, 0, false, false, false},
        {"2)", RodzajLinii::Naglowek, 0, false, false, false},
        // A bare number is an answer or a question, not a header.
        {"12", RodzajLinii::Tekst, 0, false, false, false},
        {"# uwaga", RodzajLinii::Komentarz, 0, false, false, false},
        {"// uwaga", RodzajLinii::Komentarz, 0, false, false, false},
        {"---", RodzajLinii::Ozdobna, 0, false, false, false},
        {"* * *", RodzajLinii::Ozdobna, 0, false, false, false},
        {"", RodzajLinii::Pusta, 0, false, false, false},
        {" \t\xE2\x80\x8B", RodzajLinii::Pusta, 0, false, false, false},
        // A line carried over from the one before begins in small letters, Polish ones too.
        {"najdłuższa w Polsce?", RodzajLinii::Tekst, 0, false, false, true},
        {"łódka", RodzajLinii::Tekst, 0, false, false, true},
        {"żółw", RodzajLinii::Tekst, 0, false, false, true},
        {"Łódź", RodzajLinii::Tekst, 0, false, false, false},
        {"Która rzeka", RodzajLinii::Tekst, 0, false, false, false},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.linia);
        const quizCheck::Ksztalt k = quizCheck::ksztaltLinii(p.linia);
        EXPECT_EQ(k.rodzaj, p.rodzaj);
        if (p.rodzaj == RodzajLinii::Etykieta || p.rodzaj == RodzajLinii::Litera) {
            EXPECT_EQ(k.litera, p.litera);
        }
        EXPECT_EQ(k.samaLitera, p.samaLitera);
        EXPECT_EQ(k.podobna, p.podobna);
        EXPECT_EQ(k.zMalej, p.zMalej);
    }
}

TEST(Cytat, JednaLiniaBezNiespodzianek) {
    struct Przypadek {
        std::string tekst;
        std::string cytat;
    };
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    const Przypadek przypadki[] = {
        {"B)", "„B)”"},
        // As Notepad shows it: a tab as a space; control characters as the quiz shows them.
        {"A\tB\r", "„A B^M”"},
        {"\x1b[31m", "„^[[31m”"},
        {"a\0b"s, "„a^@b”"},
        {"zażółć", "„zażółć”"},
        // Bytes that are not UTF-8 as the quiz shows them.
        {"\xB3\xF3\xBF", "„" + r + r + r + "”"}, // Windows-1250
        {"\xC5", "„" + r + "”"},                 // a character cut short
        {"\xED\xA0\x80", "„" + r + r + r + "”"}, // a surrogate
        {"\xC2\x85", "„" + r + "”"},             // C1
        // A space that is not one looks like one; what takes no place is left out.
        {"\xC2\xA0"
         "B",
         "„ B”"},
        {"B\xE2\x80\x8B", "„B”"},
        {"\xEF\xBB\xBFx", "„x”"},
        // Long text is cut after 40 characters, however many bytes they take.
        {std::string(45, 'x'), "„" + std::string(40, 'x') + "…”"},
        {std::string(40, 'x'), "„" + std::string(40, 'x') + "”"},
        {powtorz("ż", 45), "„" + powtorz("ż", 40) + "…”"},
        {powtorz("\xF0\x9F\x98\x80", 41), "„" + powtorz("\xF0\x9F\x98\x80", 40) + "…”"},
        {"a" + powtorz("ż", 39) + "xyz", "„a" + powtorz("ż", 39) + "…”"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(::testing::PrintToString(p.tekst));
        EXPECT_EQ(quizCheck::cytat(p.tekst), p.cytat);
    }
}

// The characters that do not show, named in words, and where they stand.
TEST(Cytat, NiewidoczneZnakiSlowami) {
    const std::pair<std::string, std::string> przypadki[] = {
        {"B", ""},
        {"\xC2\xA0"
         "B",
         "przed literą stoi twarda spacja"},
        {"B\xE2\x80\x8B", "za literą stoi niewidoczny znak"},
        {"\xEF\xBB\xBF"
         "B",
         "przed literą stoi niewidoczny znak"},
        {"\xE2\x80\x83"
         "B",
         "przed literą stoi nietypowa spacja"},
        {"\xC2\xA0"
         "B\xE2\x80\x8B",
         "przed literą stoi twarda spacja, a za literą niewidoczny znak"},
        {"A\xE2\x80\x8B"
         "B",
         ""}, // inside the text, not around it
    };
    for (const auto &[tekst, slowa] : przypadki) {
        SCOPED_TRACE(::testing::PrintToString(tekst));
        EXPECT_EQ(quizCheck::niewidoczne(tekst, "literą"), slowa);
    }
}

// "o jedną linię", "o 2 linie", "o 5 linii": the forms after a number, 12 to 14 and 112 to 114
// taking those of 5, and 22 to 24 those of 2.
TEST(Liczebniki, FormyLinii) {
    const std::pair<long long, const char *> formy[] = {
        {1, "jedną linię"}, {2, "2 linie"},      {4, "4 linie"},   {5, "5 linii"},
        {11, "11 linii"},   {12, "12 linii"},    {14, "14 linii"}, {21, "21 linii"},
        {22, "22 linie"},   {24, "24 linie"},    {25, "25 linii"}, {112, "112 linii"},
        {122, "122 linie"}, {1001, "1001 linii"}};
    for (const auto &[ile, forma] : formy) {
        EXPECT_EQ(quizCheck::linie(ile), forma) << ile;
    }
}

} // namespace
