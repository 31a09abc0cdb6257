#include "edycje.h"

#include "plik_pytan.h"

#include <algorithm>
#include <map>

namespace sprawdzanie {

std::vector<LiniaPliku> podzielNaLinie(std::string_view tresc) {
    std::vector<LiniaPliku> linie;
    std::size_t poczatek = 0;
    while (poczatek < tresc.size()) {
        const std::size_t lf = tresc.find('\n', poczatek);
        const std::size_t koniec = lf == std::string_view::npos ? tresc.size() : lf;
        std::size_t tekst = koniec;
        if (tekst > poczatek && tresc[tekst - 1] == '\r') {
            --tekst;
        }
        const std::size_t zaKoncem = lf == std::string_view::npos ? koniec : koniec + 1;
        linie.push_back({std::string(tresc.substr(poczatek, tekst - poczatek)),
                         std::string(tresc.substr(tekst, zaKoncem - tekst)),
                         static_cast<long long>(linie.size()) + 1});
        poczatek = zaKoncem;
    }
    return linie;
}

std::string zlacz(const std::vector<LiniaPliku> &linie) {
    std::string tresc;
    for (const LiniaPliku &linia : linie) {
        tresc += linia.tekst;
        tresc += linia.koniec;
    }
    return tresc;
}

std::string typowyKoniec(const std::vector<LiniaPliku> &linie) {
    std::map<std::string, std::size_t> ile;
    for (const LiniaPliku &linia : linie) {
        if (linia.koniec == "\n" || linia.koniec == "\r\n") {
            ++ile[linia.koniec];
        }
    }
    return ile["\r\n"] > ile["\n"] ? "\r\n" : "\n";
}

std::vector<LiniaPliku> zastosuj(const std::vector<LiniaPliku> &linie, std::vector<Edycja> edycje,
                                 const std::string &koniec) {
    std::stable_sort(edycje.begin(), edycje.end(),
                     [](const Edycja &a, const Edycja &b) { return a.linia < b.linia; });
    const auto liczba = static_cast<long long>(linie.size());
    std::vector<LiniaPliku> wynik;
    wynik.reserve(linie.size() + edycje.size());
    auto edycja = edycje.begin();
    for (long long numer = 1; numer <= liczba + 1; ++numer) {
        bool usunieta = false;
        bool polaczona = false;
        const std::string *nowa = nullptr;
        for (; edycja != edycje.end() && edycja->linia == numer; ++edycja) {
            switch (edycja->rodzaj) {
            case Edycja::WstawPusta:
                if (numer > liczba && !wynik.empty() && wynik.back().koniec.empty()) {
                    wynik.back().koniec = koniec;
                    wynik.push_back({{}, {}, 0});
                } else {
                    wynik.push_back({{}, koniec, 0});
                }
                break;
            case Edycja::Usun:
                usunieta = true;
                break;
            case Edycja::Polacz:
                polaczona = true;
                break;
            case Edycja::Zamien:
                nowa = &edycja->tekst;
                break;
            }
        }
        if (numer > liczba || usunieta) {
            continue;
        }
        LiniaPliku linia = linie[static_cast<std::size_t>(numer - 1)];
        if (nowa != nullptr) {
            linia.tekst = *nowa;
        }
        if (polaczona && numer < liczba) {
            while (!linia.tekst.empty() && plikPytan::jestBialy(linia.tekst.back())) {
                linia.tekst.pop_back();
            }
            const LiniaPliku &nastepna = linie[static_cast<std::size_t>(numer)];
            const auto poczatek = std::find_if_not(nastepna.tekst.begin(), nastepna.tekst.end(),
                                                   plikPytan::jestBialy);
            linia.tekst += ' ';
            linia.tekst.append(poczatek, nastepna.tekst.end());
            linia.koniec = nastepna.koniec;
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

std::vector<std::string> zastosuj(const std::vector<std::string> &linie,
                                  std::vector<Edycja> edycje) {
    std::vector<LiniaPliku> zKoncami;
    zKoncami.reserve(linie.size());
    for (const std::string &linia : linie) {
        zKoncami.push_back({linia, "\n", static_cast<long long>(zKoncami.size()) + 1});
    }
    std::vector<std::string> wynik;
    for (LiniaPliku &linia : zastosuj(zKoncami, std::move(edycje), "\n")) {
        wynik.push_back(std::move(linia.tekst));
    }
    return wynik;
}

} // namespace sprawdzanie
