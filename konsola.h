// The console the programs talk to: what a system needs before the first text, the window
// that must not close unread, and whether the output got to its place.
#ifndef KONSOLA_H
#define KONSOLA_H

#include <cstddef>
#include <string>

namespace konsola {

// Prepares the console before anything is written (see przygotujSystem). nazwaProgramu
// begins the program's own lines on standard error.
void przygotuj(const char *nazwaProgramu);

// The status to end with: `status` when everything written to standard output got there;
// otherwise statusBledu, after one line on standard error that says so.
int statusKonca(int status, int statusBledu);

// The choice behind oknoTylkoDlaProgramu: alone on the console, and talking to it both ways
// (with input or output redirected, the window is not the user's only view).
bool samNaKonsoli(unsigned long procesyNaKonsoli, bool wejscieZKonsoli, bool wyjscieNaKonsole);

// UTF-16 that comes in pieces, as a console gives what is typed or pasted (a read at a time of
// at most so many units), turned into UTF-8 piece by piece: a surrogate pair cut between two
// pieces is joined, a surrogate without its pair is U+FFFD.
class Utf16WKawalkach {
public:
    std::string dodaj(const char16_t *jednostki, std::size_t ile);
    // What is held back at the end of the input.
    std::string koniec();

private:
    char16_t wysoki = 0; // a high surrogate at the end of the last piece
};

// Each system's own part: konsola_windows.cpp, or konsola_posix.cpp for the rest.

// On Windows: UTF-8 and ANSI colours in the console (its colours put back when the process
// ends, its code page never changed). Elsewhere terminals need nothing.
void przygotujSystem();

// Whether the program is alone on a console window opened just for it (a double-click on
// Windows), which closes when the process ends. Never elsewhere.
bool oknoTylkoDlaProgramu();

// Waits until the user presses ENTER on the console, whatever was typed before.
void czekajNaEnter();

// Whether standard output is a terminal (on Windows, a console), where a person reads it.
bool naTerminalu();

// Whether standard input is a terminal (on Windows, a console), where a person types.
bool zTerminala();

// Whether messages on standard output are to be coloured: it is a terminal, and the user has not
// asked for no colours (NO_COLOR set, and not empty; TERM=dumb).
bool kolory();

#ifdef _WIN32
// Text of the wide (UTF-16) API, such as the command line, as UTF-8.
std::string utf8(const wchar_t *tekst);
#endif

} // namespace konsola

#endif
