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
    sprawdzanie::WidokPliku widok;
    if (!sprawdzanie::wczytajWidok(strumien, widok)) {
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

    for (const sprawdzanie::Ustalenie &ustalenie : sprawdzanie::sprawdz(widok)) {
        const bool wPliku = ustalenie.linia >= 1 && ustalenie.linia <= widok.liczbaLinii + 1;
        const std::string tekst = sprawdzanie::tekst(ustalenie);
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
    for (const sprawdzanie::Ustalenie &ustalenie : sprawdzanie::sprawdz(widok)) {
        if (ustalenie.naprawia.empty()) {
            continue;
        }
        std::string naprawiony;
        for (const std::string &linia : sprawdzanie::zastosuj(linie, ustalenie.edycje)) {
            naprawiony += linia + "\n";
        }
        const sprawdzanie::WidokPliku widokNaprawionego = sprawdzanie::widokTekstu(naprawiony);
        for (const int n : ustalenie.naprawia) {
            if (sprawdzanie::ocen(widokNaprawionego, n).zepsute()) {
                std::abort();
            }
        }
    }
    std::ostringstream lista;
    sprawdzanie::wypiszPytania(lista, "quiz.txt", widok);
    return 0;
}
