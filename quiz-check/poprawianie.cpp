#include "poprawianie.h"

#include "edycje.h"
#include "kodowanie.h"
#include "komunikaty.h"
#include "odczyt.h"
#include "plik_pytan.h"
#include "rodzaj_pliku.h"
#include "sprawdzanie.h"

#include <algorithm>

namespace sprawdzanie {

namespace {

// Rounds of checking and mending: a mend may bring to light another one (a correct answer
// decorated in a block that a missing line put out of place).
constexpr int najwiecejRund = 5;

// The text as UTF-8 without a byte-order mark, and what was done to make it so.
std::string jakoUtf8(std::string_view tresc, std::vector<Poprawka> &poprawki) {
    const RodzajPliku rodzaj = rodzajPliku(tresc.substr(0, poczatekDoRozpoznania));
    if (rodzaj == RodzajPliku::Utf16LE || rodzaj == RodzajPliku::Utf16BE) {
        const bool le = rodzaj == RodzajPliku::Utf16LE;
        if (auto tekst = zUtf16(tresc, le)) {
            poprawki.push_back({1, std::string("przekodowano plik z UTF-16 (") +
                                       (le ? "little endian" : "big endian") + ") na UTF-8"});
            return std::move(*tekst);
        }
        return std::string(tresc);
    }
    if (rodzaj != RodzajPliku::Tekst) {
        return std::string(tresc);
    }
    if (tresc.substr(0, bomUtf8.size()) == bomUtf8) {
        poprawki.push_back({1, "usunięto znak BOM z początku pliku"});
        return std::string(tresc.substr(bomUtf8.size()));
    }
    if (wygladaNaWindows1250(tresc)) {
        poprawki.push_back({1, "przekodowano plik z Windows-1250 na UTF-8"});
        return zWindows1250(tresc);
    }
    return std::string(tresc);
}

// The number in the file as it was of line `numer` (counted from 1) of the lines now.
long long zrodlo(const std::vector<LiniaPliku> &linie, long long numer) {
    for (long long l = numer; l >= 1 && l <= static_cast<long long>(linie.size()); --l) {
        const long long z = linie[static_cast<std::size_t>(l - 1)].zrodlo;
        if (z != 0) {
            return z + (numer - l);
        }
    }
    long long ostatnia = 0;
    for (const LiniaPliku &linia : linie) {
        ostatnia = std::max(ostatnia, linia.zrodlo);
    }
    return ostatnia + 1;
}

} // namespace

Poprawiony popraw(std::string_view tresc) {
    Poprawiony wynik;
    const std::string tekst = jakoUtf8(tresc, wynik.poprawki);
    std::vector<LiniaPliku> linie = podzielNaLinie(tekst);
    const std::string koniec = typowyKoniec(linie);
    for (int runda = 0; runda < najwiecejRund; ++runda) {
        std::vector<Edycja> edycje;
        for (const Ustalenie &u : sprawdz(widokTekstu(zlacz(linie)))) {
            if (u.bezpieczna) {
                edycje.insert(edycje.end(), u.edycje.begin(), u.edycje.end());
            }
        }
        if (edycje.empty()) {
            break;
        }
        for (const Edycja &e : edycje) {
            const long long linia = zrodlo(linie, e.linia);
            const std::string bylo = e.linia <= static_cast<long long>(linie.size())
                                         ? linie[static_cast<std::size_t>(e.linia - 1)].tekst
                                         : std::string();
            wynik.poprawki.push_back({linia, wykonana(e, linia, bylo)});
        }
        linie = zastosuj(linie, edycje, koniec);
    }
    std::stable_sort(wynik.poprawki.begin(), wynik.poprawki.end(),
                     [](const Poprawka &a, const Poprawka &b) { return a.linia < b.linia; });
    wynik.tresc = wynik.poprawki.empty() ? std::string(tresc) : zlacz(linie);
    return wynik;
}

bool pytacOPoprawe(bool oknoTylkoDlaProgramu, bool trybPoprawy, bool standardoweWejscie,
                   bool saBledy, bool daSiePoprawic) {
    return oknoTylkoDlaProgramu && !trybPoprawy && !standardoweWejscie && saBledy && daSiePoprawic;
}

bool zgoda(std::string_view odpowiedz) {
    while (!odpowiedz.empty() && plikPytan::jestBialy(odpowiedz.front())) {
        odpowiedz.remove_prefix(1);
    }
    while (!odpowiedz.empty() && plikPytan::jestBialy(odpowiedz.back())) {
        odpowiedz.remove_suffix(1);
    }
    return odpowiedz == "t" || odpowiedz == "T";
}

} // namespace sprawdzanie
