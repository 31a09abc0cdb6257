#include "przesuniecia.h"

#include "ksztalty.h"

#include <algorithm>
#include <limits>

namespace quizCheck {

namespace {

using R = RodzajLinii;

// ----- what each step costs -------------------------------------------------------------------
//
// A line in its role costs what its shape says of that role (0: as expected). A role whose
// line is missing, or a line of text too many, costs more than most lines out of place, so
// only a slip that puts many lines back in their places is taken for one. Empty lines too
// many cost little, and further ones in the same run next to nothing: however many there
// are, they are taken for what they are.

constexpr int kosztBraku = 100;
// Lines missing at the end of the file: a short file, which the literal reading reports, and
// which is common (so is a title above it): cheaper than lines missing in the middle, so that
// a title above a short file is the line too many (a title costs 60, lines missing in the
// middle about 100 each), but not so cheap that any slip is told as lines missing at the end.
constexpr int kosztBrakuNaKoncu = 60;
constexpr int kosztPustejZaDuzo = 10;
constexpr int kosztDalszejPustej = 1;

// Where lines without labels leave it open which of them is missing, an answer is the likelier
// one than the question, and the last answer the likeliest: it is then reported right before
// the correct answer.
int kosztBrakuRoli(Rola r) {
    switch (r) {
    case Rola::Tresc:
        return 5;
    case Rola::OdpowiedzA:
        return 3;
    case Rola::OdpowiedzB:
        return 2;
    case Rola::OdpowiedzC:
        return 1;
    default:
        return 0;
    }
}

int kosztNadmiaru(const Ksztalt &k, bool poPustej) {
    switch (k.rodzaj) {
    case R::Pusta:
        return poPustej ? kosztDalszejPustej : kosztPustejZaDuzo;
    case R::Komentarz:
        return 25; // less than a comment in a separator's place beside an empty line too many
    case R::Ozdobna:
    case R::Naglowek:
        return 30;
    case R::Tekst:
    case R::Litera:
        return 60;
    case R::Etykieta:
        return 80;
    }
    return 60;
}

int kosztTresci(const Ksztalt &k) {
    switch (k.rodzaj) {
    case R::Tekst:
        return 0;
    case R::Naglowek:
    case R::Komentarz:
        return 40;
    case R::Etykieta:
        return 120;
    default:
        return 80;
    }
}

int kosztOdpowiedzi(const Ksztalt &k, char litera, bool etykiety) {
    switch (k.rodzaj) {
    case R::Etykieta:
        return k.litera == litera ? 0 : 120;
    case R::Tekst:
        return etykiety ? 60 : 0;
    case R::Pusta:
    case R::Naglowek:
        return 60;
    case R::Litera:
    case R::Komentarz:
        return 80;
    case R::Ozdobna:
        return 100;
    }
    return 60;
}

int kosztPoprawnej(const Ksztalt &k) {
    switch (k.rodzaj) {
    case R::Litera:
        if (k.litera >= 'A' && k.litera <= 'D') {
            return k.samaLitera ? 0 : 10;
        }
        return 20;
    case R::Tekst:
        return k.krotka ? 30 : 60;
    case R::Pusta:
        return 60;
    default:
        return 80;
    }
}

int kosztOdstepu(const Ksztalt &k) {
    switch (k.rodzaj) {
    case R::Pusta:
    case R::Ozdobna:
        return 0;
    case R::Komentarz:
        return 20;
    case R::Naglowek:
        return 30;
    case R::Tekst:
        // More than a line of text too many beside an empty one: a note between two
        // questions is that, not a separator with the separator before it too many.
        return 65;
    case R::Litera:
        return 80;
    case R::Etykieta:
        return 100;
    }
    return 65;
}

int kosztDopasowania(int r, const Ksztalt &k, bool etykiety) {
    const Rola jaka = rola(r);
    switch (jaka) {
    case Rola::Tresc:
        return kosztTresci(k);
    case Rola::Poprawna:
        return kosztPoprawnej(k);
    case Rola::Odstep:
        return kosztOdstepu(k);
    default:
        return kosztOdpowiedzi(k, literaRoli(jaka), etykiety);
    }
}

// A question or an answer wrapped onto a second line: the second line is plain text, best
// one that goes on in small letters.
int kosztZawiniecia(int r, const Ksztalt &pierwsza, const Ksztalt &druga, bool etykiety) {
    constexpr int nie = std::numeric_limits<int>::max() / 4;
    const Rola jaka = rola(r);
    if (druga.rodzaj != R::Tekst || jaka == Rola::Poprawna || jaka == Rola::Odstep) {
        return nie;
    }
    int koszt = druga.zMalej ? 50 : 80;
    koszt += pierwsza.zakonczona ? 20 : 0;
    if (jaka == Rola::Tresc) {
        // A question that goes on in a short line ending as a question does ("Stolica" /
        // "Polski to:"): its first part short too, or broken off after a word no sentence ends
        // in ("… płynącą przez" / "Polskę?"), or its second going on in small letters.
        const bool koniecPytania = druga.pytajaca && !pierwsza.zakonczona && druga.kilkaSlow &&
                                   (pierwsza.kilkaSlow || pierwsza.urwana || druga.zMalej);
        return pierwsza.rodzaj == R::Tekst ? (koniecPytania ? 40 : koszt) : nie;
    }
    const char litera = literaRoli(jaka);
    const bool zEtykieta = pierwsza.rodzaj == R::Etykieta && pierwsza.litera == litera;
    const bool bezEtykiety = !etykiety && pierwsza.rodzaj == R::Tekst;
    return zEtykieta || bezEtykiety ? koszt : nie;
}

struct Krok {
    enum Rodzaj { Dopasowanie, Brak, Nadmiar, Zawiniecie } rodzaj;
    int rola;        // the role played, missing, or (for a line too many) the next role
    long long linia; // the line that plays (the first of two), the line before which the
                     // missing one belongs, or the line too many
    bool naKoncu;    // a role missing at the end of the file, or a line after the five blocks
};

void dodajRaz(std::vector<int> &lista, int wartosc) {
    if (std::find(lista.begin(), lista.end(), wartosc) == lista.end()) {
        lista.push_back(wartosc);
    }
}

// ----- phase 1: the lines looked at -------------------------------------------------------------

// Lines of text too many that the search looks past the five blocks for: two blocks' worth.
constexpr long long liniiNaTekst = 2 * plikPytan::liniiWBloku;

// The lines looked at: the five blocks, as many lines as there are empty ones among them (each
// may be one too many), and a few for lines of text too many.
int zasiegSzukania(const std::vector<Ksztalt> &ksztalty) {
    const auto zachowane = static_cast<long long>(ksztalty.size());
    long long puste = 0;
    long long m = 0;
    long long zasieg = std::min(zachowane, liniiPytan + liniiNaTekst);
    while (m < zasieg) {
        puste += ksztalty[static_cast<std::size_t>(m)].rodzaj == R::Pusta ? 1 : 0;
        ++m;
        zasieg = std::min(zachowane, liniiPytan + liniiNaTekst + puste);
    }
    return static_cast<int>(m);
}

// The answers of a file are labelled when at least this many of the lines of its first six
// blocks (about a third of their answers) have labels: an answer without one then costs more.
constexpr int etykietWPliku = 8;

bool zEtykietami(const std::vector<Ksztalt> &ksztalty, int m) {
    const int doLinii = std::min(m, liczbaRol + static_cast<int>(plikPytan::liniiWBloku));
    const auto etykiety = std::count_if(ksztalty.begin(), ksztalty.begin() + doLinii,
                                        [](const Ksztalt &k) { return k.rodzaj == R::Etykieta; });
    return etykiety >= etykietWPliku;
}

// ----- phases 2 and 3: the least cost, and the way back ------------------------------------------

constexpr int nieskonczonosc = std::numeric_limits<int>::max() / 4;

// The least cost of lining up the roles with the lines looked at, every step weighed as the
// top of this file says; and the steps that make it, read back from the end.
class Koszty {
public:
    Koszty(const std::vector<Ksztalt> &ksztaltyLinii, int liniiSzukania, bool calyPlik,
           bool etykietyPliku)
        : ksztalty(ksztaltyLinii), m(liniiSzukania), caly(calyPlik), etykiety(etykietyPliku),
          szerokosc(static_cast<std::size_t>(m) + 1),
          koszty(static_cast<std::size_t>(liczbaRol + 1) * szerokosc, nieskonczonosc) {
        wypelnij();
    }

    // Back from the end. On a tie a line in its role comes first: a line too many or a
    // missing one is then placed as early as it can be, so that of a title and a question
    // above the answers the title is the one too many. Runs of empty lines are told whole,
    // whichever of them the search takes.
    std::vector<Krok> kroki() const {
        std::vector<Krok> wynik;
        int r = liczbaRol;
        int l = m;
        while (r > 0 || l > 0) {
            const int tu = komorka(r, l);
            if (r > 0 && l > 0 && komorka(r - 1, l - 1) + dopasowanie(r - 1, l) == tu) {
                wynik.push_back({Krok::Dopasowanie, r - 1, l, false});
                --r;
                --l;
            } else if (l > 0 && komorka(r, l - 1) + nadmiar(r, l) == tu) {
                wynik.push_back({Krok::Nadmiar, r, l, r == liczbaRol});
                --l;
            } else if (r > 0 && komorka(r - 1, l) + brak(r - 1, l) == tu) {
                wynik.push_back({Krok::Brak, r - 1, l + 1LL, l == m});
                --r;
            } else {
                wynik.push_back({Krok::Zawiniecie, r - 1, l - 1LL, false});
                --r;
                l -= 2;
            }
        }
        std::reverse(wynik.begin(), wynik.end());
        return wynik;
    }

private:
    const Ksztalt &ksztalt(int l) const {
        return ksztalty[static_cast<std::size_t>(l - 1)];
    }

    // koszty[r][l]: the least cost of lining up the first r roles with the first l lines.
    int &komorka(int r, int l) {
        return koszty[static_cast<std::size_t>(r) * szerokosc + static_cast<std::size_t>(l)];
    }
    int komorka(int r, int l) const {
        return koszty[static_cast<std::size_t>(r) * szerokosc + static_cast<std::size_t>(l)];
    }

    // Role r missing before line l + 1. When the file has no more lines than those looked at,
    // roles after its last line are missing at its end; otherwise they may stand further on,
    // where the search does not look.
    int brak(int r, int l) const {
        const bool opcjonalna = r == liczbaRol - 1; // the fifth separator may be left out
        if (opcjonalna || (l == m && !caly)) {
            return 0;
        }
        return l == m ? kosztBrakuNaKoncu : kosztBraku + kosztBrakuRoli(rola(r));
    }

    // Line l too many before role r.
    int nadmiar(int r, int l) const {
        if (r == liczbaRol) {
            return 0; // after the five blocks
        }
        return kosztNadmiaru(ksztalt(l), l > 1 && ksztalt(l - 1).rodzaj == R::Pusta);
    }

    int dopasowanie(int r, int l) const {
        return kosztDopasowania(r, ksztalt(l), etykiety);
    }

    // Role r played by lines l - 1 and l.
    int zawiniecie(int r, int l) const {
        return kosztZawiniecia(r, ksztalt(l - 1), ksztalt(l), etykiety);
    }

    void wypelnij() {
        koszty.at(0) = 0; // komorka(0, 0)
        for (int r = 0; r <= liczbaRol; ++r) {
            for (int l = 0; l <= m; ++l) {
                int &tu = komorka(r, l);
                if (r > 0 && l > 0) {
                    tu = std::min(tu, komorka(r - 1, l - 1) + dopasowanie(r - 1, l));
                }
                if (r > 0 && l > 1) {
                    tu = std::min(tu, komorka(r - 1, l - 2) + zawiniecie(r - 1, l));
                }
                if (r > 0) {
                    tu = std::min(tu, komorka(r - 1, l) + brak(r - 1, l));
                }
                if (l > 0) {
                    tu = std::min(tu, komorka(r, l - 1) + nadmiar(r, l));
                }
            }
        }
    }

    const std::vector<Ksztalt> &ksztalty;
    int m;
    bool caly;
    bool etykiety;
    std::size_t szerokosc;
    std::vector<int> koszty;
};

// ----- phase 4: the slips, and the questions they put out of place --------------------------

// Forward along the steps: the slips, and the questions each one puts out of place. A question
// is put out of place by the slips since the last role that stands in its own line, and, once
// out of place, by every slip among its own lines as well: those move its lines against each
// other, even where its later lines come back to their places.
class Poslizgi {
public:
    explicit Poslizgi(Uklad &wynik) : uklad(wynik) {}

    void idz(const std::vector<Krok> &kroki) {
        for (std::size_t i = 0; i < kroki.size(); ++i) {
            krok(kroki[i], i > 0 ? &kroki[i - 1] : nullptr);
        }
        for (int n = 1; n <= plikPytan::liczbaPytan; ++n) {
            std::vector<int> &sprawcy = uklad.sprawcy[static_cast<std::size_t>(n)];
            if (!sprawcy.empty()) {
                for (const int p : wewnatrz[static_cast<std::size_t>(n)]) {
                    dodajRaz(sprawcy, p);
                }
                std::sort(sprawcy.begin(), sprawcy.end());
            }
        }
    }

private:
    void krok(const Krok &krok, const Krok *poprzedni) {
        const auto rolaKroku = static_cast<std::size_t>(krok.rola);
        switch (krok.rodzaj) {
        case Krok::Dopasowanie:
            uklad.linia[rolaKroku] = krok.linia;
            uklad.ostatniaLinia = krok.linia;
            if (krok.linia == liniaRoli(krok.rola)) {
                // Back in place: the slips so far make one group, which put each other right.
                grupa += oczekujace.empty() ? 0 : 1;
                oczekujace.clear();
            } else {
                zPytania(krok.rola);
            }
            return;
        case Krok::Zawiniecie:
            uklad.linia[rolaKroku] = krok.linia;
            uklad.zawinieta[rolaKroku] = true;
            uklad.ostatniaLinia = krok.linia + 1;
            nowy({Przesuniecie::Zawiniecie, krok.rola, krok.linia, 1, {}, grupa});
            zPytania(krok.rola);
            return;
        case Krok::Brak:
        case Krok::Nadmiar:
            break;
        }
        if (krok.naKoncu || (krok.rodzaj == Krok::Brak && krok.rola == liczbaRol - 1)) {
            return;
        }
        const bool brakuje = krok.rodzaj == Krok::Brak;
        const bool dalszyCiag = poprzedni != nullptr && poprzedni->rodzaj == krok.rodzaj &&
                                !poprzedni->naKoncu && !uklad.przesuniecia.empty() &&
                                uklad.przesuniecia.back().rodzaj != Przesuniecie::Zawiniecie;
        if (!dalszyCiag) {
            nowy({brakuje ? Przesuniecie::Brak : Przesuniecie::Nadmiar,
                  krok.rola,
                  krok.linia,
                  0,
                  {},
                  grupa});
        }
        Przesuniecie &p = uklad.przesuniecia.back();
        ++p.ile;
        if (brakuje) {
            p.role.push_back(krok.rola);
            zPytania(krok.rola);
        }
    }

    // A slip begun: it waits for the next role in its place, and is among the lines of its
    // question where it stands inside a block (a line too many among its answers, a line
    // missing before its separator).
    void nowy(Przesuniecie p) {
        uklad.przesuniecia.push_back(std::move(p));
        const auto indeks = static_cast<int>(uklad.przesuniecia.size()) - 1;
        oczekujace.push_back(indeks);
        const Przesuniecie &dodane = uklad.przesuniecia.back();
        const Rola miejsce = rola(std::min(dodane.pozycja, liczbaRol - 1));
        const bool wBloku = dodane.rodzaj == Przesuniecie::Nadmiar
                                ? miejsce >= Rola::OdpowiedzA && miejsce <= Rola::Poprawna
                                : miejsce <= Rola::Poprawna;
        if (wBloku && dodane.pozycja < liczbaRol) {
            dodajRaz(wewnatrz[static_cast<std::size_t>(pytanieRoli(dodane.pozycja))], indeks);
        }
    }

    // The slips waiting put the question of this role out of place (a separator has none).
    void zPytania(int rolaKroku) {
        if (rola(rolaKroku) != Rola::Odstep) {
            for (const int p : oczekujace) {
                dodajRaz(uklad.sprawcy[static_cast<std::size_t>(pytanieRoli(rolaKroku))], p);
            }
        }
    }

    Uklad &uklad;
    std::vector<int> oczekujace; // the slips since the last role in its own line
    int grupa = 0;
    // By question number: the slips among its own lines.
    std::array<std::vector<int>, plikPytan::liczbaPytan + 1> wewnatrz;
};

} // namespace

Uklad uloz(const WidokPliku &widok, const std::vector<Ksztalt> &ksztalty) {
    Uklad uklad;
    const int m = zasiegSzukania(ksztalty);
    uklad.etykiety = zEtykietami(ksztalty, m);
    const Koszty koszty(ksztalty, m, m == widok.liczbaLinii, uklad.etykiety);
    Poslizgi(uklad).idz(koszty.kroki());
    return uklad;
}

} // namespace quizCheck
