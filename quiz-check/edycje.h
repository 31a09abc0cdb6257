// Edits of a question file, as data: a hint's words are made from them, and quiz-check
// --popraw makes the safe ones. One implementation applies them, to a stream as it is read,
// so that a file of any size is mended in one pass with flat memory.
#ifndef EDYCJE_H
#define EDYCJE_H

#include "kodowanie.h"

#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace quizCheck {

struct Edycja {
    enum Rodzaj {
        WstawPusta, // insert an empty line before line `linia`
        Wstaw,      // insert a line of `tekst` before line `linia`
        Usun,       // delete line `linia`
        Polacz,     // join line `linia` with the next one
        Zamien,     // replace the text of line `linia` with `tekst`, its line end kept
        UsunBom,    // drop the byte-order mark at the start of the file
        Przekoduj,  // write the file, saved in encoding `z`, anew as UTF-8
    } rodzaj;
    long long linia; // in the file as it is, before any edit; 1 for the whole file's edits
    // Usun: the start of the line, as the hint quotes it (empty for a line that shows
    // nothing); Zamien: the new text.
    std::string tekst;
    // WstawPusta: the line is for the author to write (a missing answer), not to stay empty.
    bool doUzupelnienia = false;
    Kodowanie z = Kodowanie::Utf8; // Przekoduj

    bool operator==(const Edycja &inna) const {
        return rodzaj == inna.rodzaj && linia == inna.linia && tekst == inna.tekst &&
               doUzupelnienia == inna.doUzupelnienia && z == inna.z;
    }

    // An edit of the whole file's bytes, not of its lines.
    bool calegoPliku() const {
        return rodzaj == UsunBom || rodzaj == Przekoduj;
    }
};

// Where the lines of a file stand once edits are made: line numbers of the text as it was
// (before the edits) and as it is after them, both counted from 1. A join joins a line with the
// next one, which the file has.
class Mapa {
public:
    explicit Mapa(std::vector<Edycja> wszystkie);

    // The line that line `stara` becomes; 0 when it is deleted (or joined to the line before).
    long long nowa(long long stara) const;

    // What stands in line `nowa` after the edits: the line it was (`stara`), or an empty line
    // inserted before line `stara`.
    struct Pochodzenie {
        long long stara;
        bool wstawiona;
    };
    Pochodzenie skad(long long nowa) const;

private:
    std::vector<Edycja> edycje; // the line edits, in the order of their lines
};

// A stream buffer that reads the text of `zrodlo` with the line edits made: lines inserted,
// deleted, replaced or joined, each line keeping its own line end. A line inserted gets the
// end `koniec`. Two joined lines become one, with one space between the end of the first and
// the start of the second; the second line's own edits are dropped. Edits of the whole file
// are not made here (see dekoder()).
std::unique_ptr<std::streambuf> zEdycjami(std::streambuf &zrodlo, std::vector<Edycja> edycje,
                                          std::string koniec);

// The same on text held in memory.
std::string zastosuj(std::string_view tresc, const std::vector<Edycja> &edycje,
                     const std::string &koniec);

// The same on lines without their ends, each ended by a line feed.
std::vector<std::string> zastosuj(const std::vector<std::string> &linie,
                                  const std::vector<Edycja> &edycje);

// The edits in the order of their lines; of one line's edits, insertions come first.
std::vector<Edycja> wKolejnosci(std::vector<Edycja> edycje);

} // namespace quizCheck

#endif
