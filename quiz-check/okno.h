// quiz-check in a console window opened just for it (a double-click on Windows): the window
// would close with its messages unread, so it says when a file is sound, offers to make the
// sure mends of a file with errors, and waits for ENTER before it closes.
#ifndef OKNO_H
#define OKNO_H

#include "poprawianie.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quizCheck {

// Whether quiz-check, in a console window opened just for it, asks to mend the file it has
// checked: only there (a double-click), not with --popraw given, not for standard input, and
// only when there is something that needs no judgement to mend (of an error or of a warning,
// as a byte-order mark or a file saved as Windows-1250).
bool pytacOPoprawe(bool oknoTylkoDlaProgramu, bool trybPoprawy, bool standardoweWejscie,
                   bool daSiePoprawic);

// An answer to "Poprawić plik …? [t/N]": "t" and "tak" mean yes, "n", "nie" and nothing at all
// (ENTER) mean no, in any case and with blanks around them; anything else is no answer.
enum class Odpowiedz { Tak, Nie, Niejasna };
Odpowiedz odpowiedz(std::string_view tekst);

// Asks whether to mend file `nazwa` until the answer is yes or no; no when input ends.
bool zapytajOPoprawe(std::istream &wejscie, std::ostream &wyjscie, const std::string &nazwa);

// quiz-check --popraw on a terminal asks about each mend that needs a judgement, one at a
// time, as git add -p does: "pytanie 1 (linia 6): „B - Wisła” → B? [t/N/q]"; "t" (tak) makes
// it, "n" (nie) or ENTER leaves it, "q" leaves it and every one after it, as does the end of
// input. The questions' edits agreed to.
std::vector<Edycja> zapytajOZmiany(std::istream &wejscie, std::ostream &wyjscie,
                                   const std::vector<DoZapytania> &pytania);

} // namespace quizCheck

#endif
