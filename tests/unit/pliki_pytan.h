// Question files for quiz-check's tests, made from one sound file by the slips that authors
// make: a line inserted, deleted, replaced, other labels, other separators, other line ends.
#ifndef PLIKI_PYTAN_H
#define PLIKI_PYTAN_H

#include "plik_pytan.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace plikiPytan {

using Linie = std::vector<std::string>;

// A sound file of five questions, its answers labelled "A) " to "D) ", its separators empty:
// tests/fixtures/piec_pytan.txt.
//    1 Ile to 2 + 2?           8 Stolica Polski to:    15 Która rzeka jest najdłuższa w Polsce?
//    2 A) 3 … 5 D) 22          9 A) Kraków … 12 D) Poznań   16 A) Wisła … 19 D) Bug
//    6 B                      13 C                     20 A
//   22 Ile nóg ma pająk?      29 Który z tych ptaków nie lata?
//   23 A) 6 … 26 D) 8         30 A) Wróbel … 33 D) Sikorka
//   27 D                      34 B                     (7, 14, 21, 28, 35: empty)
inline Linie baza() {
    return {"Ile to 2 + 2?",
            "A) 3",
            "B) 4",
            "C) 5",
            "D) 22",
            "B",
            "",
            "Stolica Polski to:",
            "A) Kraków",
            "B) Gdańsk",
            "C) Warszawa",
            "D) Poznań",
            "C",
            "",
            "Która rzeka jest najdłuższa w Polsce?",
            "A) Wisła",
            "B) Odra",
            "C) Warta",
            "D) Bug",
            "A",
            "",
            "Ile nóg ma pająk?",
            "A) 6",
            "B) 10",
            "C) 4",
            "D) 8",
            "D",
            "",
            "Który z tych ptaków nie lata?",
            "A) Wróbel",
            "B) Struś",
            "C) Bocian",
            "D) Sikorka",
            "B",
            ""};
}

// The lines with `teksty` inserted before line `numer` (counted from 1).
inline Linie wstaw(Linie linie, long long numer, std::initializer_list<std::string> teksty) {
    linie.insert(linie.begin() + (numer - 1), teksty);
    return linie;
}

// The same with `ile` copies of `tekst`.
inline Linie wstaw(Linie linie, long long numer, std::size_t ile, const std::string &tekst) {
    linie.insert(linie.begin() + (numer - 1), ile, tekst);
    return linie;
}

inline Linie usun(Linie linie, long long numer, long long ile = 1) {
    linie.erase(linie.begin() + (numer - 1), linie.begin() + (numer - 1 + ile));
    return linie;
}

inline Linie zamien(Linie linie, long long numer, const std::string &tekst) {
    linie[static_cast<std::size_t>(numer - 1)] = tekst;
    return linie;
}

// Every answer labelled by `forma`, in which "X" stands for the letter: "(X) ", "x. ", "".
inline Linie zEtykietami(Linie linie, const std::string &forma) {
    for (std::size_t i = 0; i < linie.size(); ++i) {
        const std::size_t wBloku = i % 7;
        if (wBloku >= 1 && wBloku <= 4) {
            std::string etykieta = forma;
            for (char &znak : etykieta) {
                if (znak == 'X') {
                    znak = static_cast<char>('A' + wBloku - 1);
                } else if (znak == 'x') {
                    znak = static_cast<char>('a' + wBloku - 1);
                }
            }
            linie[i] = etykieta + linie[i].substr(3);
        }
    }
    return linie;
}

// Every separator line holding `tekst`.
inline Linie zOdstepem(Linie linie, const std::string &tekst) {
    for (std::size_t i = 6; i < linie.size(); i += 7) {
        linie[i] = tekst;
    }
    return linie;
}

// The file's bytes: each line ended with `koniec`, the last one too when `ostatni` says so.
inline std::string plik(const Linie &linie, const std::string &koniec = "\n", bool ostatni = true) {
    std::string wynik;
    for (std::size_t i = 0; i < linie.size(); ++i) {
        wynik += linie[i];
        if (ostatni || i + 1 < linie.size()) {
            wynik += koniec;
        }
    }
    return wynik;
}

// The lines of a file's text, each as the quiz reads it.
inline Linie linieJakCzytaQuiz(const std::string &tresc) {
    std::istringstream strumien(tresc);
    Linie linie;
    std::string linia;
    while (plikPytan::czytajLinie(strumien, linia)) {
        linie.push_back(linia);
    }
    return linie;
}

} // namespace plikiPytan

#endif
