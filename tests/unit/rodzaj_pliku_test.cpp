// What a file is, told by its first bytes: UTF-16 with or without its mark, a word
// processor's document, or text.
#include "rodzaj_pliku.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quizCheck::RodzajPliku;

// Text of one byte per letter as UTF-16: each byte beside a zero.
std::string jakoUtf16(const std::string &tekst, bool littleEndian) {
    std::string wynik;
    for (const char znak : tekst) {
        wynik += littleEndian ? std::string{znak, '\0'} : std::string{'\0', znak};
    }
    return wynik;
}

TEST(RodzajPliku, PoPierwszychBajtach) {
    const std::string pytanie = "Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n";
    const struct {
        const char *nazwa;
        std::string bajty;
        RodzajPliku rodzaj;
    } przypadki[] = {
        {"text", pytanie, RodzajPliku::Tekst},
        {"UTF-16 LE with its mark", "\xFF\xFE" + jakoUtf16(pytanie, true), RodzajPliku::Utf16LE},
        {"UTF-16 BE with its mark", "\xFE\xFF" + jakoUtf16(pytanie, false), RodzajPliku::Utf16BE},
        {"UTF-16 LE", jakoUtf16(pytanie, true), RodzajPliku::Utf16LE},
        {"UTF-16 BE", jakoUtf16(pytanie, false), RodzajPliku::Utf16BE},
        {"a few bytes", std::string("A\0B\0", 4), RodzajPliku::Tekst},
        // Text, then bytes of UTF-16 that outnumber it: the file is no UTF-16 for that.
        {"text, then UTF-16", pytanie + jakoUtf16(pytanie + pytanie + pytanie, true),
         RodzajPliku::Tekst},
        {"zeros in both places", std::string(64, '\0'), RodzajPliku::Tekst},
        {"docx", std::string("PK\x03\x04....word/document.xml"), RodzajPliku::Docx},
        {"odt", std::string("PK\x03\x04mimetypeapplication/vnd.oasis.opendocument.text"),
         RodzajPliku::Odt},
        {"zip", std::string("PK\x03\x04plik.txt"), RodzajPliku::Zip},
        {"doc", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(8, '\0'), RodzajPliku::Doc},
        {"rtf", "{\\rtf1\\ansi\\ansicpg1250 Pytanie}", RodzajPliku::Rtf},
        {"pdf", "%PDF-1.7\n", RodzajPliku::Pdf},
    };
    for (const auto &p : przypadki) {
        EXPECT_EQ(quizCheck::rodzajPliku(p.bajty), p.rodzaj) << p.nazwa;
    }
}

} // namespace
