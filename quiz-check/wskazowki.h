// The words of hints and of mends made: what an author is asked to do, made from the edits of a
// finding's mend, and the lines "poprawiono: …" of --popraw.
#ifndef WSKAZOWKI_H
#define WSKAZOWKI_H

#include "edycje.h"
#include "ustalenia.h"

#include <string>
#include <vector>

namespace quizCheck {

// The edits in words: "wstaw pustą linię przed linią 14", "połącz linie 9 i 10",
// "przenieś literę C z linii 9 do linii 13", …
std::string wskazowka(const std::vector<Edycja> &edycje);

// A mend made, in words: "wstawiono pustą linię przed linią 14".
std::string wykonana(const Poprawka &poprawka);

// The mend made as its line: "FILE:LINE: poprawiono: TEXT".
std::string wiersz(const std::string &nazwaPliku, const Poprawka &poprawka);

// The advice for a file that is not five blocks of seven lines.
extern const char *const wskazowkaBloku;

} // namespace quizCheck

#endif
