#include "widok.h"

#include "utf8.h"

#include <algorithm>

namespace sprawdzanie {

namespace {

// Reads the next line, keeping at most `dlugosc` bytes of it, and never half a UTF-8
// character. False when no line is left.
bool czytajPoczatekLinii(std::istream &plik, std::string &poczatek, std::size_t dlugosc) {
    poczatek.clear();
    bool jest = false;
    for (int znak = plik.get(); znak != std::istream::traits_type::eof(); znak = plik.get()) {
        jest = true;
        if (znak == '\n') {
            break;
        }
        if (poczatek.size() == dlugosc) {
            (void)plikPytan::pominLinie(plik);
            // Cut where the last character begins, if the cut leaves it incomplete.
            std::size_t ostatni = poczatek.size() - 1;
            while (ostatni > 0 && poczatek.size() - ostatni < 4 &&
                   (static_cast<unsigned char>(poczatek[ostatni]) & 0xC0) == 0x80) {
                --ostatni;
            }
            if (znakUtf8(poczatek, ostatni) == 0) {
                poczatek.resize(ostatni);
            }
            return true;
        }
        poczatek.push_back(static_cast<char>(znak));
    }
    if (!poczatek.empty() && poczatek.back() == '\r') {
        poczatek.pop_back();
    }
    return jest;
}

// Reads the rest of the stream: how many lines it holds, and which of them (counted from 1)
// is the first with more than white space, 0 if none.
std::pair<long long, long long> policzResztePliku(std::istream &plik) {
    plikPytan::LicznikLinii licznik;
    long long zTekstem = 0;
    plikPytan::czytajDoKonca(plik, [&](const char *bajty, std::size_t n) {
        if (zTekstem == 0) {
            const char *const tekst = std::find_if_not(bajty, bajty + n, plikPytan::jestBialy);
            if (tekst != bajty + n) {
                const auto przed = static_cast<std::size_t>(tekst - bajty);
                zTekstem = licznik.konceLinii() + 1 +
                           static_cast<long long>(plikPytan::policzKonceLinii(bajty, przed));
            }
        }
        licznik.dodaj(bajty, n);
    });
    return {licznik.linie(), zTekstem};
}

} // namespace

const std::string *WidokPliku::linia(long long numer) const {
    if (numer >= 1 && numer <= static_cast<long long>(linie.size())) {
        return &linie[static_cast<std::size_t>(numer - 1)];
    }
    const long long wZapasie = numer - liniiPytan;
    if (wZapasie >= 1 && wZapasie <= static_cast<long long>(zapas.size())) {
        return &zapas[static_cast<std::size_t>(wZapasie - 1)];
    }
    return nullptr;
}

std::string WidokPliku::pole(int numerPytania, int i) const {
    const long long numer = plikPytan::pierwszaLiniaBloku(numerPytania) + i;
    if (numer >= 1 && numer <= static_cast<long long>(linie.size())) {
        return linie[static_cast<std::size_t>(numer - 1)];
    }
    return {};
}

bool wczytajWidok(std::istream &plik, WidokPliku &widok) {
    widok = WidokPliku{};
    // A failed read throws, and so does running out of memory for a line, which the stream
    // would otherwise swallow as a failed read.
    const std::ios::iostate wyjatki = plik.exceptions();
    plik.exceptions(std::ios::badbit);
    try {
        // The quiz shows no separator line: of those, too, only the start is kept.
        std::string linia;
        for (long long numer = 1; numer <= liniiPytan; ++numer) {
            const bool odstep = numer % plikPytan::liniiWBloku == 0;
            if (!(odstep ? czytajPoczatekLinii(plik, linia, poczatekLiniiZapasu)
                         : plikPytan::czytajLinie(plik, linia))) {
                break;
            }
            widok.linie.push_back(linia);
        }
        while (static_cast<long long>(widok.linie.size()) == liniiPytan &&
               static_cast<long long>(widok.zapas.size()) < liniiZapasu &&
               czytajPoczatekLinii(plik, linia, poczatekLiniiZapasu)) {
            widok.zapas.push_back(linia);
        }
        widok.liczbaLinii =
            static_cast<long long>(widok.linie.size()) + static_cast<long long>(widok.zapas.size());
        if (static_cast<long long>(widok.zapas.size()) == liniiZapasu) {
            const auto [reszta, zTekstem] = policzResztePliku(plik);
            if (zTekstem != 0) {
                widok.tekstPoZapasie = widok.liczbaLinii + zTekstem;
            }
            widok.liczbaLinii += reszta;
        }
    } catch (const std::ios_base::failure &) {
        plik.exceptions(wyjatki);
        return false;
    } catch (...) {
        plik.exceptions(wyjatki);
        throw;
    }
    plik.exceptions(wyjatki);
    return true;
}

} // namespace sprawdzanie
