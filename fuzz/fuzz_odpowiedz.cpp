// Fuzz target: asking and checking over arbitrary standard input. The input is split at its
// first NUL byte: before it, the correct-answer line; after it, what the user types. The
// screen must be exact, the answer must be the first typed word upper-cased, and the point
// must follow from the two.
#include "pytania.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The rules, as they are told to quiz authors and users:
// - the answer is the first word typed: white space (space, tab, line ends, \v, \f) before it
//   is skipped, and the next white space ends it;
// - letters a to z count as A to Z, on both sides; nothing else changes;
// - spaces, tabs and carriage returns around the correct-answer line do not count;
// - no word typed, no point;
// - of a word longer than the correct answer, and than 256 bytes, only the start is kept:
//   as many bytes as the correct answer has, and one more, or 256 if that is more.
const std::string bialeZnaki = " \t\n\v\f\r";
const std::string odstepyWokolPoprawnej = " \t\r";

std::string pierwszeSlowo(const std::string &wpisane) {
    const std::size_t poczatek = wpisane.find_first_not_of(bialeZnaki);
    if (poczatek == std::string::npos) {
        return {};
    }
    return wpisane.substr(poczatek, wpisane.find_first_of(bialeZnaki, poczatek) - poczatek);
}

std::string wielkie(std::string tekst) {
    const std::string male = "abcdefghijklmnopqrstuvwxyz";
    const std::string duze = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (char &znak : tekst) {
        const std::size_t gdzie = male.find(znak);
        if (gdzie != std::string::npos) {
            znak = duze[gdzie];
        }
    }
    return tekst;
}

std::string bezOdstepowWokol(const std::string &linia) {
    const std::size_t poczatek = linia.find_first_not_of(odstepyWokolPoprawnej);
    if (poczatek == std::string::npos) {
        return {};
    }
    return linia.substr(poczatek, linia.find_last_not_of(odstepyWokolPoprawnej) - poczatek + 1);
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

    const std::string caleSlowo = wielkie(pierwszeSlowo(wpisane));
    const std::string oczekiwana = wielkie(bezOdstepowWokol(poprawna));
    const int punkt = !caleSlowo.empty() && caleSlowo == oczekiwana ? 1 : 0;
    const std::size_t zachowane = oczekiwana.size() + 1 > 256 ? oczekiwana.size() + 1 : 256;
    const std::string slowo = caleSlowo.substr(0, zachowane);

    const std::string ekran = "\n\x1b[1;33;40mPytanie?\x1b[0m\nA) a\nB) b\nC) c\nD) d\n"
                              "----------------\nOdpowiedź: ";
    if (wyjscie.str() != ekran || pytanie.odpowiedzUzytkownika != slowo ||
        pytanie.zdobytyPunkt != punkt) {
        std::abort();
    }
    return 0;
}
