// What quiz-check finds in a question file: errors where the quiz will show a broken question,
// each explained by the shift search where it can, and warnings for what works but is
// probably a slip.
#ifndef SPRAWDZANIE_H
#define SPRAWDZANIE_H

#include "ksztalty.h"
#include "odczyt.h"
#include "przesuniecia.h"
#include "ustalenia.h"

#include <array>
#include <vector>

namespace quizCheck {

// What quiz-check makes of a file: the verdict of each question as the quiz reads it, the
// shape of each line kept of it, how the shift search lines its lines up with the questions,
// and the findings. Each is worked out once, here, for every step that follows to read.
struct Analiza {
    Werdykty werdykty{};           // by question number
    std::vector<Ksztalt> ksztalty; // of the lines kept: ksztalty[l - 1] is line l's
    Uklad uklad;
    std::vector<Ustalenie> ustalenia; // every error and warning, in the order of their lines

    // The shape of line `linia`; that of an empty line for a line not kept.
    const Ksztalt &ksztalt(long long linia) const;
};

Analiza analizuj(const WidokPliku &widok);

// Every error and warning for the file, in the order of their lines.
std::vector<Ustalenie> sprawdz(const WidokPliku &widok);

} // namespace quizCheck

#endif
