// Fuzz target: the loader over arbitrary file bytes. The first byte picks the block (1 to 5);
// the rest is quiz.txt. Every field must equal what a plain line split of the same bytes
// gives, so the target also checks the loader's splitting across its read boundaries.
#include "pytania.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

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

std::filesystem::path katalog;

void usunKatalog() {
    std::error_code blad;
    std::filesystem::current_path(katalog.parent_path(), blad);
    std::filesystem::remove_all(katalog, blad);
}

// A working folder of this process's own, removed at exit.
void przygotujKatalog() {
    if (katalog.empty()) {
        katalog =
            std::filesystem::temp_directory_path() / ("quiz-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(katalog);
        std::filesystem::current_path(katalog);
        (void)std::atexit(usunKatalog);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar) {
    if (rozmiar == 0) {
        return 0;
    }
    przygotujKatalog();
    const int numer = dane[0] % 5 + 1;
    const std::string tresc(reinterpret_cast<const char *>(dane + 1), rozmiar - 1);
    std::FILE *plik = std::fopen("quiz.txt", "wb");
    (void)std::fwrite(tresc.data(), 1, tresc.size(), plik);
    (void)std::fclose(plik);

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
