// quiz-check --popraw: the mends that need no judgement, made on the file's text. Lines that
// are empty inserted or deleted where the shift search says so, a byte-order mark dropped,
// Windows-1250 and UTF-16 written anew as UTF-8, a correct answer decorated around its letter
// left as the bare letter. Never a line with text deleted, joined or rewritten, never a letter
// picked: what needs a person is left as it is.
#ifndef POPRAWIANIE_H
#define POPRAWIANIE_H

#include <string>
#include <string_view>
#include <vector>

namespace sprawdzanie {

// An edit made: the line of the file as it was, and the edit in words.
struct Poprawka {
    long long linia;
    std::string opis;
};

struct Poprawiony {
    std::string tresc;              // the mended text
    std::vector<Poprawka> poprawki; // in the order of the lines; none: nothing to mend
};

Poprawiony popraw(std::string_view tresc);

// Whether quiz-check, in a console window opened just for it, asks to mend the file it has
// checked: only there (a double-click), not with --popraw given, not for standard input, and
// only when the file has errors and there is something to mend.
bool pytacOPoprawe(bool oknoTylkoDlaProgramu, bool trybPoprawy, bool standardoweWejscie,
                   bool saBledy, bool daSiePoprawic);

// Whether the answer to "Poprawić plik …? [t/N]" is yes: "t" or "T", blanks around it aside.
bool zgoda(std::string_view odpowiedz);

} // namespace sprawdzanie

#endif
