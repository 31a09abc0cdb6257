// Text saved in another encoding than the quiz reads, written anew as UTF-8: UTF-16 in either
// order; the old code pages of Polish text, told apart by their bytes, line by line.
#include "kodowanie.h"
#include "odczyt.h"
#include "pliki_pytan.h"
#include "sprawdzanie.h"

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
    // A pair split between two of the pieces the file is read in (64 KiB): joined whole.
    std::string przedLe;
    std::string przedBe;
    for (int i = 0; i < 32767; ++i) {
        przedLe += "a\0"s;
        przedBe += "\0a"s;
    }
    const std::string zaPara = std::string(32767, 'a') + "\xF0\x9F\x98\x80";
    EXPECT_EQ(quizCheck::zUtf16(przedLe + "\x3D\xD8\x00\xDE"s, true), zaPara);
    EXPECT_EQ(quizCheck::zUtf16(przedBe + "\xD8\x3D\xDE\x00"s, false), zaPara);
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

// The old code pages of Polish text told apart by their bytes: 0x80 to 0x9F never stand in
// ISO-8859-2 text, and a Polish letter of one is no letter, or no Polish one, in the other.
TEST(Kodowanie, StaryZapisPoznanyPoBajtach) {
    using quizCheck::StaryZapis;
    struct Przypadek {
        const char *nazwa;
        std::string bajty;
        StaryZapis zapis;
    };
    const Przypadek przypadki[] = {
        {"Windows-1250", "Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9 ja\x9F\xF1\n",
         StaryZapis::Windows1250},
        {"ISO-8859-2", "Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1\n", StaryZapis::Iso88592},
        {"ą w ISO-8859-2", "stolic\xB1 Polski", StaryZapis::Iso88592},
        {"Ś w ISO-8859-2", "\xA6nie\xBFka", StaryZapis::Iso88592},
        {"Ś w Windows-1250", "\x8Cnie\xBFka", StaryZapis::Windows1250},
        {"ą w Windows-1250", "stolic\xB9 Polski", StaryZapis::Windows1250},
        {"litery wspólne obu", "\xBF\xF3\xB3w, \xB3\xF3\xBFko", StaryZapis::Obojetny},
        {"same litery ASCII", "Ile to 2 + 2?\n", StaryZapis::Obojetny},
        {"bajt bez znaku w obu", "a\x81 b", StaryZapis::NieWiadomo},
        {"litery obu naraz", "\xB9 i \xB1", StaryZapis::NieWiadomo},
        {"znak różny w obu, żadna litera", "\xA9 2026", StaryZapis::NieWiadomo},
        // Signs of Polish text: a dash, quotes, an ellipsis, a no-break space.
        {"półpauza i cudzysłów", "Fredro \x96 \x84Zemsta\x94\x85\xA0", StaryZapis::Windows1250},
        // A sign of Windows-1250 that is a Polish letter of ISO-8859-2 tells only in a word.
        {"± przed cyfrą",
         "x = \xB1"
         "3",
         StaryZapis::NieWiadomo},
        {"± przed cyfrą, a Ś Windows-1250",
         "\x8Cnie\xBFka \xB1"
         "3",
         StaryZapis::Windows1250},
        {"¶ w słowie", "\xB6wiat", StaryZapis::Iso88592},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(quizCheck::rozpoznajStary(p.bajty), p.zapis);
    }
    using quizCheck::Kodowanie;
    EXPECT_EQ(
        quizCheck::zeStarego("\xA5\xCA\xA3\x8C\x8F\xAF \x80 \x84\x94", Kodowanie::Windows1250),
        "ĄĘŁŚŹŻ € „”");
    // Every Polish letter, small and capital, in each.
    EXPECT_EQ(quizCheck::zeStarego("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF", Kodowanie::Windows1250),
              "ąćęłńóśźż");
    EXPECT_EQ(quizCheck::zeStarego("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF", Kodowanie::Windows1250),
              "ĄĆĘŁŃÓŚŹŻ");
    EXPECT_EQ(quizCheck::zeStarego("\xB1\xE6\xEA\xB3\xF1\xF3\xB6\xBC\xBF", Kodowanie::Iso88592),
              "ąćęłńóśźż");
    EXPECT_EQ(quizCheck::zeStarego("\xA1\xC6\xCA\xA3\xD1\xD3\xA6\xAC\xAF", Kodowanie::Iso88592),
              "ĄĆĘŁŃÓŚŹŻ");
}

// A file is written anew line by line: a line of UTF-8 stays, one of the old code page is
// decoded; a line that is not plainly its text, or holds UTF-8 letters and bytes that are not,
// or a zero byte, stops it: nothing is written anew from a guess.
TEST(Kodowanie, StaryZapisLiniaPoLinii) {
    using quizCheck::Kodowanie;
    struct Przypadek {
        const char *nazwa;
        std::string bajty;
        Kodowanie z;
        std::optional<std::string> utf8;
    };
    const Przypadek przypadki[] = {
        {"cały w Windows-1250", "Zemsta\nKto napisa\xB3 \x84Zemst\xEA\x94?\n",
         Kodowanie::Windows1250, "Zemsta\nKto napisał „Zemstę”?\n"},
        {"UTF-8, a dalej Windows-1250", "Kto napisał „Zemstę”?\nA) Fredro\nB) Mickiewicz\xB3\n",
         Kodowanie::Windows1250, "Kto napisał „Zemstę”?\nA) Fredro\nB) Mickiewiczł\n"},
        {"ISO-8859-2", "stolic\xB1 Polski\n\xA6nie\xBFka\r\n", Kodowanie::Iso88592,
         "stolicą Polski\nŚnieżka\r\n"},
        {"ISO-8859-2 wzięty za Windows-1250", "stolic\xB1 Polski\n", Kodowanie::Windows1250,
         std::nullopt},
        {"Windows-1250 wzięty za ISO-8859-2", "\x8Cnie\xBFka\n", Kodowanie::Iso88592, std::nullopt},
        {"UTF-8 i obcy bajt w jednej linii", "Zażółć \xB3\n", Kodowanie::Windows1250, std::nullopt},
        {"bajt zerowy", "a\xB3\0\n"s, Kodowanie::Windows1250, std::nullopt},
        {"ostatnia linia bez końca", "ab\nc\xB3", Kodowanie::Windows1250, "ab\ncł"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(quizCheck::doUtf8(p.bajty, p.z), p.utf8);
    }
}

// A line or two of an old code page in a file of UTF-8 is written anew only where its Polish
// letters tell the code page; a sign, or a letter of another language in the other, does not.
TEST(Kodowanie, StaryZapisWPlikuUtf8TylkoZPolskichLiter) {
    using quizCheck::StaryZapis;
    struct Przypadek {
        const char *nazwa;
        std::vector<std::pair<long long, std::string>> linie;
        std::optional<quizCheck::Kodowanie> przekodowanie;
    };
    const Przypadek przypadki[] = {
        {"±3",
         {{16, "A) \xB1"
               "3"}},
         std::nullopt},
        {"Hašek",
         {{16, "A) Ha\xB9"
               "ek"}},
         std::nullopt},
        {"Śnieżka", {{16, "A) \x8Cnie\xBFka"}}, quizCheck::Kodowanie::Windows1250},
        {"stolicą w ISO-8859-2", {{8, "Stolic\xB1 Polski"}}, quizCheck::Kodowanie::Iso88592},
        // Told by one line, the others read in the same code page: ą of Windows-1250.
        {"Śnieżka i stolicą",
         {{8, "Stolic\xB9 Polski"}, {16, "A) \x8Cnie\xBFka"}},
         quizCheck::Kodowanie::Windows1250},
        {"± wśród liter Windows-1250",
         {{8, "\xB1"
              "3 km"},
          {16, "A) \x8Cnie\xBFka"}},
         quizCheck::Kodowanie::Windows1250},
        {"obie strony kodowe", {{8, "Stolic\xB1 Polski"}, {16, "A) \x8Cnie\xBFka"}}, std::nullopt},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        plikiPytan::Linie linie = plikiPytan::baza();
        for (const auto &[numer, tekst] : p.linie) {
            linie = plikiPytan::zamien(linie, numer, tekst);
        }
        std::istringstream strumien(plikiPytan::plik(linie));
        quizCheck::WidokPliku widok;
        ASSERT_TRUE(quizCheck::wczytajWidok(strumien, widok));
        const std::vector<quizCheck::Ustalenie> ustalenia = quizCheck::sprawdz(widok);
        ASSERT_EQ(ustalenia.size(), 1U);
        const auto *nieUtf8 = std::get_if<quizCheck::NieUtf8>(&ustalenia[0].tresc);
        ASSERT_NE(nieUtf8, nullptr);
        const std::optional<quizCheck::Przekodowanie> &przekodowanie =
            ustalenia[0].naprawa.przekodowanie;
        EXPECT_EQ(przekodowanie.has_value(), p.przekodowanie.has_value());
        if (przekodowanie && p.przekodowanie) {
            EXPECT_EQ(przekodowanie->z, *p.przekodowanie);
        }
        EXPECT_EQ(nieUtf8->zapis == StaryZapis::NieWiadomo, !p.przekodowanie.has_value());
    }
}

} // namespace
