// Fuzz target: asking and checking over arbitrary standard input. The input is split at its
// first NUL byte: before it, the correct-answer line; after it, what the user types. The
// screen must be exact, the answer must be the first typed word upper-cased, and the point
// must follow from the two.
#include "pytania.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool bialy(char znak) {
    return std::isspace(static_cast<unsigned char>(znak)) != 0;
}

std::string wielkie(std::string tekst) {
    for (char &znak : tekst) {
        if (znak >= 'a' && znak <= 'z') {
            znak = static_cast<char>(znak - 'a' + 'A');
        }
    }
    return tekst;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar) {
    const std::string calosc(reinterpret_cast<const char *>(dane), rozmiar);
    const std::size_t nul = calosc.find('\0');
    const std::string poprawna = nul == std::string::npos ? "B" : calosc.substr(0, nul);
    const std::string wpisane = nul == std::string::npos ? calosc : calosc.substr(nul + 1);

    std::istringstream wejscie(wpisane);
    std::ostringstream wyjscie;
    std::streambuf *const staryCin = std::cin.rdbuf(wejscie.rdbuf());
    std::streambuf *const staryCout = std::cout.rdbuf(wyjscie.rdbuf());
    std::cin.clear();

    SzablonPytania pytanie;
    pytanie.trescPytania = "Pytanie?";
    pytanie.odpowiedzA = "A) a";
    pytanie.odpowiedzB = "B) b";
    pytanie.odpowiedzC = "C) c";
    pytanie.odpowiedzD = "D) d";
    pytanie.odpowiedzPoprawna = poprawna;
    pytanie.wyswietlPytanie();
    pytanie.sprawdzOdpowiedz();

    std::cin.rdbuf(staryCin);
    std::cout.rdbuf(staryCout);
    std::cin.clear();

    // The first word typed, by hand.
    std::size_t i = 0;
    while (i < wpisane.size() && bialy(wpisane[i])) {
        ++i;
    }
    std::size_t j = i;
    while (j < wpisane.size() && !bialy(wpisane[j])) {
        ++j;
    }
    const std::string slowo = wielkie(wpisane.substr(i, j - i));

    std::size_t p = 0;
    std::size_t k = poprawna.size();
    while (p < k && (poprawna[p] == ' ' || poprawna[p] == '\t' || poprawna[p] == '\r')) {
        ++p;
    }
    while (k > p &&
           (poprawna[k - 1] == ' ' || poprawna[k - 1] == '\t' || poprawna[k - 1] == '\r')) {
        --k;
    }
    const int punkt = !slowo.empty() && slowo == wielkie(poprawna.substr(p, k - p)) ? 1 : 0;

    const std::string ekran = "\n\x1b[1;33;40mPytanie?\x1b[0m\nA) a\nB) b\nC) c\nD) d\n"
                              "----------------\nOdpowiedź: ";
    if (wyjscie.str() != ekran || pytanie.odpowiedzUzytkownika != slowo ||
        pytanie.zdobytyPunkt != punkt) {
        std::abort();
    }
    return 0;
}
