// The Polish of quiz-check's messages: text quoted as Notepad shows it, the characters that do
// not show named in words, and the forms of nouns after numbers.
#include "polszczyzna.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace std::string_literals;

std::string powtorz(const std::string &tekst, int ile) {
    std::string wynik;
    for (int i = 0; i < ile; ++i) {
        wynik += tekst;
    }
    return wynik;
}

TEST(Polszczyzna, JednaLiniaBezNiespodzianek) {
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
        // What takes no place takes none of the 40 either.
        {powtorz("x\xE2\x80\x8B", 40), "„" + std::string(40, 'x') + "”"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(::testing::PrintToString(p.tekst));
        EXPECT_EQ(quizCheck::cytat(p.tekst), p.cytat);
    }
}

// A file name or an argument in a message: every control character as a placeholder, a
// colour too (a name is the user's, not the file's), and nothing else changed.
TEST(Polszczyzna, NazwaZZewnatrzBezPolecen) {
    EXPECT_EQ(quizCheck::bezpiecznie("pytania/zażółć.txt"), "pytania/zażółć.txt");
    EXPECT_EQ(quizCheck::bezpiecznie("a\x1b[31mb.txt"), "a^[[31mb.txt");
    EXPECT_EQ(quizCheck::bezpiecznie("a\nb\x1b]0;x\x07"), "a^Jb^[]0;x^G");
}

// The characters that do not show, named in words, and where they stand.
TEST(Polszczyzna, NiewidoczneZnakiSlowami) {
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
TEST(Polszczyzna, FormyLinii) {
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
