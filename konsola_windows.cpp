// The Windows console shows neither UTF-8 nor ANSI colours unless asked to, and a window that
// Explorer opened for a double-clicked program closes the moment the program ends.
#include "konsola.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdlib>

namespace konsola {

namespace {

// What przygotujSystem changed, put back when the process ends, whichever way it ends.
HANDLE wyjscie = nullptr;
DWORD poprzedniTryb = 0;
UINT poprzedniaStronaWyjscia = 0;
UINT poprzedniaStronaWejscia = 0;

void przywroc() {
    if (poprzedniaStronaWyjscia != 0) {
        SetConsoleOutputCP(poprzedniaStronaWyjscia);
    }
    if (poprzedniaStronaWejscia != 0) {
        SetConsoleCP(poprzedniaStronaWejscia);
    }
    SetConsoleMode(wyjscie, poprzedniTryb);
}

// Ctrl+C and closing the window end the process without running atexit handlers.
BOOL WINAPI przyZamknieciu(DWORD /*zdarzenie*/) {
    przywroc();
    return FALSE; // the default handler ends the process
}

bool jestKonsola(DWORD ktory) {
    DWORD tryb = 0;
    const HANDLE uchwyt = GetStdHandle(ktory);
    return uchwyt != nullptr && uchwyt != INVALID_HANDLE_VALUE &&
           GetConsoleMode(uchwyt, &tryb) != 0;
}

} // namespace

void przygotujSystem() {
    wyjscie = GetStdHandle(STD_OUTPUT_HANDLE);
    if (wyjscie == nullptr || wyjscie == INVALID_HANDLE_VALUE ||
        GetConsoleMode(wyjscie, &poprzedniTryb) == 0) {
        return; // output is redirected: nothing to change
    }
    if (GetConsoleOutputCP() != CP_UTF8) {
        poprzedniaStronaWyjscia = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
    }
    if (GetConsoleCP() != CP_UTF8) {
        poprzedniaStronaWejscia = GetConsoleCP();
        SetConsoleCP(CP_UTF8);
    }
    SetConsoleMode(wyjscie,
                   poprzedniTryb | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    (void)std::atexit(przywroc);
    SetConsoleCtrlHandler(przyZamknieciu, TRUE);
}

bool oknoTylkoDlaProgramu() {
    // cmd.exe, PowerShell and Windows Terminal's shell share the console with the program.
    DWORD procesy[2] = {};
    const DWORD ile = GetConsoleProcessList(procesy, 2);
    return samNaKonsoli(ile, jestKonsola(STD_INPUT_HANDLE), jestKonsola(STD_OUTPUT_HANDLE));
}

void czekajNaEnter() {
    const HANDLE wejscie = GetStdHandle(STD_INPUT_HANDLE);
    // Keys typed ahead do not count: the wait is for an ENTER pressed after the message.
    FlushConsoleInputBuffer(wejscie);
    wchar_t znak = 0;
    DWORD przeczytane = 0;
    while (ReadConsoleW(wejscie, &znak, 1, &przeczytane, nullptr) != 0 && przeczytane == 1 &&
           znak != L'\r' && znak != L'\n') {
    }
}

} // namespace konsola
