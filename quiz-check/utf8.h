// UTF-8 as quiz-check judges it: which text is UTF-8, and the characters that a screen does
// not show (which bytes make one character is a rule of the question file's text).
#ifndef UTF8_H
#define UTF8_H

#include "plik_pytan.h"

#include <cstddef>
#include <string_view>

namespace quizCheck {

using plikPytan::kodZnaku;
using plikPytan::znakUtf8;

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
