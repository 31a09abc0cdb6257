// Fuzz target: the loader over arbitrary file bytes. The first byte picks the block (1 to 5);
// the rest is quiz.txt. Every field must equal what a plain line split of the same bytes
// gives, so the target also checks the loader's splitting across its read boundaries.
#include "plik_roboczy.h"
#include "pytania.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Lines as the loader must read them: split at LF, a CR right before the LF (or at the very
// end of the file) dropped.
std::vector<std::string> linie(const std::string &tresc) {
    std::vector<std::string> wynik;
    std::size_t poczatek = 0;
    while (poczatek < tresc.size()) {
        std::size_t lf = tresc.find('\n', poczatek);
        const std::size_t koniec = lf == std::string::npos ? tresc.size() : lf;
        std::string linia = tresc.substr(poczatek, koniec - poczatek);
        if (!linia.empty() && linia.back() == '\r') {
            linia.pop_back();
        }
        wynik.push_back(linia);
        poczatek = koniec + 1;
    }
    return wynik;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar) {
    if (rozmiar == 0) {
        return 0;
    }
    const int numer = dane[0] % 5 + 1;
    const std::string tresc(reinterpret_cast<const char *>(dane + 1), rozmiar - 1);
    plikRoboczy::zapisz(tresc);

    SzablonPytania pytanie;
    pytanie.numerPytania = numer;
    pytanie.wczytajPytaniazPliku();

    const std::vector<std::string> oczekiwane = linie(tresc);
    const std::string *const pola[] = {&pytanie.trescPytania, &pytanie.odpowiedzA,
                                       &pytanie.odpowiedzB,   &pytanie.odpowiedzC,
                                       &pytanie.odpowiedzD,   &pytanie.odpowiedzPoprawna};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::size_t linia = 7 * static_cast<std::size_t>(numer - 1) + i;
        const std::string wzor = linia < oczekiwane.size() ? oczekiwane[linia] : std::string();
        if (*pola[i] != wzor) {
            std::abort();
        }
    }
    return 0;
}
