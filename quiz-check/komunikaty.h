// The Polish words of quiz-check's findings. Each finding is a line a teacher reads at a glance
// (what is wrong, where, and what to do), and where there is more to say, a note after it in the
// same form (which questions come out garbled, where the quiz reads the correct answer), as a
// compiler adds a note to an error:
//   quiz.txt:14: błąd: pytanie 2: brakuje pustej linii po pytaniu; wskazówka: wstaw …
//   quiz.txt:14: uwaga: quiz pokaże pomieszane pytania 3–5 i za żadne nie przyzna punktu
// The first line holds at most 100 characters after "błąd: ", the note 120 after "uwaga: ",
// quoted text cut short to fit.
#ifndef KOMUNIKATY_H
#define KOMUNIKATY_H

#include "polszczyzna.h"
#include "ustalenia.h"
#include "wskazowki.h"

#include <string>

namespace quizCheck {

// The first line of a finding, its hint included: what follows "błąd: " or "ostrzeżenie: ".
// `widok` is the file it was found in, whose lines the hint quotes.
std::string tekst(const Ustalenie &ustalenie, const WidokPliku &widok);

// The note: the consequences; empty when there are none to tell.
std::string uwaga(const Ustalenie &ustalenie);

// The first line's two parts, whole (quotes at their longest): what is wrong, and the hint
// (empty where there is none). For programs that read findings, which show them their own way.
struct Czesci {
    std::string opis;
    std::string wskazowka;
};
Czesci czesciUstalenia(const Ustalenie &ustalenie, const WidokPliku &widok);

// The finding as editors read it: "FILE:LINE: błąd: TEXT" (or "ostrzeżenie: "), and after a line
// feed "FILE:LINE: uwaga: NOTE" where it has one. With `kolory`, as a terminal shows it:
// FILE:LINE in bold, "błąd" in red, "ostrzeżenie" in magenta, "uwaga" in cyan.
std::string wierszUstalenia(const std::string &nazwaPliku, const Ustalenie &ustalenie,
                            const WidokPliku &widok, bool kolory = false);

// What a file comes to, for a closing line on a terminal: "nie znaleziono błędów", "2 błędy i
// 1 ostrzeżenie", …
std::string podsumowanie(long long bledy, long long ostrzezenia);

} // namespace quizCheck

#endif
