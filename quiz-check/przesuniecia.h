// The shift search: lines the file up with the five blocks the quiz expects, by what each
// line looks like, to explain broken questions by lines missing, lines too many and lines
// wrapped onto the next one. It only explains: which questions are broken is the literal
// reading's to say.
#ifndef PRZESUNIECIA_H
#define PRZESUNIECIA_H

#include "ksztalty.h"
#include "odczyt.h"

#include <array>
#include <vector>

namespace quizCheck {

using plikPytan::liczbaRol;
using plikPytan::liniaRoli;
using plikPytan::literaRoli;
using plikPytan::pytanieRoli;
using plikPytan::Rola;
using plikPytan::rola;

// A slip: lines missing, lines too many, or one line of the question wrapped onto the next.
struct Przesuniecie {
    enum Rodzaj { Brak, Nadmiar, Zawiniecie } rodzaj = Brak;
    // Brak: the first role missing; Nadmiar: the role after the lines too many; Zawiniecie:
    // the role that its two lines play.
    int pozycja = 0;
    // Brak: the line before which the missing lines belong; Nadmiar: the first line too
    // many; Zawiniecie: the first of its two lines.
    long long linia = 0;
    long long ile = 0;     // lines missing, too many, or 1 for a wrapped line
    std::vector<int> role; // Brak: the roles missing
    // The slips between two lines in their places make a group: only together do they put
    // the questions after them back in place.
    int grupa = 0;

    // How many lines further down everything after the slip stands.
    long long przesuniecie() const {
        return rodzaj == Brak ? -ile : ile;
    }
};

// How the file's lines line up with the roles.
struct Uklad {
    std::array<long long, liczbaRol> linia{}; // the line that plays each role, 0: none
    std::array<bool, liczbaRol> zawinieta{};  // the role is played by two lines
    std::vector<Przesuniecie> przesuniecia;   // in the order of the file
    // By question number: the slips that put the question's lines out of their places.
    std::array<std::vector<int>, plikPytan::liczbaPytan + 1> sprawcy;
    long long ostatniaLinia = 0; // the last line that plays a role
    bool etykiety = false;       // the answers are labelled ("A) …")

    // The line that plays line i (0 to 6) of question n's block; 0: none.
    long long liniaPola(int n, int i) const {
        return linia[static_cast<std::size_t>((n - 1) * plikPytan::liniiWBloku + i)];
    }
};

// Lines the file up with the roles, by the shapes of the lines kept of it (`ksztalty[l - 1]`
// is that of line l).
Uklad uloz(const WidokPliku &widok, const std::vector<Ksztalt> &ksztalty);

} // namespace quizCheck

#endif
