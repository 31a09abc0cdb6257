// A console quiz: five multiple-choice questions from quiz.txt in the working directory,
// one point for each right answer, the total at the end.
#include "pytania.h"

#include <array>
#include <iostream>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdlib>

namespace {

// A Windows console shows neither UTF-8 nor ANSI colours unless asked to. What is changed
// here is put back when the process ends, whichever way it ends.
HANDLE konsola = nullptr;
DWORD poprzedniTryb = 0;
UINT poprzedniaStronaWyjscia = 0;
UINT poprzedniaStronaWejscia = 0;

void przywrocKonsole() {
    if (poprzedniaStronaWyjscia != 0) {
        SetConsoleOutputCP(poprzedniaStronaWyjscia);
    }
    if (poprzedniaStronaWejscia != 0) {
        SetConsoleCP(poprzedniaStronaWejscia);
    }
    SetConsoleMode(konsola, poprzedniTryb);
}

// Ctrl+C and closing the window end the process without running atexit handlers.
BOOL WINAPI przyZamknieciu(DWORD /*zdarzenie*/) {
    przywrocKonsole();
    return FALSE; // the default handler ends the process
}

void przygotujKonsole() {
    konsola = GetStdHandle(STD_OUTPUT_HANDLE);
    if (konsola == nullptr || konsola == INVALID_HANDLE_VALUE ||
        GetConsoleMode(konsola, &poprzedniTryb) == 0) {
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
    SetConsoleMode(konsola,
                   poprzedniTryb | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    (void)std::atexit(przywrocKonsole);
    SetConsoleCtrlHandler(przyZamknieciu, TRUE);
}

} // namespace
#endif

int main() {
#ifdef _WIN32
    przygotujKonsole();
#endif
    constexpr int rozmiarTablicy = 5;
    std::array<SzablonPytania, rozmiarTablicy> pytanie;
    int sumaPunktow = 0;

    std::cout << "\n\033[1;36;40m======= QUIZ =======\033[0m" << std::endl;
    std::cout << "\033[1;30;40mUdziel odpowiedzi: A / B / C / D\033[0m" << std::endl;

    for (int licznik = 0; licznik < rozmiarTablicy; ++licznik) {
        SzablonPytania &biezace = pytanie[static_cast<std::size_t>(licznik)];
        biezace.numerPytania = licznik + 1;
        biezace.wczytajPytaniazPliku();
        biezace.wyswietlPytanie();
        biezace.sprawdzOdpowiedz();
        sumaPunktow += biezace.zdobytyPunkt;
    }

    std::cout << "\nZdobyta ilość punktów: \033[1;32;40m" << sumaPunktow << "\033[0m." << std::endl;
    std::cout << "\nNaciśnij ENTER, aby zakończyć..." << std::endl;

    // The first character is normally the line feed left behind by the last answer; the
    // second read waits for ENTER.
    std::cin.ignore();
    std::cin.get();
    return 0;
}
