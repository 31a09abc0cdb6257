// The Polish words of quiz-check: each finding as one line, its hint made from its edits, and
// the five questions as the quiz will ask them.
#ifndef KOMUNIKATY_H
#define KOMUNIKATY_H

#include "edycje.h"
#include "odczyt.h"
#include "ustalenia.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quizCheck {

// The text of a finding, its hint included: what follows "błąd: " or "ostrzeżenie: ".
std::string tekst(const Ustalenie &ustalenie);

// The finding as editors read it: "FILE:LINE: błąd: TEXT" or "FILE:LINE: ostrzeżenie: TEXT".
std::string wiersz(const std::string &nazwaPliku, const Ustalenie &ustalenie);

// The edits in words: "wstaw pustą linię przed linią 14", "połącz linie 9 i 10", …
std::string wskazowka(const std::vector<Edycja> &edycje);

// A mend made, in words: "wstawiono pustą linię przed linią 14".
std::string wykonana(const Poprawka &poprawka);

// The mend made as its line: "FILE:LINE: poprawiono: TEXT".
std::string wiersz(const std::string &nazwaPliku, const Poprawka &poprawka);

// The five questions as the quiz will ask them: number, line range, question, the four
// answer lines and the correct answer.
void wypiszPytania(std::ostream &wyjscie, const std::string &nazwaPliku, const WidokPliku &widok);

// Text as it may stand inside a one-line message: in Polish quotes, control characters,
// characters that do not show and bytes that are not UTF-8 written as escapes, long text cut
// short (where a character begins) with "…".
std::string cytat(std::string_view tekst);

// Text from outside (a file name, an argument) as it may stand in a message: a control
// character in it shown as a placeholder, never given to the terminal (a line feed in a file
// name would make a second message line of its own).
std::string bezpiecznie(std::string_view tekst);

// The forms of "linia" after a number, as in "o jedną linię", "o 2 linie", "o 5 linii".
std::string linie(long long ile);

} // namespace quizCheck

#endif
