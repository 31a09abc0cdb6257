// Edits that a hint asks for, as data: the words of the hint are made from them, and
// quiz-check --popraw makes the safe ones.
#ifndef EDYCJE_H
#define EDYCJE_H

#include <string>
#include <vector>

namespace sprawdzanie {

struct Edycja {
    enum Rodzaj {
        WstawPusta, // insert an empty line before line `linia`
        Usun,       // delete line `linia`
        Polacz,     // join line `linia` with the next one
        Zamien,     // replace line `linia` with `tekst`
    } rodzaj;
    long long linia; // in the file as it is, before any edit
    // Usun: the start of the line, as the hint quotes it (empty for a line that shows
    // nothing); Zamien: the new text.
    std::string tekst;
    // WstawPusta: the line is for the author to write (a missing answer), not to stay empty.
    bool doUzupelnienia = false;

    bool operator==(const Edycja &inna) const {
        return rodzaj == inna.rodzaj && linia == inna.linia && tekst == inna.tekst &&
               doUzupelnienia == inna.doUzupelnienia;
    }
};

// Makes the edits on the lines of a file (line ends dropped). Two joined lines become one,
// with one space between the end of the first and the start of the second.
std::vector<std::string> zastosuj(const std::vector<std::string> &linie,
                                  std::vector<Edycja> edycje);

} // namespace sprawdzanie

#endif
