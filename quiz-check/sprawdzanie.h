// What quiz-check finds in a question file: errors where the quiz will show a broken question,
// each explained by the shift search where it can, and warnings for what works but is
// probably a slip.
#ifndef SPRAWDZANIE_H
#define SPRAWDZANIE_H

#include "odczyt.h"
#include "ustalenia.h"

#include <vector>

namespace sprawdzanie {

// Every error and warning for the file, in the order of their lines.
std::vector<Ustalenie> sprawdz(const WidokPliku &widok);

} // namespace sprawdzanie

#endif
