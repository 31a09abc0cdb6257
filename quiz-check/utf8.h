// UTF-8 as quiz-check judges it: which bytes make one character, which text is UTF-8, and
// the characters that a screen does not show.
#ifndef UTF8_H
#define UTF8_H

#include <cstddef>
#include <string_view>

namespace quizCheck {

// The length of the UTF-8 character at tekst[i], or 0 when the bytes there are not UTF-8
// (overlong forms, surrogates and code points above U+10FFFF included).
inline std::size_t znakUtf8(std::string_view tekst, std::size_t i) {
    const auto bajt = [tekst](std::size_t k) { return static_cast<unsigned char>(tekst[k]); };
    const unsigned char pierwszy = bajt(i);
    if (pierwszy < 0x80) {
        return 1;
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
        return 0;
    }
    if (tekst.size() - i < dlugosc || bajt(i + 1) < od || bajt(i + 1) > doBajtu) {
        return 0;
    }
    for (std::size_t k = 2; k < dlugosc; ++k) {
        if ((bajt(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return dlugosc;
}

// The code point of the character of `dlugosc` bytes at tekst[i], as znakUtf8 measured it.
inline char32_t kodZnaku(std::string_view tekst, std::size_t i, std::size_t dlugosc) {
    const auto bajt = [tekst](std::size_t k) { return static_cast<unsigned char>(tekst[k]); };
    if (dlugosc <= 1) {
        return bajt(i);
    }
    const unsigned maska = dlugosc == 2 ? 0x1FU : dlugosc == 3 ? 0x0FU : 0x07U;
    char32_t kod = bajt(i) & maska;
    for (std::size_t k = 1; k < dlugosc; ++k) {
        kod = (kod << 6U) | (bajt(i + k) & 0x3FU);
    }
    return kod;
}

inline bool poprawneUtf8(std::string_view tekst) {
    for (std::size_t i = 0; i < tekst.size();) {
        const std::size_t dlugosc = znakUtf8(tekst, i);
        if (dlugosc == 0) {
            return false;
        }
        i += dlugosc;
    }
    return true;
}

// Characters that take no visible place on a screen: no-break and other Unicode spaces,
// zero-width characters, direction marks, the soft hyphen and the byte-order mark.
inline bool niewidoczny(char32_t kod) {
    return kod == 0xA0 || kod == 0xAD || kod == 0x180E || (kod >= 0x2000 && kod <= 0x200F) ||
           (kod >= 0x2028 && kod <= 0x202F) || (kod >= 0x205F && kod <= 0x2064) || kod == 0x3000 ||
           kod == 0xFEFF;
}

} // namespace quizCheck

#endif
