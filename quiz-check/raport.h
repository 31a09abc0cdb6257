// What quiz-check writes of a file: the five questions first (with -l), then each finding in
// one line, and before them, when the file was mended, each mend made.
#ifndef RAPORT_H
#define RAPORT_H

#include "odczyt.h"
#include "poprawianie.h"
#include "ustalenia.h"
#include "wskazowki.h"

#include <ostream>
#include <string>
#include <vector>

namespace quizCheck {

// How many errors and warnings a file has.
struct Wynik {
    long long bledy = 0;
    long long ostrzezenia = 0;
    long long przesuwajace = 0; // findings whose hints insert, delete or move lines
};

// The findings of the file whose view is `widok`, on `wyjscie`; with `kolory`, in a terminal's
// colours; with `tylkoBledy`, its errors only (all are counted).
Wynik wypiszUstalenia(std::ostream &wyjscie, const std::string &nazwa, const WidokPliku &widok,
                      bool lista, bool kolory = false, bool tylkoBledy = false);
// The same with the findings given (the view's and more).
Wynik wypiszUstalenia(std::ostream &wyjscie, const std::string &nazwa, const WidokPliku &widok,
                      const std::vector<Ustalenie> &ustalenia, bool lista, bool kolory,
                      bool tylkoBledy);

// The same for programs: a JSON object a line for each finding (JSON Lines), with the file,
// the line, "severity" ("error" or "warning"), "message", "hint" and "note" in Polish, and
// "edits", the edits of its mend (each with its "edit" and its "line"), and "popraw", whether
// quiz-check --popraw makes them by itself.
Wynik wypiszUstaleniaJson(std::ostream &wyjscie, const std::string &nazwa, const WidokPliku &widok,
                          bool tylkoBledy = false);
Wynik wypiszUstaleniaJson(std::ostream &wyjscie, const std::string &nazwa, const WidokPliku &widok,
                          const std::vector<Ustalenie> &ustalenia, bool tylkoBledy);

// The closing line of a file on a terminal: "quiz.txt: nie znaleziono błędów.", "quiz.txt: 2 błędy
// i 1 ostrzeżenie."; and where more than one hint inserts or deletes lines, one that says to
// follow them from the last (then no hint moves the lines another one names).
void wypiszPodsumowanie(std::ostream &wyjscie, const std::string &nazwa, const Wynik &wynik);

// The mends of a plan, made (or with `czas`, to be made), a line each: the whole file written
// anew first, then the lines.
void wypiszPoprawki(std::ostream &wyjscie, const std::string &nazwa, const Plan &plan,
                    Czas czas = Czas::Zrobiona);

} // namespace quizCheck

#endif
