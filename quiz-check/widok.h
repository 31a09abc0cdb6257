// A question file as the quiz will read it: the lines of the five questions whole, the shape
// of the few lines after them, and how many lines follow.
#ifndef WIDOK_H
#define WIDOK_H

#include "plik_pytan.h"

#include <istream>
#include <string>
#include <vector>

namespace sprawdzanie {

// The lines of the five blocks the quiz asks.
inline constexpr long long liniiPytan = plikPytan::liczbaPytan * plikPytan::liniiWBloku;
// Lines after them that a block pushed down by extra lines may still reach.
inline constexpr long long liniiZapasu = plikPytan::liniiWBloku;
// Of those lines, and of the separator lines, only the start is kept: enough to tell their
// shape and to quote them.
inline constexpr std::size_t poczatekLiniiZapasu = 256;

struct WidokPliku {
    // Lines 1 to 35 (or fewer) as the quiz reads them, the line end dropped: the lines of the
    // questions whole, of each separator line its start.
    std::vector<std::string> linie;
    // The starts of lines 36 to 42, where the file has them.
    std::vector<std::string> zapas;
    // All the lines of the file.
    long long liczbaLinii = 0;
    // The first line from 43 on that holds more than white space; 0 when there is none.
    long long tekstPoZapasie = 0;

    // Line numer (counted from 1) of lines 1 to 42, or of its start; nullptr if the file has
    // no such line.
    const std::string *linia(long long numer) const;
    // Line i (0 to 5) of question numerPytania as the quiz stores it: empty where the file
    // has no such line.
    std::string pole(int numerPytania, int i) const;
};

// Reads the stream to its end. False when reading failed.
bool wczytajWidok(std::istream &plik, WidokPliku &widok);

} // namespace sprawdzanie

#endif
