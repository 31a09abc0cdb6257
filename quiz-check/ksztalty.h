// What a line of a question file looks like: empty, an answer with its label, a single letter,
// a header, a comment, a decoration, or plain text. The shape tells which place of a block the
// line was written for, whatever place the quiz reads it in.
#ifndef KSZTALTY_H
#define KSZTALTY_H

#include <string_view>

namespace quizCheck {

enum class RodzajLinii {
    Pusta,     // nothing, or only blanks and characters that do not show
    Ozdobna,   // a decoration such as "---", "***", "= = ="
    Etykieta,  // an answer with its label: "A) Kraków", "b. 4", "(C) x", "[D] y", "A – z"
    Litera,    // a single letter, bare or decorated: "B", "b", "B)", "(B)", " B."
    Naglowek,  // a header before a block: "Pytanie 1:", "1.", "Zadanie 3"
    Komentarz, // "# …", "// …"
    Tekst,     // anything else
};

struct Ksztalt {
    RodzajLinii rodzaj = RodzajLinii::Tekst;
    // Etykieta: its letter, 'A' to 'D'. Litera: the Latin letter, upper-cased, that the line
    // holds or that its one character looks like (a Cyrillic "В" looks like 'B').
    char litera = 0;
    bool samaLitera = false; // Litera: a Latin letter with nothing around it but blanks
    bool podobna = false;    // Litera: a character that only looks like a Latin letter
    bool zMalej = false;     // Tekst: begins with a small letter, as a line carried over does
    bool zakonczona = false; // ends with ".", "?", "!" or ":"
    bool krotka = false;     // Tekst: at most 5 bytes without its blanks, as "AB" or "A, B"
    bool pytajaca = false;   // ends with "?" or ":", as a question does
    bool kilkaSlow = false;  // Tekst: at most three words, as a part of a wrapped line
    bool urwana = false;     // Tekst: ends in a word no sentence ends in ("przez", "i")

    // A letter of an answer, A to D, itself and not a look-alike.
    bool literaOdpowiedzi() const {
        return rodzaj == RodzajLinii::Litera && !podobna && litera >= 'A' && litera <= 'D';
    }
};

Ksztalt ksztaltLinii(std::string_view linia);

// The line without blanks, nor characters that do not show, at either end.
std::string_view bezOdstepow(std::string_view linia);

// Whether the line shows nothing: blanks and characters that do not show at most.
bool pustaLinia(std::string_view linia);

// Whether one character (its bytes) may stand in a decoration such as "---" or "* * *".
bool znakOzdobny(std::string_view znak);

// The letter that words before it name: "Odp: B", "Odpowiedź - b", "Poprawna: (C)",
// "**Odpowiedź prawidłowa: B**" give 'A' to 'D'; 0 for any other text. `slow`: the words of
// that kind already read (a second one is looked for after the first).
char literaZOpisem(std::string_view tekst, int slow = 0);

// The text of an answer line after its label ("A) Kraków" gives "Kraków"); the line as it is
// when it has none.
std::string_view trescOdpowiedzi(std::string_view linia);

} // namespace quizCheck

#endif
