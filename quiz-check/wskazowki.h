// The words of hints and of mends made: what an author is asked to do, made from the edits of a
// finding's mend, and the lines "poprawiono: …" of --popraw.
#ifndef WSKAZOWKI_H
#define WSKAZOWKI_H

#include "naprawa.h"

#include <string>
#include <vector>

namespace quizCheck {

// The mend in words: "wstaw pustą linię przed linią 14", "połącz linie 9 i 10",
// "przenieś literę C z linii 9 do linii 13", "jeśli chodzi o C, zostaw w linii 13 samą
// literę C", …; empty for a mend without edits.
std::string wskazowka(const Naprawa &naprawa);

// A mend made, in words: "wstawiono pustą linię przed linią 14", "przekodowano plik z UTF-16
// na UTF-8".
std::string wykonana(const Poprawka &poprawka);
std::string wykonana(const Przekodowanie &przekodowanie);

// The mend made as its line: "FILE:LINE: poprawiono: TEXT" (line 1 for the whole file).
std::string wierszPoprawki(const std::string &nazwaPliku, const Poprawka &poprawka);
std::string wierszPoprawki(const std::string &nazwaPliku, const Przekodowanie &przekodowanie);

// The advice for a file that is not five blocks of seven lines.
extern const char *const wskazowkaBloku;

} // namespace quizCheck

#endif
