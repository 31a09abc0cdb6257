// quiz-check's messages, one table: small question files made from one sound file by the slips
// that authors make (tests/check/tabela, a folder each, which the end-to-end check and the
// fuzzer read too), each with the exact messages it must give and its status; and the warning
// for bytes that are not UTF-8, at the line each stands in.
#include "komunikaty.h"
#include "odczyt.h"
#include "pliki_pytan.h"
#include "polszczyzna.h"
#include "poprawianie.h"
#include "sprawdzanie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace plikiPytan;

// The cases of the table, one a folder (tests/check/tabela): the file, the messages it
// gives (`expected`) and its status (`status`, 0 where there is none).
struct Przypadek {
    std::string nazwa;
    std::string plik;
    std::string komunikaty;
    int status = 0;
};

void PrintTo(const Przypadek &p, std::ostream *os) {
    *os << p.nazwa;
}

std::string przeczytajPlik(const std::filesystem::path &sciezka) {
    std::ifstream wejscie(sciezka, std::ios::binary);
    std::ostringstream tresc;
    tresc << wejscie.rdbuf();
    return tresc.str();
}

std::vector<Przypadek> przypadki() {
    std::vector<Przypadek> wynik;
    for (const auto &wpis : std::filesystem::directory_iterator(QUIZ_CHECK_TABLE)) {
        const std::filesystem::path &katalog = wpis.path();
        Przypadek p;
        p.nazwa = katalog.filename().string();
        p.plik = przeczytajPlik(katalog / "quiz.txt");
        p.komunikaty = przeczytajPlik(katalog / "expected");
        const std::string status = przeczytajPlik(katalog / "status");
        p.status = status.empty() ? 0 : std::stoi(status);
        wynik.push_back(std::move(p));
    }
    std::sort(wynik.begin(), wynik.end(),
              [](const Przypadek &a, const Przypadek &b) { return a.nazwa < b.nazwa; });
    return wynik;
}

// A finding as the program writes it: its line, and its note on a line of its own after it.
std::string komunikat(long long linia, const std::string &rodzaj, const std::string &tekst,
                      const std::string &uwaga) {
    const std::string poczatek = "quiz.txt:" + std::to_string(linia) + ": ";
    return poczatek + rodzaj + ": " + tekst +
           (uwaga.empty() ? "" : "\n" + poczatek + "uwaga: " + uwaga);
}

std::string ostrzezenie(long long linia, const std::string &tekst, const std::string &uwaga = {}) {
    return komunikat(linia, "ostrzeżenie", tekst, uwaga);
}

class Komunikaty : public ::testing::TestWithParam<Przypadek> {};

// Each file of the table gives exactly the messages written out for it, and its status.
TEST_P(Komunikaty, TabelaPlikow) {
    std::istringstream strumien(GetParam().plik);
    quizCheck::WidokPliku widok;
    ASSERT_TRUE(quizCheck::wczytajWidok(strumien, widok));
    std::stringbuf zrodlo(GetParam().plik);
    const std::vector<quizCheck::Ustalenie> ustalenia = quizCheck::sprawdzWszystko(
        [&zrodlo]() -> std::streambuf & {
            zrodlo.pubseekpos(0, std::ios::in);
            return zrodlo;
        },
        widok);
    std::string komunikaty;
    for (const quizCheck::Ustalenie &u : ustalenia) {
        komunikaty += quizCheck::wierszUstalenia("quiz.txt", u, widok) + "\n";
    }
    EXPECT_EQ(komunikaty, GetParam().komunikaty);
    // Taken in at a glance: the first line of a finding within 100 characters after its kind,
    // its note within 120, whatever the file.
    std::istringstream linie(komunikaty);
    for (std::string linia; std::getline(linie, linia);) {
        const std::size_t rodzaj = linia.find(": ", linia.find(':', linia.find(':') + 1));
        const std::string tekst = linia.substr(linia.find(": ", rodzaj + 2) + 2);
        const bool uwaga = linia.compare(rodzaj + 2, 6, "uwaga:") == 0;
        EXPECT_LE(quizCheck::znaki(tekst), uwaga ? 120U : 100U) << linia;
    }
    const bool bledy =
        std::any_of(ustalenia.begin(), ustalenia.end(),
                    [](const quizCheck::Ustalenie &u) { return quizCheck::blad(u); });
    EXPECT_EQ(bledy ? 1 : 0, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Tabela, Komunikaty, ::testing::ValuesIn(przypadki()), [](const auto &p) {
    std::string nazwa = "p" + p.param.nazwa;
    std::replace(nazwa.begin(), nazwa.end(), '-', '_');
    return nazwa;
});

// UTF-8 as the standard has it: each malformed sequence gets the warning, at the line it
// stands in, naming that line's question; well-formed ones get nothing.
TEST(Komunikaty, KazdaZlaSekwencjaUtf8WSwojejLinii) {
    // The lines of a file of UTF-8 with bytes that are not: no telling which letters they were
    // meant for, so no hint that would turn them into others (as Notepad would, and spoil the
    // lines of UTF-8 besides).
    const std::string krzaki = "quiz pokaże w ich miejscu krzaki („\xEF\xBF\xBD”)";
    const std::string nieWiadomo = ostrzezenie(
        16,
        "w tej linii są znaki w nieznanym kodowaniu; wskazówka: popraw je w edytorze i zapisz "
        "plik jako UTF-8",
        krzaki);
    struct Sekwencja {
        const char *nazwa;
        std::string bajty;
        bool poprawna;
    };
    const Sekwencja sekwencje[] = {
        {"ż", "\xC5\xBC", true},
        {"€", "\xE2\x82\xAC", true},
        {"U+D7FF", "\xED\x9F\xBF", true},
        {"U+E000", "\xEE\x80\x80", true},
        {"U+1F600", "\xF0\x9F\x98\x80", true},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"C0 za długie", "\xC0\x80", false},
        {"C1 za długie", "\xC1\xBF", false},
        {"E0 80 za długie", "\xE0\x80\x80", false},
        {"E0 9F za długie", "\xE0\x9F\xBF", false},
        {"F0 80 za długie", "\xF0\x80\x80\x80", false},
        {"F0 8F za długie", "\xF0\x8F\xBF\xBF", false},
        {"surogat ED A0", "\xED\xA0\x80", false},
        {"surogat ED BF", "\xED\xBF\xBF", false},
        {"ponad U+10FFFF", "\xF4\x90\x80\x80", false},
        {"F5", "\xF5\x80\x80\x80", false},
        {"FF", "\xFF", false},
        {"sam bajt kontynuacji", "\x80", false},
        {"zły drugi bajt", "\xC5\x41", false},
        {"zły trzeci bajt", "\xE2\x82\x41", false},
        {"zły czwarty bajt", "\xF0\x9F\x98\x41", false},
        {"ucięty na końcu linii", "\xE2\x82", false},
    };
    for (const Sekwencja &sekwencja : sekwencje) {
        SCOPED_TRACE(sekwencja.nazwa);
        // In the middle of an answer of question 3, and at the end of the line.
        for (const std::string &linia :
             {"A) Wi" + sekwencja.bajty + "sła", "A) Wisła" + sekwencja.bajty}) {
            std::istringstream strumien(plik(zamien(baza(), 16, linia)));
            quizCheck::WidokPliku widok;
            ASSERT_TRUE(quizCheck::wczytajWidok(strumien, widok));
            std::vector<std::string> komunikaty;
            for (const quizCheck::Ustalenie &u : quizCheck::sprawdz(widok)) {
                komunikaty.push_back(quizCheck::wierszUstalenia("quiz.txt", u, widok));
            }
            const std::vector<std::string> oczekiwane = {nieWiadomo};
            EXPECT_EQ(komunikaty, sekwencja.poprawna ? std::vector<std::string>{} : oczekiwane);
        }
    }
    // Cut short at the end of the file, in the last line, of question 5; and two lines, the
    // warning at the first.
    const Linie b = baza();
    std::istringstream ucietyPlik(
        plik(zamien(Linie(b.begin(), b.begin() + 33), 33, "D) Sikorka\xC5"), "\n", false));
    quizCheck::WidokPliku widok;
    ASSERT_TRUE(quizCheck::wczytajWidok(ucietyPlik, widok));
    const auto ustalenia = quizCheck::sprawdz(widok);
    ASSERT_EQ(ustalenia.size(), 2U);
    EXPECT_EQ(quizCheck::wierszUstalenia("quiz.txt", ustalenia[1], widok),
              ostrzezenie(33,
                          "w tej linii są znaki w nieznanym kodowaniu; wskazówka: popraw je w "
                          "edytorze i zapisz plik jako UTF-8",
                          krzaki));
    std::istringstream dwieLinie(plik(zamien(zamien(baza(), 30,
                                                    "A) Wr\xF3"
                                                    "bel"),
                                             9, "A) Krak\xF3w")));
    ASSERT_TRUE(quizCheck::wczytajWidok(dwieLinie, widok));
    ASSERT_EQ(quizCheck::sprawdz(widok).size(), 1U);
    // Two lines of Windows-1250 ("ó") in a file of UTF-8: only they are to be written anew.
    EXPECT_EQ(quizCheck::wierszUstalenia("quiz.txt", quizCheck::sprawdz(widok)[0], widok),
              ostrzezenie(9,
                          "polskie litery są zapisane w starym kodowaniu (ANSI); wskazówka: "
                          "popraw je: quiz-check --popraw",
                          "tak jest w 2 liniach pytań; Notatnik zepsułby linie zapisane w UTF-8; " +
                              krzaki));
    // A whole file of Windows-1250: quiz-check --popraw writes it anew, and so would Notepad.
    std::string caly = plik(zamien(zamien(baza(), 30, "A) Wróbel"), 9, "A) Kraków"));
    for (const auto &[utf8, bajt] : {std::pair<std::string, std::string>{"ó", "\xF3"},
                                     {"ł", "\xB3"},
                                     {"ż", "\xBF"},
                                     {"ą", "\xB9"},
                                     {"ś", "\x9C"},
                                     {"ń", "\xF1"},
                                     {"ę", "\xEA"}}) {
        for (std::size_t i = caly.find(utf8); i != std::string::npos; i = caly.find(utf8, i)) {
            caly.replace(i, utf8.size(), bajt);
        }
    }
    std::istringstream calyPlik(caly);
    ASSERT_TRUE(quizCheck::wczytajWidok(calyPlik, widok));
    ASSERT_EQ(quizCheck::sprawdz(widok).size(), 1U);
    EXPECT_EQ(quizCheck::wierszUstalenia("quiz.txt", quizCheck::sprawdz(widok)[0], widok),
              ostrzezenie(9,
                          "polskie litery są zapisane w starym kodowaniu (ANSI); wskazówka: "
                          "popraw je: quiz-check --popraw",
                          "tak jest w 9 liniach pytań; " + krzaki +
                              "; w Notatniku: Zapisz jako…, kodowanie „UTF-8”"));
}

} // namespace
