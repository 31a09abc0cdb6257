#include "raport.h"

#include "komunikaty.h"
#include "ksztalty.h"
#include "lista.h"
#include "sprawdzanie.h"
#include "wskazowki.h"

#include <algorithm>

namespace quizCheck {

Wynik wypiszUstalenia(std::ostream &wyjscie, const std::string &nazwa, const WidokPliku &widok,
                      bool lista, bool kolory, bool tylkoBledy) {
    const std::vector<Ustalenie> ustalenia = sprawdz(widok);
    if (lista && widok.rodzaj == RodzajPliku::Tekst) {
        wypiszPytania(wyjscie, nazwa, widok);
        if (!ustalenia.empty()) {
            wyjscie << '\n';
        }
    }
    for (const Ustalenie &ustalenie : ustalenia) {
        if (!tylkoBledy || blad(ustalenie)) {
            wyjscie << wierszUstalenia(nazwa, ustalenie, widok, kolory) << '\n';
        }
    }
    wyjscie.flush();
    Wynik wynik;
    for (const Ustalenie &u : ustalenia) {
        (blad(u) ? wynik.bledy : wynik.ostrzezenia) += 1;
        const bool przesuwa =
            std::any_of(u.naprawa.edycje.begin(), u.naprawa.edycje.end(), [](const Edycja &e) {
                return !std::holds_alternative<ZostawLitere>(e) &&
                       !std::holds_alternative<WpiszLitere>(e);
            });
        wynik.przesuwajace += przesuwa ? 1 : 0;
    }
    return wynik;
}

void wypiszPodsumowanie(std::ostream &wyjscie, const std::string &nazwa, const Wynik &wynik) {
    wyjscie << bezpiecznie(nazwa) << ": " << podsumowanie(wynik.bledy, wynik.ostrzezenia) << '.'
            << '\n';
    if (wynik.przesuwajace > 1) {
        wyjscie << bezpiecznie(nazwa)
                << ": wykonuj wskazówki od ostatniej do pierwszej: wtedy numery linii się nie "
                   "przesuną\n";
    }
    wyjscie.flush();
}

void wypiszPoprawki(std::ostream &wyjscie, const std::string &nazwa, const Plan &plan, Czas czas) {
    for (const Przekodowanie &przekodowanie : plan.przekodowania) {
        wyjscie << wierszPoprawki(nazwa, przekodowanie, czas) << '\n';
    }
    // A run of empty lines deleted one after another is one line, however long it is.
    const auto pustaUsunieta = [](const Poprawka &p) {
        return std::holds_alternative<UsunLinie>(p.edycja) &&
               (p.bylo.empty() || pustaLinia(p.bylo));
    };
    const std::vector<Poprawka> &poprawki = plan.poprawki;
    for (std::size_t i = 0; i < poprawki.size();) {
        std::size_t j = i + 1;
        while (pustaUsunieta(poprawki[i]) && j < poprawki.size() && pustaUsunieta(poprawki[j]) &&
               liniaEdycji(poprawki[j].edycja) ==
                   liniaEdycji(poprawki[i].edycja) + static_cast<long long>(j - i)) {
            ++j;
        }
        wyjscie << (j - i > 1 ? wierszUsunietychPustych(nazwa, liniaEdycji(poprawki[i].edycja),
                                                        liniaEdycji(poprawki[j - 1].edycja), czas)
                              : wierszPoprawki(nazwa, poprawki[i], czas))
                << '\n';
        i = j;
    }
}

} // namespace quizCheck
