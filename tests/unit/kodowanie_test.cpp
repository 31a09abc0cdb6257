// Text saved in another encoding than the quiz reads, written anew as UTF-8: UTF-16 in either
// order, Windows-1250 only where the bytes are surely not UTF-8.
#include "kodowanie.h"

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
    EXPECT_EQ(quizCheck::zUtf16(le, true), utf8);
    EXPECT_EQ(quizCheck::zUtf16("\xFF\xFE"s + le, true), utf8);
    EXPECT_EQ(quizCheck::zUtf16(be, false), utf8);
    EXPECT_EQ(quizCheck::zUtf16("\xFE\xFF"s + be, false), utf8);
}

TEST(Kodowanie, CoNieJestUtf16ZostajeJakJest) {
    EXPECT_EQ(quizCheck::zUtf16("a\0b"s, true), std::nullopt); // odd length
    EXPECT_EQ(quizCheck::zUtf16("\x3D\xD8"
                                "a\0"s,
                                true),
              std::nullopt);                                       // lone high surrogate
    EXPECT_EQ(quizCheck::zUtf16("\x00\xDE"s, true), std::nullopt); // lone low surrogate
    EXPECT_EQ(quizCheck::zUtf16("\x3D\xD8"s, true), std::nullopt); // cut short
    // Cut short at the end of a text longer than a string holds in itself: nothing read past it.
    std::string dlugi;
    for (int i = 0; i < 40; ++i) {
        dlugi += "a\0"s;
    }
    EXPECT_EQ(quizCheck::zUtf16(dlugi + "\x3D\xD8"s, true), std::nullopt);
    EXPECT_EQ(quizCheck::zUtf16(dlugi + "\x3D\xD8\x00"s, true), std::nullopt);
    EXPECT_EQ(quizCheck::zUtf16("\0"s + dlugi.substr(0, 79) + "\xD8\x3D"s, false), std::nullopt);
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
        EXPECT_EQ(quizCheck::wygladaNaWindows1250(p.bajty), p.windows1250);
    }
    EXPECT_EQ(quizCheck::zWindows1250("\xA5\xCA\xA3\x8C\x8F\xAF \x80 \x84\x94"), "ĄĘŁŚŹŻ € „”");
    // Every Polish letter, small and capital.
    EXPECT_EQ(quizCheck::zWindows1250("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"), "ąćęłńóśźż");
    EXPECT_EQ(quizCheck::zWindows1250("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"), "ĄĆĘŁŃÓŚŹŻ");
}

} // namespace
