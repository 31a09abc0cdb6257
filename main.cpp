// A console quiz: five multiple-choice questions from quiz.txt in the working directory,
// one point for each right answer, the total at the end.
#include "konsola.h"
#include "pytania.h"

#include <array>
#include <cstdlib>
#include <iostream>

int main() {
    konsola::przygotuj("quiz");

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
    // In a window of its own, input that ended early (Ctrl+Z) ends the answers, not the
    // window: the score stays on screen until ENTER is pressed.
    if (!std::cin && konsola::oknoTylkoDlaProgramu()) {
        konsola::czekajNaEnter();
    }
    // A dialogue that could not be written is a failed run.
    return konsola::statusKonca(0, EXIT_FAILURE);
}
