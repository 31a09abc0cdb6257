// What quiz-check finds in a question file: its messages, and the five questions as the quiz
// will ask them.
#ifndef SPRAWDZANIE_H
#define SPRAWDZANIE_H

#include "widok.h"

#include <ostream>
#include <string>
#include <vector>

namespace sprawdzanie {

struct Komunikat {
    long long linia; // counted from 1
    bool blad;       // an error; otherwise a warning
    std::string tekst;
};

// Every error and warning for the file, in the order of their lines.
std::vector<Komunikat> sprawdz(const WidokPliku &widok);

// The message as editors read it: "FILE:LINE: błąd: TEXT" or "FILE:LINE: ostrzeżenie: TEXT".
std::string wiersz(const std::string &nazwaPliku, const Komunikat &komunikat);

// The five questions as the quiz will ask them: number, line range, question, the four
// answer lines and the correct answer.
void wypiszPytania(std::ostream &wyjscie, const std::string &nazwaPliku, const WidokPliku &widok);

// Text as it may stand inside a one-line message: in Polish quotes, control characters and
// bytes that are not UTF-8 written as escapes, long text cut short.
std::string cytat(const std::string &tekst);

} // namespace sprawdzanie

#endif
