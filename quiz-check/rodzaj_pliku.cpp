#include "rodzaj_pliku.h"

#include <algorithm>
#include <cstddef>

namespace quizCheck {

namespace {

bool zaczynaSieOd(std::string_view tekst, std::string_view przedrostek) {
    return tekst.substr(0, przedrostek.size()) == przedrostek;
}

// Where the zero bytes of `pary` pairs of bytes stand: in every other place, always the same
// one, as in UTF-16 text of mostly Latin letters.
RodzajPliku zeraCoDrugi(std::string_view bajty, std::size_t pary) {
    std::size_t zeraParzyste = 0;
    std::size_t zeraNieparzyste = 0;
    for (std::size_t i = 0; i < pary; ++i) {
        zeraParzyste += bajty[2 * i] == '\0' ? 1U : 0U;
        zeraNieparzyste += bajty[2 * i + 1] == '\0' ? 1U : 0U;
    }
    const auto czesto = [pary](std::size_t zera) { return zera * 10 >= pary * 3; };
    const auto rzadko = [pary](std::size_t zera) { return zera * 20 <= pary; };
    if (czesto(zeraNieparzyste) && rzadko(zeraParzyste)) {
        return RodzajPliku::Utf16LE;
    }
    if (czesto(zeraParzyste) && rzadko(zeraNieparzyste)) {
        return RodzajPliku::Utf16BE;
    }
    return RodzajPliku::Tekst;
}

// UTF-16 without a byte-order mark: so from its first characters on. A file that starts as
// text of one byte per letter is no UTF-16, whatever bytes come further on.
RodzajPliku utf16BezZnacznika(std::string_view poczatek) {
    constexpr std::size_t probka = 4096;
    // A question file has more than a few characters; a few bytes of anything are no sign.
    constexpr std::size_t najmniej = 8;
    const std::size_t pary = std::min(poczatek.size(), probka) / 2;
    if (pary < najmniej) {
        return RodzajPliku::Tekst;
    }
    const RodzajPliku rodzaj = zeraCoDrugi(poczatek, pary);
    return zeraCoDrugi(poczatek, najmniej) == rodzaj ? rodzaj : RodzajPliku::Tekst;
}

} // namespace

RodzajPliku rodzajPliku(std::string_view poczatek) {
    if (zaczynaSieOd(poczatek, "\xFF\xFE")) {
        return RodzajPliku::Utf16LE;
    }
    if (zaczynaSieOd(poczatek, "\xFE\xFF")) {
        return RodzajPliku::Utf16BE;
    }
    if (zaczynaSieOd(poczatek, "PK\x03\x04") || zaczynaSieOd(poczatek, "PK\x05\x06")) {
        // The names of the archive's first files stand in their headers, uncompressed.
        if (poczatek.find("opendocument.text") != std::string_view::npos) {
            return RodzajPliku::Odt;
        }
        if (poczatek.find("word/") != std::string_view::npos) {
            return RodzajPliku::Docx;
        }
        return RodzajPliku::Zip;
    }
    if (zaczynaSieOd(poczatek, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        return RodzajPliku::Doc;
    }
    if (zaczynaSieOd(poczatek, "{\\rtf")) {
        return RodzajPliku::Rtf;
    }
    if (zaczynaSieOd(poczatek, "%PDF-")) {
        return RodzajPliku::Pdf;
    }
    return utf16BezZnacznika(poczatek);
}

} // namespace quizCheck
