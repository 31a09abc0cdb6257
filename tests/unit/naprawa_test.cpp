// How sure each kind of finding's mend is, as its edits tell it.
#include "naprawa.h"
#include "odczyt.h"
#include "pliki_pytan.h"
#include "sprawdzanie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plikiPytan;
using quizCheck::Pewnosc;

// Each case passes through here on its way from file text to the view that sprawdz() reads, so the
// cases need no file on disk.
quizCheck::WidokPliku widokPliku(const std::string &tresc) {
    return quizCheck::widokTekstu(tresc);
}

// ----- how sure each mend is ------------------------------------------------------------------
TEST(Naprawa, PewnoscKazdejNaprawy) {
    const Linie b = baza();
    const struct {
        // More than a label for failures: the check of pusta() below compares this name, so
        // renaming "brak odpowiedzi" changes what is expected.
        const char *nazwa;
        std::string plik;
        Pewnosc pewnosc;
    } przypadki[] = {
        {"zapomniany odstęp", plik(usun(b, 14)), Pewnosc::Pewna},
        {"pusta linia za dużo", plik(wstaw(b, 8, {""})), Pewnosc::Pewna},
        {"litera z nawiasem", plik(zamien(b, 13, "C)")), Pewnosc::Pewna},
        {"litera z twardą spacją",
         plik(zamien(b, 13,
                     "\xC2\xA0"
                     "C")),
         Pewnosc::Pewna},
        {"znak BOM", "\xEF\xBB\xBF" + plik(b), Pewnosc::Pewna},
        {"Windows-1250", plik(zamien(b, 9, "A) Krak\xF3w")), Pewnosc::Pewna},
        {"słowo z odpowiedzi", plik(zamien(b, 13, "Warszawa")), Pewnosc::Zgadywana},
        {"cała odpowiedź", plik(zamien(b, 13, "C) Warszawa")), Pewnosc::Zgadywana},
        {"cyrylica", plik(zamien(b, 13, "\xD0\xA1")), Pewnosc::Zgadywana},
        {"tytuł", plik(wstaw(b, 1, {"Quiz z geografii"})), Pewnosc::Zgadywana},
        {"pytanie w dwóch liniach",
         plik(wstaw(zamien(b, 15, "Która rzeka jest"), 16, {"najdłuższa w Polsce?"})),
         Pewnosc::Zgadywana},
        {"brak odpowiedzi", plik(usun(b, 9)), Pewnosc::Slowa},
        {"litera E", plik(zamien(b, 13, "E")), Pewnosc::Slowa},
        {"pusta treść", plik(zamien(b, 8, "")), Pewnosc::Slowa},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const std::vector<quizCheck::Ustalenie> ustalenia = quizCheck::sprawdz(widokPliku(p.plik));
        // Each file must give exactly one finding. The assertion also guards the index 0 below,
        // and a failure here ends the whole test, later cases included.
        ASSERT_EQ(ustalenia.size(), 1U);
        EXPECT_EQ(ustalenia[0].naprawa.pewnosc(), p.pewnosc);
        // A mend told only in words has no edits, except for a missing answer, which is Slowa and
        // yet not empty. The name is made a std::string because comparing two char pointers would
        // compare addresses.
        EXPECT_EQ(ustalenia[0].naprawa.pusta(),
                  p.pewnosc == Pewnosc::Slowa && std::string(p.nazwa) != "brak odpowiedzi");
    }
}

} // namespace
