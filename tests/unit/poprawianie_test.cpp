// What quiz-check --popraw decides on its own: the encodings it writes anew, and when a
// console window opened just for quiz-check offers to mend a file.
#include "kodowanie.h"
#include "poprawianie.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

TEST(Kodowanie, Utf16WObuKolejnosciach) {
    // "Zażółć" and a character beyond the basic plane (U+1F600), little and big endian.
    const std::string le = "Z\0a\0\x7C\x01\xF3\0\x42\x01\x07\x01\x3D\xD8\x00\xDE"s;
    const std::string be = "\0Z\0a\x01\x7C\0\xF3\x01\x42\x01\x07\xD8\x3D\xDE\x00"s;
    const std::string utf8 = "Zażółć\xF0\x9F\x98\x80";
    EXPECT_EQ(sprawdzanie::zUtf16(le, true), utf8);
    EXPECT_EQ(sprawdzanie::zUtf16("\xFF\xFE"s + le, true), utf8);
    EXPECT_EQ(sprawdzanie::zUtf16(be, false), utf8);
    EXPECT_EQ(sprawdzanie::zUtf16("\xFE\xFF"s + be, false), utf8);
}

TEST(Kodowanie, CoNieJestUtf16ZostajeJakJest) {
    EXPECT_EQ(sprawdzanie::zUtf16("a\0b"s, true), std::nullopt); // odd length
    EXPECT_EQ(sprawdzanie::zUtf16("\x3D\xD8"
                                  "a\0"s,
                                  true),
              std::nullopt);                                         // lone high surrogate
    EXPECT_EQ(sprawdzanie::zUtf16("\x00\xDE"s, true), std::nullopt); // lone low surrogate
    EXPECT_EQ(sprawdzanie::zUtf16("\x3D\xD8"s, true), std::nullopt); // cut short
}

TEST(Kodowanie, Windows1250TylkoGdyToNaPewnoNieUtf8) {
    struct Przypadek {
        const char *nazwa;
        std::string bajty;
        bool windows1250;
    };
    const Przypadek przypadki[] = {
        {"polskie litery", "Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9 ja\x9F\xF1\n", true},
        {"same litery ASCII", "Ile to 2 + 2?\n", false},
        {"UTF-8", "Zażółć\n", false},
        // A file of UTF-8 with one stray byte: converting it whole would spoil its letters.
        {"UTF-8 i jeden obcy bajt", "Zażółć \xB3\n", false},
        {"bajt bez znaku w Windows-1250", "a\x81 b\xB3\n", false},
        {"bajt zerowy", "a\xB3\0"s, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(sprawdzanie::wygladaNaWindows1250(p.bajty), p.windows1250);
    }
    EXPECT_EQ(sprawdzanie::zWindows1250("\xA5\xCA\xA3\x8C\x8F\xAF \x80 \x84\x94"), "ĄĘŁŚŹŻ € „”");
}

// Asked only in a window opened just for quiz-check, about a file (not standard input) with
// errors that can be mended, and never when --popraw already says what to do.
TEST(PytanieOPoprawe, TylkoWOknieDlaProgramuIGdySaBledyDoPoprawienia) {
    EXPECT_TRUE(sprawdzanie::pytacOPoprawe(true, false, false, true, true));
    EXPECT_FALSE(sprawdzanie::pytacOPoprawe(false, false, false, true, true)); // from a shell
    EXPECT_FALSE(sprawdzanie::pytacOPoprawe(true, true, false, true, true));   // --popraw
    EXPECT_FALSE(sprawdzanie::pytacOPoprawe(true, false, true, true, true));   // standard input
    EXPECT_FALSE(sprawdzanie::pytacOPoprawe(true, false, false, false, true)); // no errors
    EXPECT_FALSE(sprawdzanie::pytacOPoprawe(true, false, false, true, false)); // nothing to mend
}

TEST(PytanieOPoprawe, TakToTAlboT) {
    for (const char *tak : {"t", "T", " t\r", "T\n"}) {
        EXPECT_TRUE(sprawdzanie::zgoda(tak)) << tak;
    }
    for (const char *nie : {"", "n", "N", "tak", "y", "tt", "t t"}) {
        EXPECT_FALSE(sprawdzanie::zgoda(nie)) << nie;
    }
}

} // namespace
