/*
 * Gathers kinds of left-out lines in the caller's vector and words them for a message, in the
 * order the vector has, so poKolei must run first where reading order matters.
 */
#include "pominiete.h"

#include "polszczyzna.h"

#include <algorithm>

namespace quizCheck {

bool operator==(const Pominiete &a, const Pominiete &b) {
    return a.co == b.co && a.linie == b.linie;
}

void dodaj(std::vector<Pominiete> &pominiete, std::string co, std::vector<long long> linie) {
    if (!linie.empty()) {
        pominiete.push_back({std::move(co), std::move(linie)});
    }
}

void poKolei(std::vector<Pominiete> &pominiete) {
    // Vectors compare element by element, so later lines break a tie on the first; equal lists
    // stay in the order they were added.
    std::stable_sort(pominiete.begin(), pominiete.end(),
                     [](const Pominiete &a, const Pominiete &b) { return a.linie < b.linie; });
}

std::string opisPominietych(const Pominiete &p) {
    std::string lista;
    for (std::size_t i = 0; i < p.linie.size();) {
        std::size_t j = i;
        // Joins only neighbours that rise by one, so the numbers must come ascending: 1, 2, 5
        // gives "1–2, 5".
        while (j + 1 < p.linie.size() && p.linie[j + 1] == p.linie[j] + 1) {
            ++j;
        }
        lista += (i == 0 ? "" : ", ") + zakres(p.linie[i], p.linie[j]);
        i = j + 1;
    }
    // Lines are counted here, not ranges: the single range 1–2 still takes "linie".
    return p.co + (p.linie.size() == 1 ? ": linia " : ": linie ") + lista;
}

std::string opisPominietych(const std::vector<Pominiete> &pominiete) {
    std::string wynik;
    for (const Pominiete &p : pominiete) {
        wynik += (wynik.empty() ? "" : "; ") + opisPominietych(p);
    }
    return wynik;
}

} // namespace quizCheck
