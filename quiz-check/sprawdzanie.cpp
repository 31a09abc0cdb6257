#include "sprawdzanie.h"

#include "ksztalty.h"
#include "plik_pytan.h"
#include "przesuniecia.h"
#include "utf8.h"

#include <algorithm>
#include <array>

namespace sprawdzanie {

namespace {

using plikPytan::liczbaPytan;
using plikPytan::liniiWBloku;

constexpr int rolaPoprawnej = static_cast<int>(Rola::Poprawna);

long long pierwszaLinia(int n) {
    return plikPytan::pierwszaLiniaBloku(n);
}

std::string_view linia(const WidokPliku &widok, long long numer) {
    const std::string *tekst = widok.linia(numer);
    return tekst != nullptr ? std::string_view(*tekst) : std::string_view();
}

// The start of a line as a hint keeps it: enough to quote it.
std::string poczatekLinii(std::string_view tekst) {
    return std::string(tekst.substr(0, poczatekLiniiZapasu));
}

bool takieSame(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return plikPytan::wielkaLitera(x) == plikPytan::wielkaLitera(y);
           });
}

// ----- slips --------------------------------------------------------------------------------

// Whether the lines that the search lined up with question n make a sound question: what the
// question becomes once the slips before it are mended.
bool zdrowePoNaprawie(const WidokPliku &widok, const Uklad &uklad, int n) {
    const int pierwsza = (n - 1) * static_cast<int>(liniiWBloku);
    const auto liniaRoli = [&](int i) {
        return uklad.linia[static_cast<std::size_t>(pierwsza) + static_cast<std::size_t>(i)];
    };
    const bool tresc = liniaRoli(0) != 0 && (uklad.zawinieta[static_cast<std::size_t>(pierwsza)] ||
                                             !pustaLinia(linia(widok, liniaRoli(0))));
    bool odpowiedzi = false;
    for (int i = 1; i <= 4; ++i) {
        odpowiedzi = odpowiedzi || (liniaRoli(i) != 0 && !pustaLinia(linia(widok, liniaRoli(i))));
    }
    const bool poprawna = liniaRoli(rolaPoprawnej) != 0 &&
                          literaPoprawnej(linia(widok, liniaRoli(rolaPoprawnej))) != 0;
    return tresc && odpowiedzi && poprawna;
}

Wyglad wygladLinii(const Ksztalt &k, bool przedPierwszym) {
    switch (k.rodzaj) {
    case RodzajLinii::Naglowek:
        return Wyglad::Naglowek;
    case RodzajLinii::Komentarz:
        return Wyglad::Komentarz;
    case RodzajLinii::Ozdobna:
        return Wyglad::Ozdobna;
    case RodzajLinii::Etykieta:
        return Wyglad::Odpowiedz;
    case RodzajLinii::Litera:
        return Wyglad::Litera;
    default:
        return przedPierwszym ? Wyglad::Tytul : Wyglad::Zwykly;
    }
}

Ustalenie poslizg(const WidokPliku &widok, const Uklad &uklad, int indeks,
                  const std::vector<int> &popsute) {
    const Przesuniecie &p = uklad.przesuniecia[static_cast<std::size_t>(indeks)];
    Poslizg opis;
    opis.rodzaj = static_cast<Poslizg::Rodzaj>(p.rodzaj);
    opis.pozycja = p.pozycja;
    opis.linia = p.linia;
    opis.ile = p.ile;
    opis.role = p.role;
    opis.etykiety = uklad.etykiety;
    opis.popsute = popsute;
    Ustalenie ustalenie{p.linia, true, {}, {}, false, {}};

    switch (p.rodzaj) {
    case Przesuniecie::Brak:
        ustalenie.bezpieczna = true;
        for (const int r : p.role) {
            const bool odstep = rola(r) == Rola::Odstep;
            ustalenie.edycje.push_back({Edycja::WstawPusta, p.linia, {}, !odstep});
            ustalenie.bezpieczna = ustalenie.bezpieczna && odstep;
        }
        break;
    case Przesuniecie::Nadmiar: {
        bool wszystkiePuste = true;
        for (long long l = p.linia; l < p.linia + p.ile; ++l) {
            const std::string_view tekst = linia(widok, l);
            const bool pusta = pustaLinia(tekst);
            wszystkiePuste = wszystkiePuste && pusta;
            const std::string poczatek = pusta ? std::string() : poczatekLinii(tekst);
            opis.linie.push_back({l, poczatek});
            ustalenie.edycje.push_back({Edycja::Usun, l, poczatek, false});
        }
        ustalenie.bezpieczna = wszystkiePuste;
        if (wszystkiePuste) {
            opis.pusteOd = p.linia;
            opis.pusteDo = p.linia + p.ile - 1;
            while (opis.pusteOd > 1 && pustaLinia(linia(widok, opis.pusteOd - 1))) {
                --opis.pusteOd;
            }
            while (opis.pusteDo < widok.liczbaZachowanych() &&
                   pustaLinia(linia(widok, opis.pusteDo + 1))) {
                ++opis.pusteDo;
            }
        } else if (p.ile == 1) {
            opis.wyglad = wygladLinii(ksztaltLinii(linia(widok, p.linia)), p.pozycja == 0);
        }
        break;
    }
    case Przesuniecie::Zawiniecie:
        opis.linie.push_back({p.linia + 1, poczatekLinii(linia(widok, p.linia + 1))});
        ustalenie.edycje.push_back({Edycja::Polacz, p.linia, {}, false});
        break;
    }

    const int pierwsze = popsute.front();
    const int rolaPierwszej = (pierwsze - 1) * static_cast<int>(liniiWBloku) + rolaPoprawnej;
    const long long stoi = uklad.linia[static_cast<std::size_t>(rolaPierwszej)];
    if (stoi != 0 && stoi != liniaRoli(rolaPierwszej)) {
        opis.poprawnaStoi = stoi;
        opis.poprawnaCzytana = liniaRoli(rolaPierwszej);
    }
    opis.zadnegoPunktu = std::none_of(popsute.begin(), popsute.end(), [&widok](int n) {
        return literaPoprawnej(widok.pole(n, rolaPoprawnej)) != 0;
    });
    for (const int n : popsute) {
        const std::vector<int> &sprawcy = uklad.sprawcy[static_cast<std::size_t>(n)];
        if (sprawcy.size() == 1 && zdrowePoNaprawie(widok, uklad, n)) {
            ustalenie.naprawia.push_back(n);
        }
    }
    ustalenie.tresc = std::move(opis);
    return ustalenie;
}

// ----- questions broken in their own lines ---------------------------------------------------

Ustalenie zlaPoprawna(const WidokPliku &widok, int n) {
    const long long numer = pierwszaLinia(n) + rolaPoprawnej;
    const std::string_view liniaPoprawna = widok.pole(n, rolaPoprawnej);
    const std::string_view porownywana = plikPytan::bezOdstepowWokol(liniaPoprawna);
    ZlaPoprawna opis;
    opis.jak = ZlaPoprawna::Inna;
    opis.pytanie = n;
    opis.cytat = poczatekLinii(porownywana);
    Ustalenie ustalenie{numer, true, {}, {}, false, {}};

    const Ksztalt k = ksztaltLinii(liniaPoprawna);
    const bool literaOdpowiedzi = k.litera >= 'A' && k.litera <= 'D';
    if (porownywana.empty()) {
        opis.jak = ZlaPoprawna::Pusta;
    } else if (k.rodzaj == RodzajLinii::Litera && k.podobna) {
        opis.jak = ZlaPoprawna::Podobna;
        opis.litera = literaOdpowiedzi ? k.litera : '\0';
        const std::string_view znak = bezOdstepow(liniaPoprawna);
        opis.kod = kodZnaku(znak, 0, znak.size());
    } else if (k.rodzaj == RodzajLinii::Litera) {
        opis.jak = literaOdpowiedzi ? ZlaPoprawna::Ozdobiona : ZlaPoprawna::InnaLitera;
        opis.litera = literaOdpowiedzi ? k.litera : '\0';
        ustalenie.bezpieczna = literaOdpowiedzi;
    } else if (k.rodzaj == RodzajLinii::Etykieta) {
        opis.jak = ZlaPoprawna::ZEtykieta;
        opis.litera = k.litera;
    } else {
        const std::string_view slowo = bezOdstepow(liniaPoprawna);
        for (int i = 1; i <= 4; ++i) {
            const std::string_view odpowiedz = trescOdpowiedzi(widok.pole(n, i));
            if (!odpowiedz.empty() && takieSame(odpowiedz, slowo)) {
                // More than one answer of that text: no letter is clear.
                opis.litera = opis.litera == 0 ? static_cast<char>('A' + i - 1) : '?';
            }
        }
        if (opis.litera == '?') {
            opis.litera = 0;
        }
        const bool zOdstepem =
            std::any_of(slowo.begin(), slowo.end(), [](char z) { return plikPytan::jestBialy(z); });
        opis.jak = opis.litera != 0 ? ZlaPoprawna::ZOdpowiedzi
                   : zOdstepem      ? ZlaPoprawna::ZOdstepem
                                    : ZlaPoprawna::Inna;
    }
    if (opis.litera != 0) {
        ustalenie.edycje.push_back({Edycja::Zamien, numer, std::string(1, opis.litera), false});
        ustalenie.naprawia.push_back(n);
    }
    ustalenie.tresc = std::move(opis);
    return ustalenie;
}

// ----- warnings -------------------------------------------------------------------------------

void sprawdzKodowanie(const WidokPliku &widok, std::vector<Ustalenie> &wynik) {
    long long pierwsza = 0;
    long long ile = 0;
    for (std::size_t i = 0; i < widok.linie.size(); ++i) {
        if (!poprawneUtf8(widok.linie[i])) {
            ++ile;
            pierwsza = pierwsza == 0 ? static_cast<long long>(i) + 1 : pierwsza;
        }
    }
    if (ile > 0) {
        const auto pytanie = static_cast<int>((pierwsza - 1) / liniiWBloku + 1);
        wynik.push_back({pierwsza, false, NieUtf8{pytanie, ile}, {}, false, {}});
    }
}

void sprawdzDalszeLinie(const WidokPliku &widok, const Uklad &uklad,
                        std::vector<Ustalenie> &wynik) {
    const long long poBlokach = std::max(liniiPytan, uklad.ostatniaLinia) + 1;
    long long pierwsza = 0;
    for (long long l = poBlokach; l <= widok.liczbaZachowanych() && pierwsza == 0; ++l) {
        if (!pustaLinia(linia(widok, l))) {
            pierwsza = l;
        }
    }
    if (pierwsza == 0 && widok.tekstPoZapasie >= poBlokach) {
        pierwsza = widok.tekstPoZapasie;
    }
    if (pierwsza == 0) {
        return; // empty lines at the end
    }
    const long long ostatnia = std::max(pierwsza, widok.ostatniaZTekstem);
    const long long pytan = (ostatnia - pierwsza) / liniiWBloku + 1;
    wynik.push_back({pierwsza, false, DalszePytania{pierwsza, ostatnia, pytan}, {}, false, {}});
}

void sprawdzOstrzezenia(const WidokPliku &widok, const Uklad &uklad,
                        const std::array<Werdykt, liczbaPytan + 1> &werdykty,
                        std::vector<Ustalenie> &wynik) {
    for (int n = 1; n <= liczbaPytan; ++n) {
        const long long numerPoprawnej = pierwszaLinia(n) + rolaPoprawnej;
        const char litera = literaPoprawnej(widok.pole(n, rolaPoprawnej));
        if (!werdykty[static_cast<std::size_t>(n)].zepsute() && litera != 0) {
            const int i = litera - 'A' + 1;
            if (pustaLinia(widok.pole(n, i))) {
                wynik.push_back({numerPoprawnej,
                                 false,
                                 PustaOdpowiedzPoprawna{n, litera, pierwszaLinia(n) + i},
                                 {},
                                 false,
                                 {}});
            }
        }
        // The separator, where it stands in its place; "---" and the like are separators too.
        const int rolaOdstepu = n * static_cast<int>(liniiWBloku) - 1;
        const long long odstep = liniaRoli(rolaOdstepu);
        const std::string *tekst = widok.linia(odstep);
        if (tekst != nullptr && uklad.linia[static_cast<std::size_t>(rolaOdstepu)] == odstep) {
            const Ksztalt k = ksztaltLinii(*tekst);
            if (k.rodzaj != RodzajLinii::Pusta && k.rodzaj != RodzajLinii::Ozdobna) {
                wynik.push_back({odstep,
                                 false,
                                 TekstWOdstepie{n, poczatekLinii(bezOdstepow(*tekst))},
                                 {},
                                 false,
                                 {}});
            }
        }
    }
    if (!widok.linie.empty() && widok.linie.front().compare(0, bomUtf8.size(), bomUtf8) == 0) {
        wynik.push_back({1, false, Bom{}, {}, false, {}});
    }
    sprawdzKodowanie(widok, wynik);
    sprawdzDalszeLinie(widok, uklad, wynik);
}

} // namespace

std::vector<Ustalenie> sprawdz(const WidokPliku &widok) {
    if (widok.rodzaj != RodzajPliku::Tekst) {
        return {{1, true, InnyPlik{widok.rodzaj}, {}, false, {}}};
    }
    if (widok.ostatniaZTekstem == 0) {
        return {{1, true, PustyPlik{widok.liczbaLinii > 0}, {}, false, {}}};
    }

    std::array<Werdykt, liczbaPytan + 1> werdykty{};
    for (int n = 1; n <= liczbaPytan; ++n) {
        werdykty[static_cast<std::size_t>(n)] = ocen(widok, n);
    }
    const Uklad uklad = uloz(widok);
    std::vector<Ustalenie> wynik;

    // Slips, each with the broken questions it puts out of place; a slip that puts no broken
    // question out of place is no error, and not worth a word.
    for (std::size_t i = 0; i < uklad.przesuniecia.size(); ++i) {
        std::vector<int> popsute;
        for (int n = 1; n <= liczbaPytan; ++n) {
            const std::vector<int> &sprawcy = uklad.sprawcy[static_cast<std::size_t>(n)];
            if (werdykty[static_cast<std::size_t>(n)].zepsute() &&
                std::find(sprawcy.begin(), sprawcy.end(), static_cast<int>(i)) != sprawcy.end()) {
                popsute.push_back(n);
            }
        }
        if (!popsute.empty()) {
            wynik.push_back(poslizg(widok, uklad, static_cast<int>(i), popsute));
        }
    }

    // Broken questions in their own places.
    std::vector<int> niepelne;
    for (int n = 1; n <= liczbaPytan; ++n) {
        const Werdykt &werdykt = werdykty[static_cast<std::size_t>(n)];
        if (!werdykt.zepsute() || !uklad.sprawcy[static_cast<std::size_t>(n)].empty()) {
            continue;
        }
        if (werdykt.niepelne) {
            niepelne.push_back(n);
            continue;
        }
        if (werdykt.pustaTresc) {
            wynik.push_back({pierwszaLinia(n), true, PustaTresc{n}, {}, false, {}});
        }
        if (werdykt.pusteOdpowiedzi) {
            wynik.push_back({pierwszaLinia(n) + 1, true, PusteOdpowiedzi{n}, {}, false, {}});
        }
        if (werdykt.niepoprawnaLitera) {
            wynik.push_back(zlaPoprawna(widok, n));
            if (werdykt.pustaTresc || werdykt.pusteOdpowiedzi) {
                wynik.back().naprawia.clear(); // the letter alone does not mend it
            }
        }
    }
    if (!niepelne.empty()) {
        const long long brakOd = std::max(widok.liczbaLinii + 1, pierwszaLinia(niepelne.front()));
        wynik.push_back({widok.liczbaLinii,
                         true,
                         Niepelne{widok.liczbaLinii, niepelne, brakOd},
                         {},
                         false,
                         {}});
    }

    sprawdzOstrzezenia(widok, uklad, werdykty, wynik);
    std::stable_sort(wynik.begin(), wynik.end(),
                     [](const Ustalenie &a, const Ustalenie &b) { return a.linia < b.linia; });
    return wynik;
}

} // namespace sprawdzanie
