#include "raport.h"

#include "komunikaty.h"
#include "sprawdzanie.h"

#include <algorithm>

namespace quizCheck {

bool wypiszUstalenia(std::ostream &wyjscie, const std::string &nazwa, const WidokPliku &widok,
                     bool lista, std::size_t *komunikaty) {
    const std::vector<Ustalenie> ustalenia = sprawdz(widok);
    if (komunikaty != nullptr) {
        *komunikaty = ustalenia.size();
    }
    if (lista && widok.rodzaj == RodzajPliku::Tekst) {
        wypiszPytania(wyjscie, nazwa, widok);
        if (!ustalenia.empty()) {
            wyjscie << '\n';
        }
    }
    for (const Ustalenie &ustalenie : ustalenia) {
        wyjscie << wiersz(nazwa, ustalenie) << '\n';
    }
    wyjscie.flush();
    return std::any_of(ustalenia.begin(), ustalenia.end(),
                       [](const Ustalenie &u) { return blad(u); });
}

void wypiszPoprawki(std::ostream &wyjscie, const std::string &nazwa,
                    const std::vector<Poprawka> &poprawki) {
    for (const Poprawka &poprawka : poprawki) {
        wyjscie << wiersz(nazwa, poprawka) << '\n';
    }
}

} // namespace quizCheck
