// Fuzz target: quiz-check over arbitrary file bytes. Its view of the five questions must be
// what the quiz's loader stores; its findings must be well formed: one line each, at a line
// of the file (or just past its end); and each question that a hint claims to mend must be
// sound once the hint's edits are made.
#include "edycje.h"
#include "komunikaty.h"
#include "odczyt.h"
#include "plik_pytan.h"
#include "plik_roboczy.h"
#include "pytania.h"
#include "sprawdzanie.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar) {
    const std::string tresc(reinterpret_cast<const char *>(dane), rozmiar);
    std::istringstream strumien(tresc);
    quizCheck::WidokPliku widok;
    if (!quizCheck::wczytajWidok(strumien, widok)) {
        std::abort();
    }

    plikRoboczy::zapisz(tresc);
    for (int numer = 1; numer <= 5; ++numer) {
        SzablonPytania pytanie;
        pytanie.numerPytania = numer;
        pytanie.wczytajPytaniazPliku();
        const std::string pola[] = {pytanie.trescPytania, pytanie.odpowiedzA,
                                    pytanie.odpowiedzB,   pytanie.odpowiedzC,
                                    pytanie.odpowiedzD,   pytanie.odpowiedzPoprawna};
        for (int i = 0; i < 6; ++i) {
            if (widok.pole(numer, i) != pola[i]) {
                std::abort();
            }
        }
    }

    for (const quizCheck::Ustalenie &ustalenie : quizCheck::sprawdz(widok)) {
        const bool wPliku = ustalenie.linia >= 1 && ustalenie.linia <= widok.liczbaLinii + 1;
        const std::string tekst = quizCheck::tekst(ustalenie);
        if (!wPliku || tekst.empty() || tekst.find_first_of("\n\r") != std::string::npos) {
            std::abort();
        }
    }
    // The hints' claims, by the same literal reading of the file they mend.
    std::vector<std::string> linie;
    {
        std::istringstream plik(tresc);
        std::string linia;
        while (plikPytan::czytajLinie(plik, linia)) {
            linie.push_back(linia);
        }
    }
    for (const quizCheck::Ustalenie &ustalenie : quizCheck::sprawdz(widok)) {
        if (ustalenie.naprawa.naprawia.empty()) {
            continue;
        }
        std::string naprawiony;
        for (const std::string &linia : quizCheck::zastosuj(linie, ustalenie.naprawa.edycje)) {
            naprawiony += linia + "\n";
        }
        const quizCheck::WidokPliku widokNaprawionego = quizCheck::widokTekstu(naprawiony);
        for (const int n : ustalenie.naprawa.naprawia) {
            if (quizCheck::ocen(widokNaprawionego, n).zepsute()) {
                std::abort();
            }
        }
    }
    std::ostringstream lista;
    quizCheck::wypiszPytania(lista, "quiz.txt", widok);
    return 0;
}
