// The console the programs talk to: what a system needs before the first text, the window
// that must not close unread, and whether the output got to its place.
#ifndef KONSOLA_H
#define KONSOLA_H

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

// Each system's own part: konsola_windows.cpp, or konsola_posix.cpp for the rest.

// On Windows: UTF-8 and ANSI colours in the console, put back when the process ends. Elsewhere
// terminals need nothing.
void przygotujSystem();

// Whether the program is alone on a console window opened just for it (a double-click on
// Windows), which closes when the process ends. Never elsewhere.
bool oknoTylkoDlaProgramu();

// Waits until the user presses ENTER on the console, whatever was typed before.
void czekajNaEnter();

// Whether standard output is a terminal (on Windows, a console), where a person reads it.
bool naTerminalu();

#ifdef _WIN32
// Text of the wide (UTF-16) API, such as the command line, as UTF-8.
std::string utf8(const wchar_t *tekst);
#endif

} // namespace konsola

#endif
