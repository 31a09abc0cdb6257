// quiz-check --popraw's plan: which edits the safety rules let through, and the plan as a
// property over sound files damaged at random: nothing the quiz shows is lost, no question
// scores worse, no letter is guessed, a second run does nothing; text saved in another encoding
// mended as the same text in UTF-8.
#include "edycje.h"
#include "komunikaty.h"
#include "ksztalty.h"
#include "odczyt.h"
#include "plik_pytan.h"
#include "pliki_pytan.h"
#include "poprawianie.h"
#include "sprawdzanie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace plikiPytan;
using quizCheck::DopiszLinie;
using quizCheck::Edycja;
using quizCheck::PolaczLinie;
using quizCheck::UsunLinie;
using quizCheck::WpiszLitere;
using quizCheck::WstawPusta;
using quizCheck::ZostawLitere;

quizCheck::WidokPliku widokPliku(const std::string &tresc) {
    return quizCheck::widokTekstu(tresc);
}

// The plan for a text held in memory, and the text it writes.
struct Poprawiony {
    quizCheck::Plan plan;
    std::string tresc;
};

Poprawiony popraw(const std::string &tresc) {
    std::stringbuf bajty(tresc);
    const quizCheck::Zrodlo zrodlo = [&bajty]() -> std::streambuf & {
        bajty.pubseekpos(0, std::ios::in);
        return bajty;
    };
    Poprawiony wynik{quizCheck::zaplanuj(zrodlo, widokPliku(tresc)), {}};
    const auto nowa = quizCheck::poprawiona(zrodlo(), wynik.plan);
    std::ostringstream zapis;
    if (nowa->sgetc() != std::streambuf::traits_type::eof()) {
        zapis << nowa.get();
    }
    wynik.tresc = zapis.str();
    return wynik;
}

// ----- the safety rules -----------------------------------------------------------------------
TEST(Poprawianie, BezpieczneTylkoGdyNicNieGinie) {
    const Linie b = baza();
    const Linie zKomentarzem = wstaw(b, 8, {"Na podstawie lekcji 7"});
    const Linie zawiniete = wstaw(zamien(b, 8, "Stolica"), 9, {"Polski to:"});
    const struct {
        const char *nazwa;
        Linie linie;
        std::vector<Edycja> edycje;
        bool bezpieczne;
    } przypadki[] = {
        {"wstawiony odstęp", usun(b, 14), {WstawPusta{14}}, true},
        {"usunięta pusta linia", wstaw(b, 8, {""}), {UsunLinie{8, {}}}, true},
        {"litera bez nawiasu", zamien(b, 13, "C)"), {ZostawLitere{13, 'C'}}, true},
        {"dwa poślizgi naraz",
         usun(wstaw(b, 9, {""}), 22),
         {UsunLinie{9, {}}, WstawPusta{22}},
         true},
        // The genuine empty line blamed: the comment would become a separator line.
        {"komentarz w odstęp", zKomentarzem, {UsunLinie{7, {}}}, false},
        {"pół pytania w odstęp", zawiniete, {UsunLinie{7, {}}}, false},
        {"usunięta linia z tekstem", wstaw(b, 1, {"Tytuł"}), {UsunLinie{1, {}}}, false},
        {"połączone linie", zawiniete, {PolaczLinie{8}}, false},
        {"zgadnięta litera", zamien(b, 13, "Warszawa"), {ZostawLitere{13, 'C'}}, false},
        {"zgadnięta litera, jako zgadnięta",
         zamien(b, 13, "Warszawa"),
         {WpiszLitere{13, 'C'}},
         false},
        {"litera cyrylicy", zamien(b, 13, "\xD0\xA1"), {ZostawLitere{13, 'C'}}, false},
        {"inna litera niż w nawiasie", zamien(b, 13, "C)"), {ZostawLitere{13, 'B'}}, false},
        {"pusta linia w miejsce odpowiedzi", usun(b, 9), {DopiszLinie{9}}, false},
        // Question 5 scores B with its question line missing; deleting the empty line above
        // question 1 alone puts its letter into the separator's line.
        {"pytanie bez treści przestałoby dawać punkt",
         usun(wstaw(b, 1, {""}), 30),
         {UsunLinie{1, {}}},
         false},
        // A line inserted where nothing is missing: question 2's letter into its separator.
        {"odstęp bez potrzeby", b, {WstawPusta{13}}, false},
        {"pytanie za piąte", b, {WstawPusta{30}}, false},
        // Question 1 scores nothing before ("B)"), but its answer D, a letter, would stand in
        // the line of the correct answer, which the quiz never shows.
        {"odpowiedź w linię poprawnej",
         zamien(zamien(b, 5, "B"), 6, "B)"),
         {WstawPusta{5}, UsunLinie{7, {}}},
         false},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const std::string tresc = plik(p.linie);
        const std::string po = quizCheck::zastosuj(tresc, p.edycje, "\n");
        const quizCheck::Naprawa naprawa{p.edycje, {}, {}};
        const quizCheck::WidokPliku przed = widokPliku(tresc);
        EXPECT_EQ(quizCheck::stosujeSie(naprawa, przed) &&
                      quizCheck::bezpieczne(przed, p.edycje, widokPliku(po)),
                  p.bezpieczne);
    }
}

// ----- --popraw's plan, as a property -----------------------------------------------------------
bool pusta(const std::string &linia) {
    return quizCheck::pustaLinia(linia);
}

// Which questions the quiz scores, by the rules written out: the letter it accepts (0: none).
std::vector<char> litery(const std::string &tresc) {
    const Linie linie = linieJakCzytaQuiz(tresc);
    std::vector<char> wynik;
    for (std::size_t n = 0; n < 5; ++n) {
        const auto pole = [&](std::size_t i) {
            const std::size_t l = 7 * n + i;
            return l < linie.size() ? linie[l] : std::string();
        };
        std::string poprawna = pole(5);
        poprawna.erase(0, poprawna.find_first_not_of(" \t\r"));
        poprawna.erase(poprawna.find_last_not_of(" \t\r") + 1);
        // The quiz scores it whatever else it shows: an empty question line, empty answers.
        const bool litera =
            poprawna.size() == 1 && std::string("ABCDabcd").find(poprawna[0]) != std::string::npos;
        wynik.push_back(litera ? plikPytan::wielkaLitera(poprawna[0]) : '\0');
    }
    return wynik;
}

// The lines with text, with where they stand (counted from 1).
std::vector<std::pair<long long, std::string>> zTekstem(const std::string &tresc) {
    std::vector<std::pair<long long, std::string>> wynik;
    const Linie linie = linieJakCzytaQuiz(tresc);
    for (std::size_t i = 0; i < linie.size(); ++i) {
        if (!pusta(linie[i])) {
            wynik.emplace_back(static_cast<long long>(i) + 1, linie[i]);
        }
    }
    return wynik;
}

bool pominieta(long long linia) {
    return linia > 35 || linia % 7 == 0;
}

// The correct-answer lines of the damaged files: the base file's letters, and those the damage
// puts in their place.
const std::vector<std::string> poprawne = {"A",  "B",       "C",        "D",        "(b)",
                                           "B.", "\u00A0b", "Warszawa", "\xD0\x92", "b)"};

void sprawdzPoprawe(const std::string &tresc) {
    const Poprawiony poprawiony = popraw(tresc);
    if (poprawiony.plan.pusty()) {
        EXPECT_EQ(poprawiony.tresc, tresc) << "nothing to mend, yet the text changed";
        return;
    }
    const bool zKodowaniem = !poprawiony.plan.przekodowania.empty();
    if (zKodowaniem) {
        return; // its lines are other bytes: the cases of text written anew are told apart
    }
    // Lines with text stay, in their order; a line changed is only a decorated letter made bare.
    const auto przed = zTekstem(tresc);
    const auto po = zTekstem(poprawiony.tresc);
    ASSERT_EQ(przed.size(), po.size()) << "a line with text gone:\n" << poprawiony.tresc;
    for (std::size_t i = 0; i < przed.size(); ++i) {
        const std::string &byla = przed[i].second;
        const std::string &jest = po[i].second;
        if (byla != jest) {
            const quizCheck::Ksztalt k = quizCheck::ksztaltLinii(byla);
            EXPECT_EQ(k.rodzaj, quizCheck::RodzajLinii::Litera) << byla;
            EXPECT_FALSE(k.podobna) << byla;
            EXPECT_EQ(jest, std::string(1, k.litera)) << byla;
        }
        // Into a separator or past the fifth question only a separator's decoration goes, or a
        // correct answer, which is never shown.
        const quizCheck::Ksztalt k = quizCheck::ksztaltLinii(byla);
        if (pominieta(po[i].first) && !pominieta(przed[i].first)) {
            EXPECT_TRUE(k.rodzaj == quizCheck::RodzajLinii::Ozdobna ||
                        std::find(poprawne.begin(), poprawne.end(), byla) != poprawne.end())
                << "line " << przed[i].first << " („" << byla << "”) is no longer shown";
        }
    }
    // No question that scored scores no more, nor (with its question line the same) another
    // letter.
    const std::vector<char> literyPrzed = litery(tresc);
    const std::vector<char> literyPo = litery(poprawiony.tresc);
    const Linie liniePrzed = linieJakCzytaQuiz(tresc);
    const Linie liniePo = linieJakCzytaQuiz(poprawiony.tresc);
    for (std::size_t n = 0; n < 5; ++n) {
        if (literyPrzed[n] != 0) {
            EXPECT_NE(literyPo[n], '\0') << "question " << n + 1;
            const bool tenSamo = 7 * n < liniePrzed.size() && 7 * n < liniePo.size() &&
                                 liniePrzed[7 * n] == liniePo[7 * n];
            if (tenSamo) {
                EXPECT_EQ(literyPo[n], literyPrzed[n]) << "question " << n + 1;
            }
        }
    }
    // A second run changes nothing.
    const Poprawiony drugi = popraw(poprawiony.tresc);
    EXPECT_TRUE(drugi.plan.pusty()) << "a second run mends again:\n" << poprawiony.tresc;
    EXPECT_EQ(drugi.tresc, poprawiony.tresc);
}

// Sound files damaged as authors damage them: empty lines missing or too many, lines of text
// inserted (titles, headers, comments, notes), questions and answers wrapped, correct answers
// decorated or guessed, lines doubled or lost.
TEST(Poprawianie, NicNieGinieINicNieJestZgadywane) {
    std::mt19937 los(22); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    const auto losowa = [&los](std::size_t od, std::size_t doLiczby) {
        return od + los() % (doLiczby - od + 1);
    };
    const char *const etykiety[] = {"X) ", "x. ", "(X) ", ""};
    const char *const odstepy[] = {"", "---"};
    const char *const teksty[] = {
        "Quiz z historii",       "# uwaga", "Pytanie 3:", "Na podstawie lekcji 7",
        "Zadanie dla chętnych:", "---",     "B)",         "E) coś jeszcze"};
    int poprawionych = 0;
    for (int proba = 0; proba < 800; ++proba) {
        Linie linie = zOdstepem(zEtykietami(baza(), etykiety[proba % 4]), odstepy[proba / 4 % 2]);
        const std::size_t usterek = losowa(1, 3);
        for (std::size_t u = 0; u < usterek; ++u) {
            const auto numer = static_cast<long long>(losowa(1, linie.size()));
            const std::string linia = linie[static_cast<std::size_t>(numer - 1)];
            switch (losowa(0, 6)) {
            case 0:
                linie = wstaw(linie, numer, losowa(1, 4), "");
                break;
            case 1:
                linie = usun(linie, numer);
                break;
            case 2:
                linie = wstaw(linie, numer, {linia});
                break;
            case 3: {
                // Wrapped: a short second line, in small letters or not.
                const std::size_t spacja = linia.find(' ', linia.size() / 2);
                if (spacja != std::string::npos) {
                    linie = zamien(linie, numer, linia.substr(0, spacja));
                    linie = wstaw(linie, numer + 1,
                                  {(los() % 2 == 0 ? "ciąg " : "") + linia.substr(spacja + 1)});
                }
                break;
            }
            case 4:
                linie = wstaw(linie, numer, {teksty[losowa(0, std::size(teksty) - 1)]});
                break;
            case 5: {
                // An empty line removed where it is the separator: the slip the search most
                // often takes for another.
                const long long odstep = 7 * static_cast<long long>(losowa(1, 4));
                if (odstep <= static_cast<long long>(linie.size())) {
                    linie = usun(linie, odstep);
                }
                break;
            }
            default: {
                const long long numerPoprawnej = 7 * static_cast<long long>(losowa(0, 4)) + 6;
                if (numerPoprawnej <= static_cast<long long>(linie.size())) {
                    linie = zamien(linie, numerPoprawnej, poprawne[losowa(4, poprawne.size() - 1)]);
                }
                break;
            }
            }
        }
        const std::string tresc = plik(linie, proba % 5 == 0 ? "\r\n" : "\n");
        SCOPED_TRACE("file " + std::to_string(proba) + ":\n" + tresc);
        sprawdzPoprawe(tresc);
        poprawionych += popraw(tresc).plan.pusty() ? 0 : 1;
    }
    // The files are damaged in ways --popraw can mend too, not only in ways it must leave.
    EXPECT_GT(poprawionych, 100);
}

// The text as it would be saved in UTF-16 (little endian, with its mark) and in Windows-1250.
std::string jakoUtf16(const std::string &utf8) {
    std::string wynik = "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto kod = static_cast<unsigned char>(utf8[i]);
        unsigned wartosc = kod;
        if (kod >= 0xC0) { // the base file has letters of two bytes at most
            wartosc = ((kod & 0x1FU) << 6U) | (static_cast<unsigned char>(utf8[++i]) & 0x3FU);
        }
        wynik += static_cast<char>(wartosc & 0xFFU);
        wynik += static_cast<char>(wartosc >> 8U);
    }
    return wynik;
}

std::string jakoWindows1250(std::string tekst) {
    const std::pair<const char *, const char *> litery[] = {
        {"ó", "\xF3"}, {"ł", "\xB3"}, {"ż", "\xBF"}, {"ą", "\xB9"}, {"ś", "\x9C"},
        {"ń", "\xF1"}, {"ę", "\xEA"}, {"ć", "\xE6"}, {"ź", "\x9F"}, {"Ż", "\xAF"}};
    for (const auto &[utf8, bajt] : litery) {
        for (std::size_t i = tekst.find(utf8); i != std::string::npos; i = tekst.find(utf8, i)) {
            tekst.replace(i, std::string(utf8).size(), bajt);
        }
    }
    return tekst;
}

// Text saved otherwise than as UTF-8 without a mark is written anew, and gets the same mends.
TEST(Poprawianie, ZapisanyInaczejPoprawiaSieTakSamo) {
    const Linie b = baza();
    for (const Linie &linie : {b, usun(b, 14), wstaw(b, 22, {""}), zamien(usun(b, 7), 19, "A)"),
                               wstaw(b, 1, {"Tytuł"})}) {
        const std::string utf8 = plik(linie);
        const Poprawiony wzor = popraw(utf8);
        const struct {
            const char *nazwa;
            std::string bajty;
            quizCheck::Kodowanie z;
        } zapisy[] = {{"BOM", "\xEF\xBB\xBF" + utf8, quizCheck::Kodowanie::Utf8},
                      {"UTF-16", jakoUtf16(utf8), quizCheck::Kodowanie::Utf16LE},
                      {"Windows-1250", jakoWindows1250(utf8), quizCheck::Kodowanie::Windows1250}};
        for (const auto &zapis : zapisy) {
            SCOPED_TRACE(std::string(zapis.nazwa) + ":\n" + utf8);
            const Poprawiony poprawiony = popraw(zapis.bajty);
            EXPECT_EQ(poprawiony.tresc, wzor.tresc);
            ASSERT_FALSE(poprawiony.plan.przekodowania.empty());
            EXPECT_EQ(poprawiony.plan.przekodowania[0].z, zapis.z);
            EXPECT_EQ(poprawiony.plan.przekodowania.size() + poprawiony.plan.poprawki.size(),
                      wzor.plan.przekodowania.size() + wzor.plan.poprawki.size() + 1);
        }
    }
}

// Bytes that are not plainly of the encoding a file was taken for are not written anew: a line
// of UTF-8 with a stray byte, a line of ISO-8859-2 in a file of Windows-1250, UTF-16 with a
// surrogate cut short. A line of Windows-1250 in a file of UTF-8 is, alone.
TEST(Poprawianie, NieZgadujeKodowania) {
    EXPECT_TRUE(popraw(plik(zamien(baza(), 9, "A) Kraków\xB3"))).plan.pusty());
    EXPECT_TRUE(popraw(plik(zamien(zamien(baza(), 10, "B) stolic\xB1"), 11, "C) \x9Cwi\xEAty")))
                    .plan.pusty());
    std::string utf16 = jakoUtf16(plik(baza()));
    utf16 += "\x3D\xD8"; // a high surrogate, and the file ends
    EXPECT_TRUE(popraw(utf16).plan.pusty());
    EXPECT_EQ(popraw(utf16).tresc, utf16);
    EXPECT_EQ(popraw(plik(zamien(baza(), 9, "A) Krak\xF3w"))).tresc, plik(baza()));
}

// A line of Windows-1250 that deleting lines brings into the questions is written anew in the
// same run, so that a second run has nothing left to do.
TEST(Poprawianie, PrzekodowujeLinieKtoreWeszlyDoPytan) {
    Linie linie = baza();
    linie[29] = jakoWindows1250(linie[29]); // "A) Wróbel", in question 5
    const std::string tresc = plik(wstaw(linie, 8, 6, ""));
    const Poprawiony poprawiony = popraw(tresc);
    EXPECT_EQ(poprawiony.tresc, plik(baza()));
    EXPECT_TRUE(popraw(poprawiony.tresc).plan.pusty());
}

// Zero bytes in a line: no plain text, and not what an editor shows. An empty line too many is
// left as it is, which is the slip --popraw mends anywhere else.
TEST(Poprawianie, ZeZeramiNieRuszaLinii) {
    const Linie zZerem = zamien(baza(), 2, std::string("A) 3\0", 5));
    EXPECT_FALSE(popraw(plik(wstaw(baza(), 8, {""}))).plan.pusty());
    EXPECT_TRUE(popraw(plik(wstaw(zZerem, 8, {""}))).plan.pusty());
    // A zero byte after the questions, in a note, too.
    Linie zZeremDalej = baza();
    zZeremDalej.insert(zZeremDalej.end(), {"Notatka", std::string("x\0", 2)});
    EXPECT_TRUE(popraw(plik(wstaw(zZeremDalej, 8, {""}))).plan.pusty());
}

// Line edits that would bring the bytes of a byte-order mark or of a document's header to the
// start of the file are not made: the next run would take it for another kind of file.
TEST(Poprawianie, NieZmieniaRodzajuPliku) {
    const Linie b = baza();
    EXPECT_FALSE(popraw(plik(wstaw(b, 1, 2, ""))).plan.pusty());
    for (const std::string &naPoczatku :
         {std::string("\xEF\xBB\xBF"), std::string("\xFE\xFF"), std::string("{\\rtf1 ")}) {
        SCOPED_TRACE(naPoczatku);
        const Linie linie = wstaw(zamien(b, 1, naPoczatku + b[0]), 1, 2, "");
        EXPECT_TRUE(popraw(plik(linie)).plan.pusty());
    }
}

// Empty lines too many that reach the last line read of a longer file may be the start of a
// longer run: what follows is unseen, so --popraw leaves them (each run would otherwise delete
// a few more, a run at a time).
TEST(Poprawianie, NieRuszaLiniiNaKoncuCzytanych) {
    const Linie b = baza();
    Linie linie(b.begin(), b.begin() + 13);
    linie.insert(linie.end(), 987, "");
    linie.emplace_back("Quiz z geografii");
    linie.insert(linie.end(), b.begin(), b.begin() + 10);
    linie.insert(linie.end(), 1500, "");
    linie.insert(linie.end(), b.begin(), b.end());
    const std::string tresc = plik(linie);
    constexpr long long ostatnia = plikPytan::liniiPytan + quizCheck::liniiZapasu;
    const auto doKonca = [](const std::vector<Edycja> &edycje) {
        return std::any_of(edycje.begin(), edycje.end(),
                           [](const Edycja &e) { return quizCheck::liniaEdycji(e) >= ostatnia; });
    };
    const std::vector<quizCheck::Ustalenie> ustalenia = quizCheck::sprawdz(widokPliku(tresc));
    ASSERT_TRUE(std::any_of(ustalenia.begin(), ustalenia.end(), [&](const quizCheck::Ustalenie &u) {
        return doKonca(u.naprawa.edycje);
    }));
    for (const quizCheck::Poprawka &p : popraw(tresc).plan.poprawki) {
        EXPECT_LT(quizCheck::liniaEdycji(p.edycja), ostatnia);
    }
    // A file that ends where the lines read end: its last line is mended as any other.
    const Linie krotki = zamien(usun(b, 35), 34, "B)");
    EXPECT_EQ(popraw(plik(krotki, "\n", false)).tresc, plik(usun(b, 35), "\n", false));
}

} // namespace
