// A finding's mend, as ruff has an Edit, a Fix and its Applicability: the edits of a hint, how
// sure they are (told by the edits themselves), and the one rule of which mends apply by
// themselves, with no person asked: the rule that quiz-check --popraw and the window's question
// (through the plan of poprawianie.h) and the words of hints all go by.
#ifndef NAPRAWA_H
#define NAPRAWA_H

#include "edycje.h"
#include "odczyt.h"

#include <optional>
#include <string>
#include <vector>

namespace quizCheck {

// How sure a mend is, from the surest.
enum class Pewnosc {
    Pewna,     // needs no judgement: it applies by itself
    Zgadywana, // a guess (a letter, a line of text to go, lines to join): a person confirms it
    Slowa,     // words only: the author has to write something, or to choose
};

// How sure an edit is, of itself.
Pewnosc pewnosc(const Edycja &edycja);

// A finding's mend: the edits of its hint, or the file written anew as UTF-8.
struct Naprawa {
    std::vector<Edycja> edycje;
    std::optional<Przekodowanie> przekodowanie;
    std::vector<int> naprawia; // the broken questions that the edits alone mend

    bool pusta() const {
        return edycje.empty() && !przekodowanie;
    }

    // How sure the mend is: that of its least sure edit; words only where it has none.
    Pewnosc pewnosc() const;
};

// Whether an edit of the file whose view is `widok` applies by itself: it needs no judgement,
// whatever finding asked for it. A line is only inserted empty, never joined, and a line with
// text is not deleted (the edit's own quote says whether the line shows anything); a
// correct-answer line becomes only the letter it already holds.
bool stosujeSie(const Edycja &edycja, const WidokPliku &widok);

// Whether the mend applies by itself: each of its edits does (a file written anew as UTF-8
// does too, where its bytes turn out to be of that encoding all through).
bool stosujeSie(const Naprawa &naprawa, const WidokPliku &widok);

// A line edit made, for its line "poprawiono: …": the edit, at its line of the file as it was,
// and the start of what stood there.
struct Poprawka {
    Edycja edycja;
    std::string bylo;
};

} // namespace quizCheck

#endif
