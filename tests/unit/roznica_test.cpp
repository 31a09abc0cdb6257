// --diff's hunks as diff -u writes them: the ranges (an empty one named by the line before it),
// the context, a last line without its end; on a terminal the lines without their CR, through
// the placeholder rule; redirected, byte for byte.
#include "roznica.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string liczby(int od, int dokad) {
    std::string wynik;
    for (int i = od; i <= dokad; ++i) {
        wynik += std::to_string(i) + "\n";
    }
    return wynik;
}

TEST(Roznica, JakDiffU) {
    const struct {
        const char *nazwa;
        std::string przed;
        std::string po;
        bool naEkran;
        std::string hunki; // after the two header lines
    } przypadki[] = {
        {"wszystko usunięte", "a\nb\n", "", false, "@@ -1,2 +0,0 @@\n-a\n-b\n"},
        {"wszystko dopisane", "", "a\n", false, "@@ -0,0 +1 @@\n+a\n"},
        {"pusta linia wstawiona", "a\nb\nc\n", "a\n\nb\nc\n", false,
         "@@ -1,3 +1,4 @@\n a\n+\n b\n c\n"},
        {"dwa hunki", liczby(1, 20), "1\nx\n" + liczby(2, 18) + "y\n" + liczby(19, 20), false,
         "@@ -1,4 +1,5 @@\n 1\n+x\n 2\n 3\n 4\n@@ -16,5 +17,6 @@\n 16\n 17\n 18\n+y\n 19\n 20\n"},
        {"bez końca ostatniej linii", "a\nb", "a\n\nb", false,
         "@@ -1,2 +1,3 @@\n a\n+\n b\n\\ No newline at end of file\n"},
        {"CR LF do pliku", "a\r\nb\r\n", "a\r\n\r\nb\r\n", false,
         "@@ -1,2 +1,3 @@\n a\r\n+\r\n b\r\n"},
        {"CR LF na ekranie", "a\r\nb\r\n", "a\r\n\r\nb\r\n", true, "@@ -1,2 +1,3 @@\n a\n+\n b\n"},
        {"rozkaz dla terminala na ekranie", "a\nb\n", "a\n\nb\033[2J\n", true,
         "@@ -1,2 +1,3 @@\n a\n-b\n+\n+b^[[2J\n"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::stringbuf przed(p.przed);
        std::stringbuf po(p.po);
        std::ostringstream wyjscie;
        quizCheck::wypiszRoznice(wyjscie, "quiz.txt", przed, po, p.naEkran);
        EXPECT_EQ(wyjscie.str(), "--- quiz.txt\n+++ quiz.txt\n" + p.hunki);
    }
    std::stringbuf przed("a\n");
    std::stringbuf po("a\n");
    std::ostringstream wyjscie;
    quizCheck::wypiszRoznice(wyjscie, "quiz.txt", przed, po, false);
    EXPECT_EQ(wyjscie.str(), "");
}

} // namespace
