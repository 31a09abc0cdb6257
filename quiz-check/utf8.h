// UTF-8 as quiz-check judges it: which bytes make one character, and which text is UTF-8.
#ifndef UTF8_H
#define UTF8_H

#include <cstddef>
#include <string>

namespace sprawdzanie {

// The length of the UTF-8 character at tekst[i], or 0 when the bytes there are not UTF-8
// (overlong forms and surrogates included).
inline std::size_t znakUtf8(const std::string &tekst, std::size_t i) {
    const auto bajt = [&tekst](std::size_t k) { return static_cast<unsigned char>(tekst[k]); };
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

inline bool poprawneUtf8(const std::string &tekst) {
    for (std::size_t i = 0; i < tekst.size();) {
        const std::size_t dlugosc = znakUtf8(tekst, i);
        if (dlugosc == 0) {
            return false;
        }
        i += dlugosc;
    }
    return true;
}

} // namespace sprawdzanie

#endif
