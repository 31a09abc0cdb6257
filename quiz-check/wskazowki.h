// The words of hints and of mends made: what an author is asked to do, made from the edits of a
// finding's mend, and the lines "poprawiono: …" of --popraw.
#ifndef WSKAZOWKI_H
#define WSKAZOWKI_H

#include "naprawa.h"
#include "odczyt.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quizCheck {

// The mend in words: "wstaw pustą linię przed linią 14 („Która rzeka…”)", "połącz linię 9
// („Stolica”) z następną", "przenieś literę C z linii 9 za „D) Poznań”", "jeśli to C, wpisz w
// linię 13 samo C", …; empty for a mend without edits. Each line it inserts before, deletes or
// joins is told by its text too (of the file `widok`, quoted within `dlugoscCytatu`
// characters), so that it is found after the hints above it moved it. Lines the author must
// write are "brakujące linie", or `zaimek` ("ją", "je") where the message has named them.
// `krotko` leaves out what a line can be found without: "dopisz linię przed „B”".
std::string wskazowka(const Naprawa &naprawa, const WidokPliku &widok,
                      std::size_t dlugoscCytatu = 40, const std::string &zaimek = {},
                      bool krotko = false);

// When a mend is told: made, or (a dry run) to be made.
enum class Czas { Zrobiona, DoZrobienia };

// A mend in words: made, "wstawiono pustą linię przed linią 14", "zapisano plik w UTF-8 (był
// zapisany jako Unicode, UTF-16)"; to be made, "wstawi pustą linię przed linią 14".
std::string wykonana(const Poprawka &poprawka, Czas czas = Czas::Zrobiona);
std::string wykonana(const Przekodowanie &przekodowanie, Czas czas = Czas::Zrobiona);

// The mend as its line: "FILE:LINE: poprawiono: TEXT", or "FILE:LINE: poprawi: TEXT" (line 1 for
// the whole file).
std::string wierszPoprawki(const std::string &nazwaPliku, const Poprawka &poprawka,
                           Czas czas = Czas::Zrobiona);
// "quiz.txt:19: pominięto wyjaśnienia: linia 19": lines a conversion leaves out.
std::string wierszPominietych(const std::string &nazwaPliku, const Pominiete &pominiete, Czas czas);
std::string wierszPoprawki(const std::string &nazwaPliku, const Przekodowanie &przekodowanie,
                           Czas czas = Czas::Zrobiona);

// Empty lines `od` to `doLinii` deleted, as one line: "FILE:15: poprawiono: usunięto 900 pustych
// linii (15–914)".
std::string wierszUsunietychPustych(const std::string &nazwaPliku, long long od, long long doLinii,
                                    Czas czas = Czas::Zrobiona);

// The advice for a file that is not five blocks of seven lines.
extern const char *const wskazowkaBloku;

} // namespace quizCheck

#endif
