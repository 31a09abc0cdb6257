// quiz-check --popraw: the mends that apply by themselves (naprawa.h), chosen from the findings
// and made only where the result is safe: every line of text that the quiz showed (or would
// show once the questions are in place) is still shown, as a question or an answer; no line of
// text lands in a line the quiz skips, or past the fifth question; no question that scored
// scores worse. What needs a person is left as it is, and reported as a plain check reports it.
#ifndef POPRAWIANIE_H
#define POPRAWIANIE_H

#include "naprawa.h"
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
    // The whole file written anew first, one decoding after another (a mark dropped may show
    // Windows-1250 behind it); then the lines' edits, in the numbering of the text so decoded.
    std::vector<Przekodowanie> przekodowania;
    std::vector<Edycja> edycje;
    std::string koniec = "\n";      // the line end of a line inserted
    std::vector<Poprawka> poprawki; // the line edits, in the order of their lines
    WidokPliku widokPo;             // the file as it will be once mended

    // Whether there is nothing to mend.
    bool pusty() const {
        return przekodowania.empty() && edycje.empty();
    }
};

// The mends of the file that `zrodlo` gives, whose view (as read once) is `widok`: those that
// apply by themselves, and those of `zgody`, edits a person agreed to (in the numbering of the
// file as first decoded). Throws what the source throws when a reading fails.
Plan zaplanuj(const Zrodlo &zrodlo, const WidokPliku &widok, const std::vector<Edycja> &zgody = {});

// A mend that needs one judgement a teacher makes in a second (which letter a correct-answer
// line means), to be asked: the question, and its edit in the numbering of the file as first
// decoded.
struct DoZapytania {
    std::string pytanie; // "pytanie 1 (linia 6): „B - Wisła” → B?"
    Edycja edycja;
};

// What is left to ask once the mends of `plan` are made.
std::vector<DoZapytania> doZapytania(const Plan &plan);

// The text of `zrodlo`'s bytes (read from their start) with the plan's edits made, as it is
// read: the mended file.
std::unique_ptr<std::streambuf> poprawiona(std::streambuf &zrodlo, const Plan &plan);

// The findings of the file whose view is `widok`, with those that its mends would bring to
// light: a wrong correct-answer line in a part that an earlier slip puts out of place, told at
// the line where it stands now, so that the first run tells every slip. Where the file cannot
// be read again (a pipe), the findings of the view alone.
std::vector<Ustalenie> sprawdzWszystko(const Zrodlo &zrodlo, const WidokPliku &widok);

// Whether the edits, made on the file whose view is `przed`, give a file (with the view `po`)
// that loses nothing, as the top of this header says. Whether the edits apply by themselves is
// naprawa.h's to say.
bool bezpieczne(const WidokPliku &przed, const std::vector<Edycja> &edycje, const WidokPliku &po);

} // namespace quizCheck

#endif
