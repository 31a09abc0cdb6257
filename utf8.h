// UTF-8, as both programs read it: which bytes make one character, its code point, whether a
// text is UTF-8 all through, and which characters take no place on a screen; and a code point
// written as UTF-8.
#ifndef UTF8_H
#define UTF8_H

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

// What the bytes at tekst[i] make of a character: `dlugosc`, the bytes that a character
// beginning with tekst[i] has (0 when no character begins so), and `zgodne`, how many of the
// bytes from tekst[i] on fit it (at least 1): the maximal subpart, as the Unicode standard
// calls it, which is the whole character when the two are equal. Overlong forms, surrogates and
// code points above U+10FFFF do not fit.
struct Ciag {
    std::size_t dlugosc;
    std::size_t zgodne;
};

inline Ciag ciag(std::string_view tekst, std::size_t i) {
    const auto bajt = [tekst](std::size_t k) { return static_cast<unsigned char>(tekst[k]); };
    const unsigned char pierwszy = bajt(i);
    if (pierwszy < 0x80) {
        return {1, 1};
    }
    std::size_t dlugosc = 0;
    unsigned char od = 0x80;
    unsigned char doBajtu = 0xBF;
    if (pierwszy >= 0xC2 && pierwszy <= 0xDF) {
        dlugosc = 2;
    } else if (pierwszy >= 0xE0 && pierwszy <= 0xEF) {
        dlugosc = 3;
        od = pierwszy == 0xE0 ? 0xA0 : 0x80;
        doBajtu = pierwszy == 0xED ? 0x9F : 0xBF;
    } else if (pierwszy >= 0xF0 && pierwszy <= 0xF4) {
        dlugosc = 4;
        od = pierwszy == 0xF0 ? 0x90 : 0x80;
        doBajtu = pierwszy == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {0, 1};
    }
    std::size_t k = 1;
    if (i + k < tekst.size() && bajt(i + k) >= od && bajt(i + k) <= doBajtu) {
        ++k;
        while (k < dlugosc && i + k < tekst.size() && (bajt(i + k) & 0xC0U) == 0x80U) {
            ++k;
        }
    }
    return {dlugosc, k};
}

// The length of the character at tekst[i], or 0 when the bytes there are not UTF-8.
inline std::size_t dlugosc(std::string_view tekst, std::size_t i) {
    const Ciag c = ciag(tekst, i);
    return c.zgodne == c.dlugosc ? c.dlugosc : 0;
}

// The code point of the character of `dlugoscZnaku` bytes at tekst[i], as dlugosc() measured it.
inline char32_t kod(std::string_view tekst, std::size_t i, std::size_t dlugoscZnaku) {
    const auto bajt = [tekst](std::size_t k) { return static_cast<unsigned char>(tekst[k]); };
    if (dlugoscZnaku <= 1) {
        return bajt(i);
    }
    const unsigned maska = dlugoscZnaku == 2 ? 0x1FU : dlugoscZnaku == 3 ? 0x0FU : 0x07U;
    char32_t wynik = bajt(i) & maska;
    for (std::size_t k = 1; k < dlugoscZnaku; ++k) {
        wynik = (wynik << 6U) | (bajt(i + k) & 0x3FU);
    }
    return wynik;
}

// Whether the whole text is UTF-8.
inline bool poprawny(std::string_view tekst) {
    for (std::size_t i = 0; i < tekst.size();) {
        const std::size_t n = dlugosc(tekst, i);
        if (n == 0) {
            return false;
        }
        i += n;
    }
    return true;
}

// Characters that take no visible place on a screen: no-break and other Unicode spaces,
// zero-width characters, direction marks, the soft hyphen and the byte-order mark.
inline bool niewidoczny(char32_t kodZnaku) {
    return kodZnaku == 0xA0 || kodZnaku == 0xAD || kodZnaku == 0x180E ||
           (kodZnaku >= 0x2000 && kodZnaku <= 0x200F) ||
           (kodZnaku >= 0x2028 && kodZnaku <= 0x202F) ||
           (kodZnaku >= 0x205F && kodZnaku <= 0x2064) || kodZnaku == 0x3000 || kodZnaku == 0xFEFF;
}

// Appends the UTF-8 bytes of a code point (at most U+10FFFF, no surrogate).
inline void dopisz(std::string &cel, char32_t kod) {
    const auto bajt = [&cel](char32_t wartosc) { cel.push_back(static_cast<char>(wartosc)); };
    if (kod < 0x80) {
        bajt(kod);
    } else if (kod < 0x800) {
        bajt(0xC0U | (kod >> 6U));
        bajt(0x80U | (kod & 0x3FU));
    } else if (kod < 0x10000) {
        bajt(0xE0U | (kod >> 12U));
        bajt(0x80U | ((kod >> 6U) & 0x3FU));
        bajt(0x80U | (kod & 0x3FU));
    } else {
        bajt(0xF0U | (kod >> 18U));
        bajt(0x80U | ((kod >> 12U) & 0x3FU));
        bajt(0x80U | ((kod >> 6U) & 0x3FU));
        bajt(0x80U | (kod & 0x3FU));
    }
}

} // namespace utf8

#endif
