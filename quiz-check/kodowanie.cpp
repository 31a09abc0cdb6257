#include "kodowanie.h"

#include "utf8.h"

#include <array>
#include <cstdint>

namespace sprawdzanie {

namespace {

// The characters of bytes 0x80 to 0xFF in Windows-1250; 0 where the code page has none.
constexpr std::array<std::uint16_t, 128> windows1250 = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

void dopiszUtf8(std::string &cel, char32_t kod) {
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

} // namespace

std::optional<std::string> zUtf16(std::string_view bajty, bool littleEndian) {
    if (bajty.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto jednostka = [&](std::size_t i) -> char32_t {
        const auto pierwszy = static_cast<unsigned char>(bajty[i]);
        const auto drugi = static_cast<unsigned char>(bajty[i + 1]);
        return littleEndian ? (char32_t{drugi} << 8U) | pierwszy
                            : (char32_t{pierwszy} << 8U) | drugi;
    };
    std::string wynik;
    wynik.reserve(bajty.size());
    std::size_t i = 0;
    if (bajty.size() >= 2 && jednostka(0) == 0xFEFF) {
        i = 2;
    }
    for (; i < bajty.size(); i += 2) {
        char32_t kod = jednostka(i);
        if (kod >= 0xDC00 && kod <= 0xDFFF) {
            return std::nullopt;
        }
        if (kod >= 0xD800 && kod <= 0xDBFF) {
            if (i + 4 > bajty.size()) {
                return std::nullopt;
            }
            const char32_t druga = jednostka(i + 2);
            if (druga < 0xDC00 || druga > 0xDFFF) {
                return std::nullopt;
            }
            kod = 0x10000 + ((kod - 0xD800) << 10U) + (druga - 0xDC00);
            i += 2;
        }
        dopiszUtf8(wynik, kod);
    }
    return wynik;
}

bool wygladaNaWindows1250(std::string_view bajty) {
    bool obce = false;
    for (std::size_t i = 0; i < bajty.size();) {
        const auto bajt = static_cast<unsigned char>(bajty[i]);
        if (bajt == 0) {
            return false; // not text
        }
        if (bajt < 0x80) {
            ++i;
            continue;
        }
        if (znakUtf8(bajty, i) > 1) {
            return false; // UTF-8 already, in part at least: converting would break it
        }
        if (windows1250[bajt - 0x80U] == 0) {
            return false;
        }
        obce = true;
        ++i;
    }
    return obce;
}

std::string zWindows1250(std::string_view bajty) {
    std::string wynik;
    wynik.reserve(bajty.size() + bajty.size() / 8);
    for (const char znak : bajty) {
        const auto bajt = static_cast<unsigned char>(znak);
        dopiszUtf8(wynik, bajt < 0x80 ? char32_t{bajt} : char32_t{windows1250[bajt - 0x80U]});
    }
    return wynik;
}

} // namespace sprawdzanie
