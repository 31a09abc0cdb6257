#include "edycje.h"

#include "plik_pytan.h"

#include <algorithm>

namespace sprawdzanie {

std::vector<std::string> zastosuj(const std::vector<std::string> &linie,
                                  std::vector<Edycja> edycje) {
    std::stable_sort(edycje.begin(), edycje.end(),
                     [](const Edycja &a, const Edycja &b) { return a.linia < b.linia; });
    std::vector<std::string> wynik;
    wynik.reserve(linie.size() + edycje.size());
    auto edycja = edycje.begin();
    for (long long numer = 1; numer <= static_cast<long long>(linie.size()) + 1; ++numer) {
        bool usunieta = false;
        bool zamieniona = false;
        bool polaczona = false;
        std::string nowa;
        for (; edycja != edycje.end() && edycja->linia == numer; ++edycja) {
            switch (edycja->rodzaj) {
            case Edycja::WstawPusta:
                wynik.emplace_back();
                break;
            case Edycja::Usun:
                usunieta = true;
                break;
            case Edycja::Polacz:
                polaczona = true;
                break;
            case Edycja::Zamien:
                zamieniona = true;
                nowa = edycja->tekst;
                break;
            }
        }
        if (numer > static_cast<long long>(linie.size()) || usunieta) {
            continue;
        }
        std::string linia = zamieniona ? nowa : linie[static_cast<std::size_t>(numer - 1)];
        if (polaczona && numer < static_cast<long long>(linie.size())) {
            while (!linia.empty() && plikPytan::jestBialy(linia.back())) {
                linia.pop_back();
            }
            const std::string &nastepna = linie[static_cast<std::size_t>(numer)];
            const auto poczatek =
                std::find_if_not(nastepna.begin(), nastepna.end(), plikPytan::jestBialy);
            linia += ' ';
            linia.append(poczatek, nastepna.end());
            // The next line is now part of this one; its own edits, if any, are dropped.
            ++numer;
            while (edycja != edycje.end() && edycja->linia == numer) {
                ++edycja;
            }
        }
        wynik.push_back(std::move(linia));
    }
    return wynik;
}

} // namespace sprawdzanie
