// quiz-check's command line: its options and the files it names.
#ifndef OPCJE_H
#define OPCJE_H

#include <string>
#include <vector>

namespace quizCheck {

struct Opcje {
    enum Co { Sprawdz, Pomoc, Wersja, Blad } co = Sprawdz;
    bool lista = false;   // -l, --lista
    bool popraw = false;  // --popraw
    bool naProbe = false; // --na-probe: what --popraw would do, written nowhere
    bool roznica = false; // --diff: the same as a unified diff
    bool cicho = false;   // -q, --cicho: errors only, no warnings
    // --color=auto|always|never: on a terminal only (and without NO_COLOR), always, never.
    enum class Kolory { Auto, Zawsze, Nigdy } kolory = Kolory::Auto;
    bool json = false; // --format=json: a JSON object a line for each finding, for programs
    std::vector<std::string> pliki; // quiz.txt when none is named; "-" is standard input
    std::string blad;               // Blad: what is wrong, in Polish
};

// The long options, each also taken by any start of its name that fits it alone (--li for
// --lista), but for --popraw, which changes the file: only its whole name asks for it.
// --pomoc is --help in Polish, and -h is both.
Opcje czytajOpcje(const std::vector<std::string> &argumenty);

extern const char *const pomoc;
extern const char *const wersja;

} // namespace quizCheck

#endif
