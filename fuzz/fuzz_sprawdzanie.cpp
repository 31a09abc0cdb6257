// Fuzz target: quiz-check over arbitrary file bytes. Its view of the five questions must be
// what the quiz's loader stores; its findings must be well formed: one line each, at a line
// of the file (or just past its end); and each question that a hint claims to mend must be
// sound once the hint's edits are made.
#include "edycje.h"
#include "komunikaty.h"
#include "ksztalty.h"
#include "lista.h"
#include "odczyt.h"
#include "plik_pytan.h"
#include "plik_roboczy.h"
#include "poprawianie.h"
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
        const std::string tekst = quizCheck::tekst(ustalenie, widok);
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

    // --popraw: no line with text lost, no question that scored scoring otherwise, and a second
    // run mends nothing.
    const auto popraw = [](const std::string &tekst, quizCheck::Plan &plan) {
        std::stringbuf bajty(tekst);
        const quizCheck::Zrodlo zrodlo = [&bajty]() -> std::streambuf & {
            bajty.pubseekpos(0, std::ios::in);
            return bajty;
        };
        plan = quizCheck::zaplanuj(zrodlo, quizCheck::widokTekstu(tekst));
        const auto nowa = quizCheck::poprawiona(zrodlo(), plan);
        std::string wynik;
        char fragment[4096];
        std::streamsize n = 0;
        while ((n = nowa->sgetn(fragment, sizeof fragment)) > 0) {
            wynik.append(fragment, static_cast<std::size_t>(n));
        }
        return wynik;
    };
    quizCheck::Plan plan;
    const std::string poprawiony = popraw(tresc, plan);
    if (plan.pusty()) {
        if (poprawiony != tresc) {
            std::abort();
        }
        return 0;
    }
    quizCheck::Plan drugi;
    if (popraw(poprawiony, drugi) != poprawiony || !drugi.pusty()) {
        std::abort();
    }
    if (!plan.przekodowania.empty()) {
        // Questions of another format written as blocks: each is one the quiz plays whole.
        const quizCheck::Kodowanie z = plan.przekodowania.front().z;
        if (z != quizCheck::Kodowanie::KonceCr && z != quizCheck::Kodowanie::Cytat &&
            !quizCheck::staraStronaKodowa(z) && z != quizCheck::Kodowanie::Utf8 &&
            z != quizCheck::Kodowanie::Utf16LE && z != quizCheck::Kodowanie::Utf16BE) {
            const quizCheck::WidokPliku test = quizCheck::widokTekstu(poprawiony);
            for (int n = 1; n <= 5; ++n) {
                if (!test.pole(n, 0).empty() && quizCheck::ocen(test, n).zepsute()) {
                    std::abort();
                }
            }
        }
        return 0; // its lines are other bytes
    }
    const auto zTekstem = [](const std::string &tekst) {
        std::istringstream plik(tekst);
        std::string linia;
        long long ile = 0;
        while (plikPytan::czytajLinie(plik, linia)) {
            ile += quizCheck::pustaLinia(linia) ? 0 : 1;
        }
        return ile;
    };
    const quizCheck::WidokPliku widokPoprawionego = quizCheck::widokTekstu(poprawiony);
    if (zTekstem(poprawiony) != zTekstem(tresc)) {
        std::abort();
    }
    // A question that scored (whatever else it shows) still scores; the same question (its
    // question line the same) the same letter: lines of another question that stood in its
    // place give way to its own.
    for (int n = 1; n <= 5; ++n) {
        const char litera = quizCheck::literaPoprawnej(widok.pole(n, 5));
        const char literaPo = quizCheck::literaPoprawnej(widokPoprawionego.pole(n, 5));
        if (litera != 0 && (literaPo == 0 || (widokPoprawionego.pole(n, 0) == widok.pole(n, 0) &&
                                              literaPo != litera))) {
            std::abort();
        }
    }
    return 0;
}
