// What quiz-check finds in a question file: errors where the quiz will show a broken question,
// each explained by the shift search where it can, and warnings for what works but is
// probably a slip.
#ifndef SPRAWDZANIE_H
#define SPRAWDZANIE_H

#include "odczyt.h"
#include "przesuniecia.h"
#include "ustalenia.h"

#include <array>
#include <vector>

namespace quizCheck {

// What quiz-check makes of a file: the verdict of each question as the quiz reads it, how the
// shift search lines its lines up with the questions, and the findings.
struct Analiza {
    Werdykty werdykty{}; // by question number
    Uklad uklad;
    std::vector<Ustalenie> ustalenia; // every error and warning, in the order of their lines
};

Analiza analizuj(const WidokPliku &widok);

// Every error and warning for the file, in the order of their lines.
std::vector<Ustalenie> sprawdz(const WidokPliku &widok);

} // namespace quizCheck

#endif
