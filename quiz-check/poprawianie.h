// quiz-check --popraw: the mends that need no judgement, chosen from the findings and made only
// where the result is safe: every line of text that the quiz showed (or would show once the
// questions are in place) is still shown, as a question or an answer; no line of text lands in
// a line the quiz skips, or past the fifth question; no question that scored scores worse;
// never a line with text deleted, joined or rewritten, never a letter guessed. What needs a
// person is left as it is, and reported as a plain check reports it.
#ifndef POPRAWIANIE_H
#define POPRAWIANIE_H

#include "odczyt.h"
#include "ustalenia.h"

#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace quizCheck {

// The bytes of a file from its start, each time it is asked: a file is read as many times
// as choosing its mends takes, with flat memory, however large it is.
using Zrodlo = std::function<std::streambuf &()>;

struct Plan {
    std::vector<Edycja> edycje;     // the edit of the whole file first, if any, then the lines'
    std::string koniec = "\n";      // the line end of a line inserted
    std::vector<Poprawka> poprawki; // what is done, in the order of the lines; none: nothing
    WidokPliku widokPo;             // the file as it will be once mended
};

// The mends of the file that `zrodlo` gives, whose view (as read once) is `widok`. Throws what
// the source throws when a reading fails.
Plan zaplanuj(const Zrodlo &zrodlo, const WidokPliku &widok);

// The text of `zrodlo`'s bytes (read from their start) with the plan's edits made, as it is
// read: the mended file.
std::unique_ptr<std::streambuf> poprawiona(std::streambuf &zrodlo, const Plan &plan);

// Whether the edits, made on the file whose view is `przed`, give a file (with the view `po`)
// that loses nothing, as the top of this header says.
bool bezpieczne(const WidokPliku &przed, const std::vector<Edycja> &edycje, const WidokPliku &po);

} // namespace quizCheck

#endif
