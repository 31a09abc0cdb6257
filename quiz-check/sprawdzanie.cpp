#include "sprawdzanie.h"

#include "plik_pytan.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <limits>

namespace sprawdzanie {

namespace {

using plikPytan::liczbaPytan;
using plikPytan::liniiPytania;
using plikPytan::liniiWBloku;

// ----- words --------------------------------------------------------------------------------

// "pytanie 3", "pytania 3–5", "pytania 2, 4 i 5"
std::string pytania(const std::vector<int> &numery) {
    if (numery.size() == 1) {
        return "pytanie " + std::to_string(numery[0]);
    }
    const bool ciagle = numery.back() - numery.front() + 1 == static_cast<int>(numery.size());
    if (ciagle) {
        return "pytania " + std::to_string(numery.front()) + "–" + std::to_string(numery.back());
    }
    std::string tekst = "pytania ";
    for (std::size_t i = 0; i < numery.size(); ++i) {
        if (i > 0) {
            tekst += i + 1 == numery.size() ? " i " : ", ";
        }
        tekst += std::to_string(numery[i]);
    }
    return tekst;
}

// The form of "linia" after a number, as in "ma 5 linii", "o 2 linie", "o jedną linię".
std::string linie(long long ile) {
    if (ile == 1) {
        return "jedną linię";
    }
    const long long jednosci = ile % 10;
    const long long dziesiatki = ile % 100 / 10;
    const bool kilka = jednosci >= 2 && jednosci <= 4 && dziesiatki != 1;
    return std::to_string(ile) + (kilka ? " linie" : " linii");
}

// "linia 9", "linie 9–10"
std::string zakresLinii(long long od, long long ile) {
    if (ile == 1) {
        return "linia " + std::to_string(od);
    }
    return "linie " + std::to_string(od) + "–" + std::to_string(od + ile - 1);
}

// ----- text ---------------------------------------------------------------------------------

const std::string bom = "\xEF\xBB\xBF";

bool zaczynaSieOdBom(const std::string &tekst) {
    return tekst.compare(0, bom.size(), bom) == 0;
}

// Without white space at either end.
std::string przytnij(const std::string &tekst) {
    const auto poczatek = std::find_if_not(tekst.begin(), tekst.end(), plikPytan::jestBialy);
    const auto koniec =
        std::find_if_not(tekst.rbegin(), std::string::const_reverse_iterator(poczatek),
                         plikPytan::jestBialy)
            .base();
    return {poczatek, koniec};
}

bool pusta(const std::string &tekst) {
    return std::all_of(tekst.begin(), tekst.end(), plikPytan::jestBialy);
}

char wielka(char znak) {
    return znak >= 'a' && znak <= 'z' ? static_cast<char>(znak - 'a' + 'A') : znak;
}

bool literaOdpowiedzi(char znak) {
    const char litera = wielka(znak);
    return litera >= 'A' && litera <= 'D';
}

// ----- the shape of a line --------------------------------------------------------------------

// What a line looks like, which tells its place in a block.
struct Ksztalt {
    bool pusta = false;           // white space at most
    bool krotkieSlowo = false;    // one word of up to 3 bytes: "B", "b.", "B)"
    bool krotkaZOdstepem = false; // up to 5 bytes with a blank inside: "A B"
    bool jednoSlowo = false;      // one word of any length
    char etykieta = 0;            // 'A' to 'D' for a labelled answer: "A) Kraków", "b. 4"
};

Ksztalt ksztaltLinii(const std::string &linia) {
    const std::string tekst = przytnij(zaczynaSieOdBom(linia) ? linia.substr(bom.size()) : linia);
    Ksztalt ksztalt;
    ksztalt.pusta = tekst.empty();
    ksztalt.jednoSlowo =
        !tekst.empty() && std::none_of(tekst.begin(), tekst.end(), plikPytan::jestBialy);
    ksztalt.krotkieSlowo = ksztalt.jednoSlowo && tekst.size() <= 3;
    ksztalt.krotkaZOdstepem = !ksztalt.jednoSlowo && !tekst.empty() && tekst.size() <= 5;
    const std::string znakiEtykiety = ").:]";
    if (tekst.size() >= 3 && literaOdpowiedzi(tekst[0]) &&
        znakiEtykiety.find(tekst[1]) != std::string::npos && !pusta(tekst.substr(2))) {
        ksztalt.etykieta = wielka(tekst[0]);
    }
    return ksztalt;
}

// ----- lining the file up with the five blocks ------------------------------------------------

// The lines of the five blocks, in order, are the roles that the file's lines should play.
enum class Rola { Tresc, OdpowiedzA, OdpowiedzB, OdpowiedzC, OdpowiedzD, Poprawna, Odstep };
constexpr int liczbaRol = static_cast<int>(liniiPytan);

Rola rola(int r) {
    return static_cast<Rola>(r % liniiWBloku);
}

int pytanieRoli(int r) {
    return r / static_cast<int>(liniiWBloku) + 1;
}

// The quiz reads role r from line r + 1.
long long liniaRoli(int r) {
    return r + 1;
}

// What is missing, as in "brakuje odpowiedzi C".
const char *czegoBrakuje(Rola r) {
    static const std::array<const char *, liniiWBloku> nazwy = {
        "treści pytania", "odpowiedzi A", "odpowiedzi B",
        "odpowiedzi C",   "odpowiedzi D", "linii poprawnej odpowiedzi",
        "linii odstępu"};
    return nazwy[static_cast<std::size_t>(r)];
}

// How badly a line of this shape plays the role (0: as expected). A line missing or one too
// many costs more than any single line out of place, so only a shift that puts many lines
// back in place is taken for one.
constexpr int kosztBraku = 40;
constexpr int kosztNadmiaru = 40;

int koszt(Rola r, const Ksztalt &k, bool etykietyWPliku) {
    switch (r) {
    case Rola::Tresc:
        return k.pusta || k.etykieta != 0 || k.krotkieSlowo ? 20 : 0;
    case Rola::Poprawna:
        if (k.krotkieSlowo) {
            return 0;
        }
        if (k.krotkaZOdstepem) {
            return 5;
        }
        return k.jednoSlowo ? 10 : 30;
    case Rola::Odstep:
        return k.pusta ? 0 : 10;
    default: {
        const char litera = static_cast<char>('A' + (static_cast<int>(r) - 1));
        if (k.pusta) {
            return 20;
        }
        if (k.etykieta != 0) {
            return k.etykieta == litera ? 0 : 20;
        }
        if (k.krotkieSlowo) {
            return 15;
        }
        return etykietyWPliku ? 15 : 3;
    }
    }
}

// One step of the alignment: a line in its role, a role whose line is missing, or a line
// that belongs to no role.
struct Krok {
    enum Rodzaj { Dopasowanie, Brak, Nadmiar } rodzaj;
    int rola;        // the role played, missing, or (for a line too many) the next role
    long long linia; // the line that plays, the line where the missing one should be, or the
                     // line too many
    bool naKoncu;    // past the end of the file or after the five blocks: no slip
};

std::vector<Krok> dopasuj(const WidokPliku &widok) {
    const long long dostepne = std::min<long long>(widok.liczbaLinii, liniiPytan + liniiZapasu);
    const int m = static_cast<int>(dostepne);
    // When the file has no more lines than those looked at, roles after its last line are
    // simply missing at its end.
    const bool caly = dostepne == widok.liczbaLinii;

    std::vector<Ksztalt> ksztalty;
    int etykiety = 0;
    for (int l = 1; l <= m; ++l) {
        ksztalty.push_back(ksztaltLinii(*widok.linia(l)));
        etykiety += ksztalty.back().etykieta != 0 ? 1 : 0;
    }
    const bool etykietyWPliku = etykiety >= 8;

    constexpr int nieskonczonosc = std::numeric_limits<int>::max() / 4;
    // The least cost of lining up the first r roles with the first l lines.
    std::array<std::array<int, liniiPytan + liniiZapasu + 1>, liczbaRol + 1> koszty{};
    for (auto &wiersz : koszty) {
        wiersz.fill(nieskonczonosc);
    }
    const auto komorka = [&koszty](int r, int l) -> int & {
        return koszty[static_cast<std::size_t>(r)][static_cast<std::size_t>(l)];
    };
    const auto brak = [&](int l) { return l == m && caly ? 0 : kosztBraku; };
    const auto nadmiar = [&](int r) { return r == liczbaRol ? 0 : kosztNadmiaru; };
    const auto dopasowanie = [&](int r, int l) {
        return koszt(rola(r), ksztalty[static_cast<std::size_t>(l)], etykietyWPliku);
    };

    komorka(0, 0) = 0;
    for (int r = 0; r <= liczbaRol; ++r) {
        for (int l = 0; l <= m; ++l) {
            int &tu = komorka(r, l);
            if (r > 0 && l > 0) {
                tu = std::min(tu, komorka(r - 1, l - 1) + dopasowanie(r - 1, l - 1));
            }
            if (r > 0) {
                tu = std::min(tu, komorka(r - 1, l) + brak(l));
            }
            if (l > 0) {
                tu = std::min(tu, komorka(r, l - 1) + nadmiar(r));
            }
        }
    }

    // Back from the end. On a tie a line too many, then a missing line, comes before a line in
    // its role: the slip is reported at the later of two equal places.
    std::vector<Krok> kroki;
    int r = liczbaRol;
    int l = m;
    while (r > 0 || l > 0) {
        const int tu = komorka(r, l);
        if (l > 0 && komorka(r, l - 1) + nadmiar(r) == tu) {
            kroki.push_back({Krok::Nadmiar, r, l, nadmiar(r) == 0});
            --l;
        } else if (r > 0 && komorka(r - 1, l) + brak(l) == tu) {
            kroki.push_back({Krok::Brak, r - 1, l + 1LL, brak(l) == 0});
            --r;
        } else {
            kroki.push_back({Krok::Dopasowanie, r - 1, l, false});
            --r;
            --l;
        }
    }
    std::reverse(kroki.begin(), kroki.end());
    return kroki;
}

// A slip: lines missing or lines too many at one place.
struct Przesuniecie {
    bool brak;             // lines missing; otherwise lines too many
    int pozycja;           // the first role missing, or the role after the lines too many
    long long linia;       // where the missing lines belong, or the first line too many
    std::vector<int> role; // the roles missing
    long long ile = 0;
    std::vector<int> popsute; // the questions the quiz will show garbled because of it
};

struct Dopasowanie {
    std::array<long long, liczbaRol> linia{}; // the line that plays each role, 0: none
    std::array<bool, liczbaRol> brakNaKoncu{};
    std::vector<Przesuniecie> przesuniecia;
    std::array<bool, liczbaPytan + 1> popsute{}; // by question number
    long long ostatniaLinia = 0;                 // the last line that plays a role
};

Dopasowanie dopasowanie(const WidokPliku &widok) {
    Dopasowanie wynik;
    const std::vector<Krok> kroki = dopasuj(widok);
    for (std::size_t i = 0; i < kroki.size(); ++i) {
        const Krok &krok = kroki[i];
        if (krok.rodzaj == Krok::Dopasowanie) {
            wynik.linia[static_cast<std::size_t>(krok.rola)] = krok.linia;
            wynik.ostatniaLinia = krok.linia;
            continue;
        }
        if (krok.rodzaj == Krok::Brak && krok.naKoncu) {
            wynik.brakNaKoncu[static_cast<std::size_t>(krok.rola)] = true;
            continue;
        }
        if (krok.naKoncu) {
            continue;
        }
        const bool brak = krok.rodzaj == Krok::Brak;
        const bool dalszyCiag = i > 0 && kroki[i - 1].rodzaj == krok.rodzaj &&
                                !kroki[i - 1].naKoncu && !wynik.przesuniecia.empty();
        if (!dalszyCiag) {
            wynik.przesuniecia.push_back({brak, krok.rola, krok.linia, {}, 0, {}});
        }
        Przesuniecie &p = wynik.przesuniecia.back();
        ++p.ile;
        if (brak) {
            p.role.push_back(krok.rola);
        }
    }

    for (int n = 1; n <= liczbaPytan; ++n) {
        const int pierwsza = (n - 1) * static_cast<int>(liniiWBloku);
        bool popsute = false;
        for (int r = pierwsza; r < pierwsza + static_cast<int>(liniiPytania); ++r) {
            const long long linia = wynik.linia[static_cast<std::size_t>(r)];
            popsute = popsute || (linia != 0 && linia != liniaRoli(r)) ||
                      (linia == 0 && !wynik.brakNaKoncu[static_cast<std::size_t>(r)]);
        }
        if (!popsute) {
            continue;
        }
        wynik.popsute[static_cast<std::size_t>(n)] = true;
        // It is the last slip before the question's correct answer that garbles it.
        Przesuniecie *sprawca = nullptr;
        for (Przesuniecie &p : wynik.przesuniecia) {
            if (p.pozycja <= pierwsza + static_cast<int>(liniiPytania) - 1) {
                sprawca = &p;
            }
        }
        if (sprawca != nullptr) {
            sprawca->popsute.push_back(n);
        }
    }
    return wynik;
}

// ----- messages -------------------------------------------------------------------------------

const char *const wskazowkaBloku = "wskazówka: każde pytanie to 7 linii: treść, cztery "
                                   "odpowiedzi, litera poprawnej odpowiedzi i pusta linia";

std::string opisPrzesuniecia(const Przesuniecie &p, const WidokPliku &widok, const Dopasowanie &d) {
    std::string tekst;
    if (p.brak) {
        const int pytanie = pytanieRoli(p.role.front());
        tekst = "pytanie " + std::to_string(pytanie) + ": brakuje ";
        if (p.ile == 1) {
            tekst += czegoBrakuje(rola(p.role.front()));
        } else {
            tekst += std::to_string(p.ile) + " linii (";
            for (std::size_t i = 0; i < p.role.size(); ++i) {
                tekst += i == 0 ? "" : i + 1 == p.role.size() ? " i " : ", ";
                tekst += czegoBrakuje(rola(p.role[i]));
            }
            tekst += ")";
        }
        tekst += " przed linią " + std::to_string(p.linia) + ", więc dalej wszystko jest o " +
                 linie(p.ile) + " wyżej";
    } else {
        if (p.pozycja % liniiWBloku == 0) {
            const int nastepne = pytanieRoli(p.pozycja);
            tekst = nastepne == 1 ? std::string("przed pytaniem 1")
                                  : "między pytaniem " + std::to_string(nastepne - 1) + " a " +
                                        std::to_string(nastepne);
        } else {
            tekst = "pytanie " + std::to_string(pytanieRoli(p.pozycja));
        }
        bool wszystkiePuste = true;
        for (long long l = p.linia; l < p.linia + p.ile; ++l) {
            wszystkiePuste = wszystkiePuste && pusta(*widok.linia(l));
        }
        tekst += std::string(": ") + (wszystkiePuste ? "pusta " : "") + zakresLinii(p.linia, p.ile);
        tekst += p.ile == 1 ? " jest zbędna" : " są zbędne";
        tekst += ", więc dalej wszystko jest o " + linie(p.ile) + " niżej";
    }

    if (!p.popsute.empty()) {
        tekst += ": quiz pokaże pomieszane " + pytania(p.popsute);
        const int pierwsze = p.popsute.front();
        const int rolaPoprawnej =
            (pierwsze - 1) * static_cast<int>(liniiWBloku) + static_cast<int>(Rola::Poprawna);
        const long long gdzieJest = d.linia[static_cast<std::size_t>(rolaPoprawnej)];
        if (gdzieJest != 0 && gdzieJest != liniaRoli(rolaPoprawnej)) {
            tekst += " (poprawna odpowiedź pytania " + std::to_string(pierwsze) + " stoi w linii " +
                     std::to_string(gdzieJest) + ", a quiz czyta ją z linii " +
                     std::to_string(liniaRoli(rolaPoprawnej)) + ")";
        }
        const bool zadnegoPunktu =
            std::none_of(p.popsute.begin(), p.popsute.end(), [&widok](int n) {
                return plikPytan::moznaTrafic(widok.pole(n, static_cast<int>(Rola::Poprawna)));
            });
        if (zadnegoPunktu) {
            tekst += p.popsute.size() == 1 ? " i nie da się za nie zdobyć punktu"
                                           : " i za żadne nie da się zdobyć punktu";
        }
    }
    if (p.brak) {
        const bool odstep = p.role.size() == 1 && rola(p.role.front()) == Rola::Odstep;
        tekst += "; wskazówka: ";
        tekst += odstep       ? "wstaw pustą linię"
                 : p.ile == 1 ? "dopisz brakującą linię"
                              : "dopisz brakujące linie";
        tekst += " przed linią " + std::to_string(p.linia);
    } else {
        tekst += p.ile == 1 ? "; wskazówka: usuń tę linię" : "; wskazówka: usuń te linie";
    }
    return tekst;
}

void sprawdzPoprawna(int n, const WidokPliku &widok, std::vector<Komunikat> &wynik) {
    const long long linia = plikPytan::pierwszaLiniaBloku(n) + static_cast<int>(Rola::Poprawna);
    const std::string poprawna = widok.pole(n, static_cast<int>(Rola::Poprawna));
    const std::string oczekiwana = plikPytan::oczekiwanaOdpowiedz(poprawna);
    const std::string pytanie = "pytanie " + std::to_string(n) + ": ";
    if (oczekiwana.empty()) {
        wynik.push_back({linia, true,
                         pytanie + "linia poprawnej odpowiedzi jest pusta; quiz nie przyzna za to "
                                   "pytanie punktu; wskazówka: wpisz w nią literę poprawnej "
                                   "odpowiedzi: A, B, C albo D"});
        return;
    }
    if (!plikPytan::moznaTrafic(poprawna)) {
        wynik.push_back({linia, true,
                         pytanie + "poprawna odpowiedź " + cytat(przytnij(poprawna)) +
                             " zawiera odstęp, a odpowiedź wpisuje się jednym słowem; quiz nie "
                             "przyzna za to pytanie punktu; wskazówka: zostaw w tej linii jedną "
                             "literę"});
        return;
    }
    if (oczekiwana.size() != 1 || !literaOdpowiedzi(oczekiwana[0])) {
        const std::string jakWPliku = cytat(przytnij(poprawna));
        std::string tekst = pytanie + "poprawna odpowiedź to " + jakWPliku +
                            ", a ekran prosi o A, B, C albo D; quiz przyzna punkt tylko za "
                            "wpisanie " +
                            jakWPliku;
        const bool literaZeZnakiem = literaOdpowiedzi(oczekiwana[0]) &&
                                     oczekiwana.find_first_not_of(").:]-", 1) == std::string::npos;
        if (literaZeZnakiem) {
            tekst += std::string("; wskazówka: zostaw samą literę ") + oczekiwana[0];
        }
        wynik.push_back({linia, false, tekst});
        return;
    }
    const char litera = oczekiwana[0];
    bool jestOdpowiedz = false;
    for (int i = static_cast<int>(Rola::OdpowiedzA); i <= static_cast<int>(Rola::OdpowiedzD); ++i) {
        const std::string odpowiedz = przytnij(widok.pole(n, i));
        jestOdpowiedz = jestOdpowiedz || (!odpowiedz.empty() && wielka(odpowiedz[0]) == litera);
    }
    if (!jestOdpowiedz) {
        wynik.push_back({linia, false,
                         pytanie + "poprawna odpowiedź to " + litera +
                             ", ale żadna z czterech odpowiedzi nie zaczyna się od " + litera +
                             "; quiz pokaże je tak, jak są, i nie będzie widać, którą oznacza " +
                             litera +
                             "; wskazówka: zacznij odpowiedzi od „A) ”, „B) ”, „C) ” i „D) ”"});
    }
}

void sprawdzKodowanie(const WidokPliku &widok, std::vector<Komunikat> &wynik) {
    long long pierwsza = 0;
    long long ile = 0;
    for (std::size_t i = 0; i < widok.linie.size(); ++i) {
        if (!poprawneUtf8(widok.linie[i])) {
            ++ile;
            pierwsza = pierwsza == 0 ? static_cast<long long>(i) + 1 : pierwsza;
        }
    }
    if (ile == 0) {
        return;
    }
    std::string gdzie = "w tej linii";
    if (ile == 2) {
        gdzie += " i w jeszcze jednej linii pytań";
    } else if (ile > 2) {
        gdzie += " i w " + std::to_string(ile - 1) + " dalszych liniach pytań";
    }
    const long long pytanie = (pierwsza - 1) / liniiWBloku + 1;
    wynik.push_back({pierwsza, false,
                     "pytanie " + std::to_string(pytanie) + ": bajty spoza UTF-8 " + gdzie +
                         "; quiz pokaże je jako krzaki; wskazówka: plik zapisano chyba w "
                         "stronie kodowej Windows (np. Windows-1250), a nie w UTF-8: zapisz go "
                         "jako UTF-8"});
}

void sprawdzDalszeLinie(const WidokPliku &widok, const Dopasowanie &d,
                        std::vector<Komunikat> &wynik) {
    const long long poBlokach = std::max(liniiPytan, d.ostatniaLinia) + 1;
    if (widok.liczbaLinii < poBlokach) {
        return;
    }
    long long zTekstem = 0;
    for (long long l = poBlokach; l <= liniiPytan + liniiZapasu && zTekstem == 0; ++l) {
        const std::string *linia = widok.linia(l);
        if (linia != nullptr && !pusta(*linia)) {
            zTekstem = l;
        }
    }
    zTekstem = zTekstem != 0 ? zTekstem : widok.tekstPoZapasie;
    if (zTekstem == 0) {
        return; // empty lines at the end
    }
    const long long ile = widok.liczbaLinii - poBlokach + 1;
    std::string tekst = zakresLinii(poBlokach, ile);
    if (poBlokach == liniiPytan + 1) {
        const long long ostatnie = (widok.liczbaLinii + liniiWBloku - 1) / liniiWBloku;
        tekst += ostatnie == liczbaPytan + 1 ? " (pytanie " + std::to_string(ostatnie) + ")"
                                             : " (pytania " + std::to_string(liczbaPytan + 1) +
                                                   "–" + std::to_string(ostatnie) + ")";
    }
    tekst += ile == 1 ? " nie będzie zadana" : " nie będą zadane";
    tekst += ": quiz zadaje tylko pięć pierwszych pytań";
    wynik.push_back({zTekstem, false, tekst});
}

} // namespace

std::string cytat(const std::string &tekst) {
    constexpr std::size_t najwiecejZnakow = 40;
    std::string wynik = "„";
    std::size_t znaki = 0;
    for (std::size_t i = 0; i < tekst.size(); ++znaki) {
        if (znaki == najwiecejZnakow) {
            wynik += "…";
            break;
        }
        const auto bajt = static_cast<unsigned char>(tekst[i]);
        const std::size_t dlugosc = znakUtf8(tekst, i);
        if (bajt == '\t') {
            wynik += "\\t";
        } else if (bajt == '\r') {
            wynik += "\\r";
        } else if (bajt < 0x20 || bajt == 0x7F || dlugosc == 0) {
            static const char *const cyfry = "0123456789ABCDEF";
            wynik += "\\x";
            wynik += cyfry[bajt >> 4];
            wynik += cyfry[bajt & 0xF];
        } else {
            wynik.append(tekst, i, dlugosc);
            i += dlugosc;
            continue;
        }
        ++i;
    }
    return wynik + "”";
}

std::vector<Komunikat> sprawdz(const WidokPliku &widok) {
    std::vector<Komunikat> wynik;
    const Dopasowanie d = dopasowanie(widok);

    for (const Przesuniecie &p : d.przesuniecia) {
        wynik.push_back({p.linia, true, opisPrzesuniecia(p, widok, d)});
    }

    // Questions whose lines the file does not have, where no slip explains it.
    std::vector<int> niepelne;
    for (int n = 1; n <= liczbaPytan; ++n) {
        const long long poprawna = plikPytan::pierwszaLiniaBloku(n) + liniiPytania - 1;
        if (poprawna > widok.liczbaLinii && !d.popsute[static_cast<std::size_t>(n)]) {
            niepelne.push_back(n);
        }
    }
    if (!niepelne.empty()) {
        const long long n = widok.liczbaLinii;
        if (n == 0) {
            wynik.push_back({1, true,
                             std::string("plik jest pusty: quiz pokaże pięć pustych pytań i za "
                                         "żadne nie da się zdobyć punktu; ") +
                                 wskazowkaBloku});
        } else {
            const long long brakOd =
                std::max(n + 1, plikPytan::pierwszaLiniaBloku(niepelne.front()));
            wynik.push_back(
                {n, true,
                 "plik kończy się na linii " + std::to_string(n) + ": " + pytania(niepelne) +
                     (niepelne.size() == 1 ? " jest niepełne" : " są niepełne") +
                     " (brak linii od " + std::to_string(brakOd) +
                     "); quiz pokaże je z pustymi liniami i nie da się za nie zdobyć punktu; " +
                     wskazowkaBloku});
        }
    }

    for (int n = 1; n <= liczbaPytan; ++n) {
        const long long poprawna = plikPytan::pierwszaLiniaBloku(n) + liniiPytania - 1;
        if (poprawna <= widok.liczbaLinii && !d.popsute[static_cast<std::size_t>(n)]) {
            sprawdzPoprawna(n, widok, wynik);
        }
        // The separator, where it stands in its place.
        const int rolaOdstepu = n * static_cast<int>(liniiWBloku) - 1;
        const long long odstep = liniaRoli(rolaOdstepu);
        const std::string *linia = widok.linia(odstep);
        if (linia != nullptr && d.linia[static_cast<std::size_t>(rolaOdstepu)] == odstep &&
            !pusta(*linia)) {
            wynik.push_back({odstep, false,
                             "pytanie " + std::to_string(n) + ": linia odstępu nie jest pusta (" +
                                 cytat(przytnij(*linia)) +
                                 "); quiz jej nie pokaże; wskazówka: zostaw ją pustą"});
        }
    }

    if (!widok.linie.empty() && zaczynaSieOdBom(widok.linie.front())) {
        wynik.push_back({1, false,
                         "pytanie 1: plik zaczyna się znakiem BOM (bajty EF BB BF); quiz pokaże "
                         "go na początku treści pytania 1; wskazówka: zapisz plik jako UTF-8 "
                         "bez BOM"});
    }
    sprawdzKodowanie(widok, wynik);
    sprawdzDalszeLinie(widok, d, wynik);

    std::stable_sort(wynik.begin(), wynik.end(),
                     [](const Komunikat &a, const Komunikat &b) { return a.linia < b.linia; });
    return wynik;
}

std::string wiersz(const std::string &nazwaPliku, const Komunikat &komunikat) {
    return nazwaPliku + ":" + std::to_string(komunikat.linia) +
           (komunikat.blad ? ": błąd: " : ": ostrzeżenie: ") + komunikat.tekst;
}

void wypiszPytania(std::ostream &wyjscie, const std::string &nazwaPliku, const WidokPliku &widok) {
    for (int n = 1; n <= liczbaPytan; ++n) {
        const long long od = plikPytan::pierwszaLiniaBloku(n);
        const long long doLinii = od + liniiPytania - 1;
        if (n > 1) {
            wyjscie << '\n';
        }
        wyjscie << nazwaPliku << ": pytanie " << n << " (linie " << od << "–" << doLinii;
        if (od > widok.liczbaLinii) {
            wyjscie << ": w pliku ich nie ma";
        } else if (doLinii > widok.liczbaLinii) {
            wyjscie << ": plik kończy się na linii " << widok.liczbaLinii;
        }
        wyjscie << ")\n";
        for (int i = 0; i < static_cast<int>(Rola::Poprawna); ++i) {
            const std::string linia = widok.pole(n, i);
            wyjscie << (linia.empty() ? "" : "    ") << linia << '\n';
        }
        const std::string poprawna = widok.pole(n, static_cast<int>(Rola::Poprawna));
        wyjscie << "    poprawna odpowiedź: "
                << (plikPytan::moznaTrafic(poprawna) ? plikPytan::oczekiwanaOdpowiedz(poprawna)
                                                     : "żadna (nie da się jej wpisać)")
                << '\n';
    }
}

} // namespace sprawdzanie
