// What quiz-check writes of a file: the five questions first (with -l), then each finding in
// one line, and before them, when the file was mended, each mend made.
#ifndef RAPORT_H
#define RAPORT_H

#include "odczyt.h"
#include "ustalenia.h"

#include <ostream>
#include <string>
#include <vector>

namespace quizCheck {

// The findings of the file whose view is `widok`, on `wyjscie`; true when there are errors.
// `komunikaty`, if given, counts the lines of findings written.
bool wypiszUstalenia(std::ostream &wyjscie, const std::string &nazwa, const WidokPliku &widok,
                     bool lista, std::size_t *komunikaty = nullptr);

// The mends made, a line each.
void wypiszPoprawki(std::ostream &wyjscie, const std::string &nazwa,
                    const std::vector<Poprawka> &poprawki);

} // namespace quizCheck

#endif
