// quiz-check in a console window opened just for it: when it offers to mend a file, and how it
// takes the answer.
#include "okno.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Asked only in a window opened just for quiz-check, about a file (not standard input) with
// something to mend, and never when --popraw already says what to do.
TEST(Okno, TylkoWOknieDlaProgramuIGdyJestCoPoprawic) {
    EXPECT_TRUE(quizCheck::pytacOPoprawe(true, false, false, true));
    EXPECT_FALSE(quizCheck::pytacOPoprawe(false, false, false, true)); // from a shell
    EXPECT_FALSE(quizCheck::pytacOPoprawe(true, true, false, true));   // --popraw
    EXPECT_FALSE(quizCheck::pytacOPoprawe(true, false, true, true));   // standard input
    EXPECT_FALSE(quizCheck::pytacOPoprawe(true, false, false, false)); // nothing to mend
}

TEST(Okno, TakNieAlboPytaJeszczeRaz) {
    using quizCheck::Odpowiedz;
    const struct {
        const char *tekst;
        Odpowiedz odpowiedz;
    } przypadki[] = {
        {"t", Odpowiedz::Tak},        {"T", Odpowiedz::Tak},         {"tak", Odpowiedz::Tak},
        {"Tak", Odpowiedz::Tak},      {"TAK", Odpowiedz::Tak},       {" t\r", Odpowiedz::Tak},
        {"tak\n", Odpowiedz::Tak},    {"", Odpowiedz::Nie},          {"\r", Odpowiedz::Nie},
        {"n", Odpowiedz::Nie},        {"N", Odpowiedz::Nie},         {"nie", Odpowiedz::Nie},
        {"Nie ", Odpowiedz::Nie},     {"y", Odpowiedz::Niejasna},    {"tt", Odpowiedz::Niejasna},
        {"t t", Odpowiedz::Niejasna}, {"taak", Odpowiedz::Niejasna}, {"no", Odpowiedz::Niejasna},
    };
    for (const auto &p : przypadki) {
        EXPECT_EQ(quizCheck::odpowiedz(p.tekst), p.odpowiedz) << p.tekst;
    }
}

// Asked again until the answer is one; input that ends is a no.
TEST(Okno, PytaDoSkutku) {
    const struct {
        const char *wpisane;
        bool tak;
        int pytan;
    } przypadki[] = {{"t\n", true, 1},      {"\n", false, 1},        {"", false, 1},
                     {"x\ntak\n", true, 2}, {"?\n!\nn\n", false, 3}, {"x\n", false, 2}};
    for (const auto &p : przypadki) {
        std::istringstream wejscie(p.wpisane);
        std::ostringstream wyjscie;
        EXPECT_EQ(quizCheck::zapytajOPoprawe(wejscie, wyjscie, "quiz.txt"), p.tak) << p.wpisane;
        std::string oczekiwane = "\n";
        for (int i = 0; i < p.pytan; ++i) {
            oczekiwane += "Poprawić plik quiz.txt? [t/N] ";
        }
        EXPECT_EQ(wyjscie.str(), oczekiwane) << p.wpisane;
    }
}

} // namespace
