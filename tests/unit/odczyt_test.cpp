// quiz-check's reading of a file: the lines of the five questions whole, of the rest their
// start and their count; and its view of questions 1 to 5 is what the quiz's own loader stores,
// for every file of the fuzz corpus and for random files.
#include "katalog_roboczy.h"
#include "komunikaty.h"
#include "ksztalty.h"
#include "odczyt.h"
#include "pliki_pytan.h"
#include "polszczyzna.h"
#include "pytania.h"
#include "sprawdzanie.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

quizCheck::WidokPliku widok(const std::string &tresc) {
    std::istringstream strumien(tresc);
    quizCheck::WidokPliku wynik;
    EXPECT_TRUE(quizCheck::wczytajWidok(strumien, wynik));
    return wynik;
}

std::string linie(int ile, const std::string &linia = "x") {
    std::string tresc;
    for (int i = 0; i < ile; ++i) {
        tresc += linia + "\n";
    }
    return tresc;
}

TEST(Odczyt, LiczyWszystkieLinieIPierwszaIOstatniaZTekstemPoZachowanych) {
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

TEST(Odczyt, ZDalszychLiniiZostajeTylkoPoczatek) {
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
TEST(Odczyt, PoczatekLiniiNieTnieZnaku) {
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
    EXPECT_NE(
        quizCheck::tekst(komunikaty[0], w).find("w pustej linii po pytaniu stoi tekst („ażżż"),
        std::string::npos)
        << quizCheck::tekst(komunikaty[0], w);
    EXPECT_EQ(komunikaty[1].linia, 36);
}

TEST(Odczyt, PoleToLiniaPytaniaAlboPustyTekst) {
    const quizCheck::WidokPliku w = widok(linie(7, "a") + "P2\nA2\n");
    EXPECT_EQ(w.pole(2, 0), "P2");
    EXPECT_EQ(w.pole(2, 1), "A2");
    EXPECT_EQ(w.pole(2, 2), "");
    EXPECT_EQ(w.pole(5, 5), "");
}

class OdczytJakQuiz : public KatalogRoboczy {
protected:
    static void sprawdzZgodnosc(const std::string &tresc);
};

void OdczytJakQuiz::sprawdzZgodnosc(const std::string &tresc) {
    std::istringstream strumien(tresc);
    quizCheck::WidokPliku widok;
    ASSERT_TRUE(quizCheck::wczytajWidok(strumien, widok));
    zapiszPlik(tresc);
    for (int numer = 1; numer <= 5; ++numer) {
        SCOPED_TRACE("question " + std::to_string(numer));
        SzablonPytania pytanie;
        pytanie.numerPytania = numer;
        pytanie.wczytajPytaniazPliku();
        const std::array<std::string, 6> wczytane = {
            pytanie.trescPytania, pytanie.odpowiedzA, pytanie.odpowiedzB,
            pytanie.odpowiedzC,   pytanie.odpowiedzD, pytanie.odpowiedzPoprawna};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(widok.pole(numer, i), wczytane[static_cast<std::size_t>(i)]) << "line " << i;
        }
    }
}

std::string wczytajPlik(const std::filesystem::path &sciezka) {
    std::ifstream plik(sciezka, std::ios::binary);
    std::ostringstream tresc;
    tresc << plik.rdbuf();
    return tresc.str();
}

TEST_F(OdczytJakQuiz, KorpusFuzzera) {
    int pliki = 0;
    for (const auto &cel : std::filesystem::directory_iterator(QUIZ_FUZZ_CORPUS)) {
        for (const auto &wpis : std::filesystem::directory_iterator(cel.path())) {
            SCOPED_TRACE(wpis.path().string());
            const std::string tresc = wczytajPlik(wpis.path());
            sprawdzZgodnosc(tresc);
            // The loader's fuzz target reads its first byte as the question number.
            if (!tresc.empty()) {
                sprawdzZgodnosc(tresc.substr(1));
            }
            ++pliki;
        }
    }
    EXPECT_GT(pliki, 10);
}

// Random files made of the bytes that matter: line ends, carriage returns, blanks, letters,
// NUL and bytes above 127, with lines long and short.
TEST_F(OdczytJakQuiz, LosowePliki) {
    // A fixed seed, so that a failure can be replayed.
    std::mt19937 los(7); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    const std::string bajty = std::string("\n\n\n\r\r  \tABab.)\xC5\x82\xFF") + '\0';
    for (int proba = 0; proba < 300; ++proba) {
        SCOPED_TRACE("file " + std::to_string(proba));
        std::string tresc;
        const std::size_t dlugosc = los() % (proba % 10 == 0 ? 20000 : 400);
        for (std::size_t i = 0; i < dlugosc; ++i) {
            tresc += bajty[los() % bajty.size()];
        }
        sprawdzZgodnosc(tresc);
    }
}

// A question line longer than the memory of a check may hold is kept short: its start and end,
// and a few characters for its middle, so that it shows something, is the one letter the quiz
// compares it as, is UTF-8, looks like what it looks like (the shape the shift search reads),
// exactly where the whole line does; as the reader keeps it.
// A change costs no question its point: what scored still scores, the same question the same
// letter; what scored nothing may score after.
TEST(Odczyt, NicNieTraciPunktu) {
    using namespace plikiPytan;
    const Linie b = baza();
    struct Przypadek {
        const char *nazwa;
        Linie przed;
        Linie po;
        bool bezStraty;
    };
    const Przypadek przypadki[] = {
        {"bez zmian", b, b, true},
        {"ta sama treść, inna litera", b, zamien(b, 13, "D"), false},
        {"ta sama treść, mała litera", b, zamien(b, 13, "c"), true},
        {"litera, której nikt nie wpisze", b, zamien(b, 13, "C)"), false},
        {"pytanie bez treści przestaje dawać punkt", zamien(b, 8, ""),
         zamien(zamien(b, 8, ""), 13, ""), false},
        {"pytanie, za które nie było punktu, daje go", zamien(b, 13, "E"), b, true},
        {"na miejsce obcych linii wraca własne pytanie ze swoją literą", usun(b, 8), b, true},
        {"pytanie 5 ucięte", b, Linie(b.begin(), b.begin() + 33), false},
        {"inne pytanie w jego miejscu, bez litery", b,
         zamien(zamien(b, 8, "Stolica Niemiec to:"), 13, "E"), false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(quizCheck::nicNieTraciPunktu(widok(plik(p.przed)), widok(plik(p.po))),
                  p.bezStraty);
    }
}

TEST(Odczyt, DlugaLiniaSkroconaMowiToSamoCoCala) {
    std::mt19937 los(31); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    const std::vector<std::string> kawalki = {" ",
                                              "\t",
                                              "\r",
                                              "x",
                                              "B",
                                              "ż",
                                              "\xE2\x80\x8B" /* ZWSP */,
                                              "\xC2\xA0",
                                              "-",
                                              "*",
                                              "\xE2\x80\x93",
                                              ".",
                                              "?",
                                              "A) ",
                                              "\xFF",
                                              "\xC5" /* cut short */,
                                              "\v",
                                              "słowo"};
    const auto losowy = [&](std::size_t ile, const std::vector<std::string> &z) {
        std::string wynik;
        while (wynik.size() < ile) {
            wynik += z[los() % z.size()];
        }
        return wynik;
    };
    const auto wypelnienie = [&](std::size_t ile) {
        // Long runs of one piece, as real long lines have them.
        const std::string &kawalek = kawalki[los() % kawalki.size()];
        std::string wynik;
        while (wynik.size() < ile) {
            wynik += kawalek;
        }
        return wynik;
    };
    int ksztaltow = 0;
    for (int proba = 0; proba < 300; ++proba) {
        const std::size_t dlugosc = (std::size_t{64} << 10) + los() % (std::size_t{300} << 10);
        std::string linia = losowy(1 + los() % 40, kawalki) + wypelnienie(dlugosc / 2) +
                            (los() % 2 == 0 ? losowy(1 + los() % 6, kawalki) : std::string()) +
                            wypelnienie(dlugosc / 2) + losowy(1 + los() % 40, kawalki);
        if (los() % 3 == 0) {
            // A correct answer of one letter amid blanks.
            linia = std::string(dlugosc / 2, ' ') + (los() % 2 == 0 ? "C" : "") +
                    std::string(dlugosc / 2, '\t');
        }
        const std::string krotka = quizCheck::skrotLinii(linia);
        SCOPED_TRACE("line " + std::to_string(proba) + " of " + std::to_string(linia.size()));
        ASSERT_LT(krotka.size(), std::size_t{64} << 10);
        EXPECT_EQ(quizCheck::pustaLinia(krotka), quizCheck::pustaLinia(linia));
        EXPECT_EQ(quizCheck::literaPoprawnej(krotka), quizCheck::literaPoprawnej(linia));
        EXPECT_EQ(utf8::poprawny(krotka), utf8::poprawny(linia));
        // Its shape is told by its start and its end: the same where the line begins and ends
        // with what shows, as a line of text does.
        const auto widac = [](std::string_view z) { return !quizCheck::pustaLinia(z); };
        if (widac(linia.substr(0, 1)) && widac(linia.substr(linia.size() - 1))) {
            const quizCheck::Ksztalt a = quizCheck::ksztaltLinii(krotka);
            const quizCheck::Ksztalt b = quizCheck::ksztaltLinii(linia);
            EXPECT_EQ(a.rodzaj, b.rodzaj);
            EXPECT_EQ(a.litera, b.litera);
            EXPECT_EQ(a.zMalej, b.zMalej);
            EXPECT_EQ(a.zakonczona, b.zakonczona);
            EXPECT_EQ(a.pytajaca, b.pytajaca);
            EXPECT_EQ(a.kilkaSlow, b.kilkaSlow);
            ++ksztaltow;
        }
        // The reader keeps it so, and says how long the line is.
        const quizCheck::WidokPliku w = widok("Pytanie\nA) a\n" + linia + "\r\nC) c\n");
        ASSERT_EQ(w.linie.size(), 4U);
        const auto rozne =
            std::mismatch(w.linie[2].begin(), w.linie[2].end(), krotka.begin(), krotka.end());
        EXPECT_TRUE(w.linie[2] == krotka)
            << "kept " << w.linie[2].size() << " bytes, not " << krotka.size() << "; from byte "
            << (rozne.first - w.linie[2].begin()) << ": "
            << ::testing::PrintToString(std::string(rozne.first, w.linie[2].end()).substr(0, 40))
            << " / "
            << ::testing::PrintToString(std::string(rozne.second, krotka.end()).substr(0, 40));
        ASSERT_EQ(w.dlugoscSkroconej.size(), 3U);
        EXPECT_EQ(w.dlugoscSkroconej[2], linia.size());
        EXPECT_EQ(w.konceCrLf, 1);
    }
    EXPECT_GT(ksztaltow, 40);
    // A line no longer than that is kept whole.
    const std::string calkiem(std::size_t{64} << 10, 'x');
    EXPECT_EQ(quizCheck::skrotLinii(calkiem), calkiem);
}

} // namespace
