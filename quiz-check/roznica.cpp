#include "roznica.h"

#include "polszczyzna.h"

#include <algorithm>
#include <cstddef>
#include <ios>
#include <string_view>
#include <vector>

namespace quizCheck {

namespace {

// The lines of a text, each with its line end; the last one may have none.
std::vector<std::string> linie(std::streambuf &tresc) {
    std::vector<std::string> wynik;
    std::string linia;
    std::vector<char> fragment(std::size_t{64} * 1024);
    std::streamsize n = 0;
    while ((n = tresc.sgetn(fragment.data(), static_cast<std::streamsize>(fragment.size()))) > 0) {
        for (std::streamsize i = 0; i < n; ++i) {
            const char znak = fragment[static_cast<std::size_t>(i)];
            linia += znak;
            if (znak == '\n') {
                wynik.push_back(std::move(linia));
                linia.clear();
            }
        }
    }
    if (!linia.empty()) {
        wynik.push_back(std::move(linia));
    }
    return wynik;
}

// One line of the diff: its mark (' ', '-', '+') and the line of the file.
struct Wiersz {
    char znak;
    std::size_t przed; // its index in the old text (for ' ' and '-') or in the new one ('+')
};

// The most cells that the table of common lines may take; past it, the part that differs is
// written as one change (a file written anew in another encoding differs in every line).
constexpr std::size_t najwiecejKomorek = std::size_t{1} << 22;

// The lines from `a` to `a + n` of the old text and `b` to `b + m` of the new one, matched by
// their longest common subsequence.
void dopasuj(const std::vector<std::string> &stare, std::size_t a, std::size_t n,
             const std::vector<std::string> &nowe, std::size_t b, std::size_t m,
             std::vector<Wiersz> &wynik) {
    if (n == 0 || m == 0 || (n + 1) * (m + 1) > najwiecejKomorek) {
        for (std::size_t i = 0; i < n; ++i) {
            wynik.push_back({'-', a + i});
        }
        for (std::size_t j = 0; j < m; ++j) {
            wynik.push_back({'+', b + j});
        }
        return;
    }
    // dlugosc[i][j]: the common lines of the old from i and the new from j.
    std::vector<std::size_t> dlugosc((n + 1) * (m + 1), 0);
    const auto d = [&](std::size_t i, std::size_t j) -> std::size_t & {
        return dlugosc[i * (m + 1) + j];
    };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            d(i, j) = stare[a + i] == nowe[b + j] ? d(i + 1, j + 1) + 1
                                                  : std::max(d(i + 1, j), d(i, j + 1));
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n && j < m) {
        if (stare[a + i] == nowe[b + j]) {
            wynik.push_back({' ', a + i});
            ++i;
            ++j;
        } else if (d(i + 1, j) >= d(i, j + 1)) {
            wynik.push_back({'-', a + i++});
        } else {
            wynik.push_back({'+', b + j++});
        }
    }
    for (; i < n; ++i) {
        wynik.push_back({'-', a + i});
    }
    for (; j < m; ++j) {
        wynik.push_back({'+', b + j});
    }
}

std::string zakresHunka(std::size_t od, std::size_t ile) {
    // diff -u: the first line counted from 1, or the line before an empty range.
    const std::size_t pierwsza = ile == 0 ? od : od + 1;
    return std::to_string(pierwsza) + (ile == 1 ? std::string() : "," + std::to_string(ile));
}

} // namespace

bool wypiszRoznice(std::ostream &wyjscie, const std::string &nazwa, std::streambuf &przed,
                   std::streambuf &po, bool naEkran) {
    const std::vector<std::string> stare = linie(przed);
    const std::vector<std::string> nowe = linie(po);
    std::size_t poczatek = 0;
    while (poczatek < stare.size() && poczatek < nowe.size() && stare[poczatek] == nowe[poczatek]) {
        ++poczatek;
    }
    std::size_t koniec = 0;
    while (koniec < stare.size() - poczatek && koniec < nowe.size() - poczatek &&
           stare[stare.size() - 1 - koniec] == nowe[nowe.size() - 1 - koniec]) {
        ++koniec;
    }
    if (poczatek == stare.size() && poczatek == nowe.size()) {
        return false;
    }
    std::vector<Wiersz> wiersze;
    for (std::size_t i = 0; i < poczatek; ++i) {
        wiersze.push_back({' ', i});
    }
    dopasuj(stare, poczatek, stare.size() - poczatek - koniec, nowe, poczatek,
            nowe.size() - poczatek - koniec, wiersze);
    for (std::size_t i = stare.size() - koniec; i < stare.size(); ++i) {
        wiersze.push_back({' ', i});
    }

    // A run of lines only deleted or only inserted moved as far down as the same text allows,
    // as diff moves it: of two empty lines, the second is the one taken out.
    for (std::size_t k = 0; k < wiersze.size(); ++k) {
        const char znak = wiersze[k].znak;
        if (znak == ' ') {
            continue;
        }
        std::size_t koniecRuchu = k;
        while (koniecRuchu < wiersze.size() && wiersze[koniecRuchu].znak == znak) {
            ++koniecRuchu;
        }
        const std::vector<std::string> &swoje = znak == '-' ? stare : nowe;
        while (koniecRuchu < wiersze.size() && wiersze[koniecRuchu].znak == ' ' &&
               swoje[wiersze[k].przed] == stare[wiersze[koniecRuchu].przed]) {
            // The line below the run stands above it instead; the run keeps its text.
            const std::size_t wspolna = znak == '-' ? wiersze[k].przed : wiersze[koniecRuchu].przed;
            for (std::size_t r = koniecRuchu; r > k; --r) {
                wiersze[r] = {znak, wiersze[r - 1].przed + 1};
            }
            wiersze[k] = {' ', wspolna};
            ++k;
            ++koniecRuchu;
        }
        k = koniecRuchu - 1;
    }

    const std::string bezpiecznaNazwa = bezpiecznie(nazwa);
    wyjscie << "--- " << bezpiecznaNazwa << "\n+++ " << bezpiecznaNazwa << '\n';
    const auto tekst = [&](const Wiersz &w) -> const std::string & {
        return w.znak == '+' ? nowe[w.przed] : stare[w.przed];
    };
    // A hunk: three lines of context around changes that stand at most six lines apart.
    constexpr std::size_t kontekst = 3;
    const auto hunk = [&](std::size_t pierwszaZmiana, std::size_t ostatniaZmiana) {
        const std::size_t od = pierwszaZmiana - std::min(kontekst, pierwszaZmiana);
        const std::size_t dokad = std::min(wiersze.size(), ostatniaZmiana + 1 + kontekst);
        // Where the hunk starts in each text, and how many lines of each it holds.
        std::size_t stareOd = 0;
        std::size_t noweOd = 0;
        for (std::size_t k = 0; k < od; ++k) {
            stareOd += wiersze[k].znak != '+' ? 1U : 0U;
            noweOd += wiersze[k].znak != '-' ? 1U : 0U;
        }
        std::size_t ileStarych = 0;
        std::size_t ileNowych = 0;
        for (std::size_t k = od; k < dokad; ++k) {
            ileStarych += wiersze[k].znak != '+' ? 1U : 0U;
            ileNowych += wiersze[k].znak != '-' ? 1U : 0U;
        }
        wyjscie << "@@ -" << zakresHunka(stareOd, ileStarych) << " +"
                << zakresHunka(noweOd, ileNowych) << " @@\n";
        for (std::size_t k = od; k < dokad; ++k) {
            const std::string &linia = tekst(wiersze[k]);
            const bool zKoncem = !linia.empty() && linia.back() == '\n';
            wyjscie << wiersze[k].znak;
            if (naEkran) {
                std::string_view bezKonca(linia.data(), linia.size() - (zKoncem ? 1 : 0));
                if (!bezKonca.empty() && bezKonca.back() == '\r') {
                    bezKonca.remove_suffix(1);
                }
                wyjscie << bezpiecznie(bezKonca) << '\n';
            } else {
                wyjscie << linia << (zKoncem ? "" : "\n");
            }
            if (!zKoncem) {
                wyjscie << "\\ No newline at end of file\n";
            }
        }
    };
    std::size_t pierwsza = wiersze.size();
    std::size_t ostatnia = 0;
    for (std::size_t k = 0; k < wiersze.size(); ++k) {
        if (wiersze[k].znak == ' ') {
            continue;
        }
        if (pierwsza != wiersze.size() && k - ostatnia - 1 > 2 * kontekst) {
            hunk(pierwsza, ostatnia);
            pierwsza = wiersze.size();
        }
        if (pierwsza == wiersze.size()) {
            pierwsza = k;
        }
        ostatnia = k;
    }
    if (pierwsza != wiersze.size()) {
        hunk(pierwsza, ostatnia);
    }
    return true;
}

} // namespace quizCheck
