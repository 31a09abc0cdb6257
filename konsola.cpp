/*
 * Holds the console logic that is the same on each system: the program's name for error lines, the
 * decision on colours, the final check of standard output, and the joining of UTF-16 pieces into
 * UTF-8. przygotuj comes first, since statusKonca prints the name it stores.
 */
#include "konsola.h"

#include "utf8.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace konsola {

namespace {
const char *nazwa = "";
} // namespace

void przygotuj(const char *nazwaProgramu) {
    nazwa = nazwaProgramu;
    przygotujSystem();
}

bool kolory() {
    const char *bezKolorow = std::getenv("NO_COLOR");
    const char *terminal = std::getenv("TERM");
    return naTerminalu() && (bezKolorow == nullptr || *bezKolorow == '\0') &&
           (terminal == nullptr || std::string_view(terminal) != "dumb");
}

int statusKonca(int status, int statusBledu) {
    // Output is buffered, so a failed write may show only at this flush; an earlier failure also
    // makes the test false.
    if (std::cout.flush()) {
        return status;
    }
    std::cerr << nazwa << ": nie udało się zapisać na standardowe wyjście" << std::endl;
    return statusBledu;
}

bool samNaKonsoli(unsigned long procesyNaKonsoli, bool wejscieZKonsoli, bool wyjscieNaKonsole) {
    return procesyNaKonsoli == 1 && wejscieZKonsoli && wyjscieNaKonsole;
}

namespace {

constexpr char32_t zamiennik = 0xFFFD;

bool wysokiSurogat(char16_t j) {
    return j >= 0xD800 && j <= 0xDBFF;
}

bool niskiSurogat(char16_t j) {
    return j >= 0xDC00 && j <= 0xDFFF;
}

} // namespace

std::string Utf16WKawalkach::dodaj(const char16_t *jednostki, std::size_t ile) {
    std::string wynik;
    for (std::size_t i = 0; i < ile; ++i) {
        const char16_t j = jednostki[i];
        if (wysoki != 0) {
            if (niskiSurogat(j)) {
                // For example D83D then DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                utf8::dopisz(wynik, 0x10000 + ((char32_t{wysoki} - 0xD800) << 10U) + (j - 0xDC00U));
                wysoki = 0;
                continue;
            }
            // The held surrogate found no pair. The current unit is still handled below, and may
            // itself be a high surrogate.
            utf8::dopisz(wynik, zamiennik);
            wysoki = 0;
        }
        if (wysokiSurogat(j)) {
            wysoki = j; // its pair may come with the next piece
        } else {
            utf8::dopisz(wynik, niskiSurogat(j) ? zamiennik : char32_t{j});
        }
    }
    return wynik;
}

std::string Utf16WKawalkach::koniec() {
    std::string wynik;
    if (wysoki != 0) {
        utf8::dopisz(wynik, zamiennik);
        wysoki = 0;
    }
    return wynik;
}

} // namespace konsola
