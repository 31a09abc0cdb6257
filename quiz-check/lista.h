// quiz-check -l: the five questions of a file as the quiz will ask them.
#ifndef LISTA_H
#define LISTA_H

#include "odczyt.h"

#include <ostream>
#include <string>

namespace quizCheck {

// The five questions as the quiz will ask them: number, line range, question, the four
// answer lines (each as the quiz shows it) and the correct answer.
void wypiszPytania(std::ostream &wyjscie, const std::string &nazwaPliku, const WidokPliku &widok);

} // namespace quizCheck

#endif
