// Edits that a hint asks for, as data: the words of the hint are made from them, and
// quiz-check --popraw makes the safe ones.
#ifndef EDYCJE_H
#define EDYCJE_H

#include <string>
#include <string_view>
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

// A line of a file with its own line end, as the quiz reads it: the carriage return before a
// line feed belongs to the end.
struct LiniaPliku {
    std::string tekst;
    std::string koniec; // "\n", "\r\n", or for a last line "" or "\r"
    long long zrodlo;   // its number in the file as it was first read; 0 for a line inserted
};

std::vector<LiniaPliku> podzielNaLinie(std::string_view tresc);
std::string zlacz(const std::vector<LiniaPliku> &linie);

// The line end most of the file's lines have ("\n" when none has one): the end of a line
// inserted.
std::string typowyKoniec(const std::vector<LiniaPliku> &linie);

// Makes the edits on the lines of a file, each line keeping its end. Two joined lines become
// one, with one space between the end of the first and the start of the second. A line
// inserted gets the end `koniec`; one inserted after a last line that has no end gives that
// line the end instead, so that the file still ends as it did.
std::vector<LiniaPliku> zastosuj(const std::vector<LiniaPliku> &linie, std::vector<Edycja> edycje,
                                 const std::string &koniec);

// The same on lines without their ends.
std::vector<std::string> zastosuj(const std::vector<std::string> &linie,
                                  std::vector<Edycja> edycje);

} // namespace sprawdzanie

#endif
