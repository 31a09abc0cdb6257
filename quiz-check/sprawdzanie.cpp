#include "sprawdzanie.h"

#include "ksztalty.h"
#include "plik_pytan.h"
#include "przesuniecia.h"
#include "utf8.h"

#include <algorithm>
#include <array>

namespace quizCheck {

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
    opis.przesuniecie = p;
    opis.etykiety = uklad.etykiety;
    opis.popsute = popsute;
    Ustalenie ustalenie{p.linia, {}, {}};
    Naprawa &naprawa = ustalenie.naprawa;

    switch (p.rodzaj) {
    case Przesuniecie::Brak: {
        bool odstepy = true;
        for (const int r : p.role) {
            const bool odstep = rola(r) == Rola::Odstep;
            naprawa.edycje.push_back({Edycja::WstawPusta, p.linia, {}, !odstep});
            odstepy = odstepy && odstep;
        }
        // Empty lines need no judgement; a missing answer is the author's to write.
        naprawa.pewnosc = odstepy ? Pewnosc::Pewna : Pewnosc::Slowa;
        break;
    }
    case Przesuniecie::Nadmiar: {
        bool wszystkiePuste = true;
        for (long long l = p.linia; l < p.linia + p.ile; ++l) {
            const std::string_view tekst = linia(widok, l);
            const bool pusta = pustaLinia(tekst);
            wszystkiePuste = wszystkiePuste && pusta;
            const std::string poczatek = pusta ? std::string() : poczatekLinii(tekst);
            opis.linie.push_back({l, poczatek});
            naprawa.edycje.push_back({Edycja::Usun, l, poczatek});
        }
        // Empty lines go unasked; whether a line of text goes is for a person to say.
        naprawa.pewnosc = wszystkiePuste ? Pewnosc::Pewna : Pewnosc::Zgadywana;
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
        naprawa.edycje.push_back({Edycja::Polacz, p.linia, {}});
        naprawa.pewnosc = Pewnosc::Zgadywana;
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
            naprawa.naprawia.push_back(n);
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
    Ustalenie ustalenie{numer, {}, {}};
    Naprawa &naprawa = ustalenie.naprawa;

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
        naprawa.edycje.push_back({Edycja::Zamien, numer, std::string(1, opis.litera)});
        naprawa.naprawia.push_back(n);
        // The letter a decoration stands around is the author's own; any other is a guess.
        naprawa.pewnosc = opis.jak == ZlaPoprawna::Ozdobiona ? Pewnosc::Pewna : Pewnosc::Zgadywana;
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
        // Written anew as UTF-8 only where the whole file turns out to be Windows-1250.
        Edycja przekoduj{Edycja::Przekoduj, 1, {}};
        przekoduj.z = Kodowanie::Windows1250;
        wynik.push_back({pierwsza, NieUtf8{pytanie, ile}, {{przekoduj}, Pewnosc::Pewna, {}}});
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
    wynik.push_back({pierwsza, DalszePytania{pierwsza, ostatnia, pytan}, {}});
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
                wynik.push_back(
                    {numerPoprawnej, PustaOdpowiedzPoprawna{n, litera, pierwszaLinia(n) + i}, {}});
            }
        }
        // The separator, where it stands in its place; "---" and the like are separators too.
        const int rolaOdstepu = n * static_cast<int>(liniiWBloku) - 1;
        const long long odstep = liniaRoli(rolaOdstepu);
        const std::string *tekst = widok.linia(odstep);
        if (tekst != nullptr && uklad.linia[static_cast<std::size_t>(rolaOdstepu)] == odstep) {
            const Ksztalt k = ksztaltLinii(*tekst);
            if (k.rodzaj != RodzajLinii::Pusta && k.rodzaj != RodzajLinii::Ozdobna) {
                wynik.push_back(
                    {odstep, TekstWOdstepie{n, poczatekLinii(bezOdstepow(*tekst))}, {}});
            }
        }
    }
    if (!widok.linie.empty() && widok.linie.front().compare(0, bomUtf8.size(), bomUtf8) == 0) {
        wynik.push_back({1, Bom{}, {{{Edycja::UsunBom, 1, {}}}, Pewnosc::Pewna, {}}});
    }
    sprawdzKodowanie(widok, wynik);
    sprawdzDalszeLinie(widok, uklad, wynik);
}

} // namespace

bool blad(const TrescUstalenia &tresc) {
    struct CzyBlad {
        bool operator()(const InnyPlik & /*p*/) const {
            return true;
        }
        bool operator()(const PustyPlik & /*p*/) const {
            return true;
        }
        bool operator()(const Niepelne & /*p*/) const {
            return true;
        }
        bool operator()(const Poslizg & /*p*/) const {
            return true;
        }
        bool operator()(const PustaTresc & /*p*/) const {
            return true;
        }
        bool operator()(const PusteOdpowiedzi & /*p*/) const {
            return true;
        }
        bool operator()(const ZlaPoprawna & /*p*/) const {
            return true;
        }
        bool operator()(const PustaOdpowiedzPoprawna & /*p*/) const {
            return false;
        }
        bool operator()(const TekstWOdstepie & /*p*/) const {
            return false;
        }
        bool operator()(const NieUtf8 & /*p*/) const {
            return false;
        }
        bool operator()(const Bom & /*p*/) const {
            return false;
        }
        bool operator()(const DalszePytania & /*p*/) const {
            return false;
        }
    };
    return std::visit(CzyBlad{}, tresc);
}

std::vector<Ustalenie> sprawdz(const WidokPliku &widok) {
    return analizuj(widok).ustalenia;
}

Analiza analizuj(const WidokPliku &widok) {
    Analiza analiza;
    std::vector<Ustalenie> &wynik = analiza.ustalenia;
    std::array<Werdykt, liczbaPytan + 1> &werdykty = analiza.werdykty;
    for (int n = 1; n <= liczbaPytan; ++n) {
        werdykty[static_cast<std::size_t>(n)] = ocen(widok, n);
    }
    if (widok.rodzaj == RodzajPliku::Utf16LE || widok.rodzaj == RodzajPliku::Utf16BE) {
        // Written anew as UTF-8 where the bytes are UTF-16 all through.
        Edycja przekoduj{Edycja::Przekoduj, 1, {}};
        przekoduj.z =
            widok.rodzaj == RodzajPliku::Utf16LE ? Kodowanie::Utf16LE : Kodowanie::Utf16BE;
        wynik.push_back({1, InnyPlik{widok.rodzaj}, {{przekoduj}, Pewnosc::Pewna, {}}});
        return analiza;
    }
    if (widok.rodzaj != RodzajPliku::Tekst) {
        wynik.push_back({1, InnyPlik{widok.rodzaj}, {}});
        return analiza;
    }
    if (widok.ostatniaZTekstem == 0) {
        wynik.push_back({1, PustyPlik{widok.liczbaLinii > 0}, {}});
        return analiza;
    }

    analiza.uklad = uloz(widok);
    const Uklad &uklad = analiza.uklad;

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
            wynik.push_back({pierwszaLinia(n), PustaTresc{n}, {}});
        }
        if (werdykt.pusteOdpowiedzi) {
            wynik.push_back({pierwszaLinia(n) + 1, PusteOdpowiedzi{n}, {}});
        }
        if (werdykt.niepoprawnaLitera) {
            wynik.push_back(zlaPoprawna(widok, n));
            if (werdykt.pustaTresc || werdykt.pusteOdpowiedzi) {
                wynik.back().naprawa.naprawia.clear(); // the letter alone does not mend it
            }
        }
    }
    if (!niepelne.empty()) {
        const long long brakOd = std::max(widok.liczbaLinii + 1, pierwszaLinia(niepelne.front()));
        wynik.push_back({widok.liczbaLinii, Niepelne{widok.liczbaLinii, niepelne, brakOd}, {}});
    }

    sprawdzOstrzezenia(widok, uklad, werdykty, wynik);
    std::stable_sort(wynik.begin(), wynik.end(),
                     [](const Ustalenie &a, const Ustalenie &b) { return a.linia < b.linia; });
    return analiza;
}

} // namespace quizCheck
