// Reading a question file for quiz-check, the same for a plain check, for --popraw and for the
// window's question: opened once, its view read once as it streams by, and its bytes read again
// from the start as often as choosing and making its mends takes.
#ifndef CZYTANIE_H
#define CZYTANIE_H

#include "odczyt.h"
#include "pliki.h"
#include "poprawianie.h"

#include <memory>
#include <sstream>
#include <string>

namespace quizCheck {

struct Przeczytany {
    std::unique_ptr<PlikDoOdczytu> plik;
    WidokPliku widok;
    // Standard input to be mended: its bytes, kept to be read again.
    std::unique_ptr<std::stringbuf> wPamieci;
};

// Opens file `nazwa` ("-": standard input) and reads its view; to be mended, a file must be a
// regular one, and standard input is kept in memory. Throws BladPliku with the reason.
Przeczytany przeczytaj(const std::string &nazwa, bool doPoprawy);

// The file's bytes from the start, each time it is asked.
Zrodlo zrodlo(Przeczytany &przeczytany);

} // namespace quizCheck

#endif
