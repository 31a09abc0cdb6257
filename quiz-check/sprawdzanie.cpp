#include "sprawdzanie.h"

#include "ksztalty.h"
#include "plik_pytan.h"
#include "przesuniecia.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <cctype>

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

// The file being checked, with what is worked out of it once: the shapes of its lines, the
// verdicts of its questions and how its lines line up with them.
struct Plik {
    const WidokPliku &widok;
    const Analiza &analiza;

    std::string_view linia(long long numer) const {
        return quizCheck::linia(widok, numer);
    }
    const Ksztalt &ksztalt(long long numer) const {
        return analiza.ksztalt(numer);
    }
    bool pusta(long long numer) const {
        return ksztalt(numer).rodzaj == RodzajLinii::Pusta;
    }
    const Uklad &uklad() const {
        return analiza.uklad;
    }
};

bool takieSame(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return plikPytan::wielkaLitera(x) == plikPytan::wielkaLitera(y);
           });
}

// ----- slips --------------------------------------------------------------------------------

// Whether the lines that the search lined up with question n make a sound question: what the
// question becomes once the slips before it are mended.
bool zdrowePoNaprawie(const Plik &plik, int n) {
    const Uklad &uklad = plik.uklad();
    const auto liniaRoli = [&](int i) { return uklad.liniaPola(n, i); };
    const auto pierwsza = static_cast<std::size_t>((n - 1) * liniiWBloku);
    const bool tresc =
        liniaRoli(0) != 0 && (uklad.zawinieta[pierwsza] || !plik.pusta(liniaRoli(0)));
    bool odpowiedzi = false;
    for (int i = 1; i <= 4; ++i) {
        odpowiedzi = odpowiedzi || (liniaRoli(i) != 0 && !plik.pusta(liniaRoli(i)));
    }
    const bool poprawna =
        liniaRoli(rolaPoprawnej) != 0 && literaPoprawnej(plik.linia(liniaRoli(rolaPoprawnej))) != 0;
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

// Whether the answer line holds the labels of the answers after it: "A) Kraków B) Gdańsk …".
bool odpowiedziWLinii(std::string_view tekst, const std::vector<int> &role) {
    for (const int r : role) {
        const Rola jaka = rola(r);
        if (jaka < Rola::OdpowiedzA || jaka > Rola::OdpowiedzD) {
            return false;
        }
        const char litera = literaRoli(jaka);
        bool jest = false;
        for (std::size_t i = tekst.find(' '); i != std::string_view::npos && !jest;
             i = tekst.find(' ', i + 1)) {
            const Ksztalt k = ksztaltLinii(tekst.substr(i + 1));
            jest = k.rodzaj == RodzajLinii::Etykieta && k.litera == litera;
        }
        if (!jest) {
            return false;
        }
    }
    return !role.empty();
}

Ustalenie zlaPoprawna(const Plik &plik, int n, long long numer);

Ustalenie poslizg(const Plik &plik, int indeks, const std::vector<int> &popsute) {
    const WidokPliku &widok = plik.widok;
    const Uklad &uklad = plik.uklad();
    const Przesuniecie &p = uklad.przesuniecia[static_cast<std::size_t>(indeks)];
    Poslizg opis;
    opis.przesuniecie = p;
    opis.etykiety = uklad.etykiety;
    opis.popsute = popsute;
    Ustalenie ustalenie{p.linia, {}, {}};
    Naprawa &naprawa = ustalenie.naprawa;

    switch (p.rodzaj) {
    case Przesuniecie::Brak: {
        // Empty lines need no judgement; a missing answer is the author's to write.
        for (const int r : p.role) {
            naprawa.edycje.push_back(rola(r) == Rola::Odstep ? edycja::wstawPusta(p.linia)
                                                             : edycja::dopisz(p.linia));
        }
        if (p.linia > 1 && odpowiedziWLinii(plik.linia(p.linia - 1), p.role)) {
            opis.wJednejLinii = p.linia - 1; // written, but on one line: to be split, not added
            ustalenie.linia = opis.wJednejLinii;
            naprawa.edycje.clear();
        }
        break;
    }
    case Przesuniecie::Nadmiar: {
        bool wszystkiePuste = true;
        for (long long l = p.linia; l < p.linia + p.ile; ++l) {
            const bool pusta = plik.pusta(l);
            wszystkiePuste = wszystkiePuste && pusta;
            const std::string poczatek = pusta ? std::string() : poczatekLinii(plik.linia(l));
            opis.linie.push_back({l, poczatek});
            naprawa.edycje.push_back(edycja::usun(l, poczatek));
        }
        if (wszystkiePuste) {
            opis.pusteOd = p.linia;
            opis.pusteDo = p.linia + p.ile - 1;
            while (opis.pusteOd > 1 && plik.pusta(opis.pusteOd - 1)) {
                --opis.pusteOd;
            }
            while (opis.pusteDo < widok.liczbaZachowanych() && plik.pusta(opis.pusteDo + 1)) {
                ++opis.pusteDo;
            }
        } else if (p.ile == 1) {
            opis.wyglad = wygladLinii(plik.ksztalt(p.linia), p.pozycja == 0);
        }
        break;
    }
    case Przesuniecie::Zawiniecie:
        opis.linie.push_back({p.linia + 1, poczatekLinii(plik.linia(p.linia + 1))});
        naprawa.edycje.push_back(edycja::polacz(p.linia));
        break;
    }

    if (!popsute.empty()) {
        const int pierwsze = popsute.front();
        const long long stoi = uklad.liniaPola(pierwsze, rolaPoprawnej);
        const long long czytana = pierwszaLinia(pierwsze) + rolaPoprawnej;
        if (stoi != 0 && stoi != czytana) {
            opis.poprawnaStoi = stoi;
            opis.poprawnaCzytana = czytana;
        }
    }
    opis.zadnegoPunktu = std::none_of(popsute.begin(), popsute.end(), [&widok](int n) {
        return literaPoprawnej(widok.pole(n, rolaPoprawnej)) != 0;
    });
    for (const int n : popsute) {
        const std::vector<int> &sprawcy = uklad.sprawcy[static_cast<std::size_t>(n)];
        if (!naprawa.edycje.empty() && sprawcy.size() == 1 && zdrowePoNaprawie(plik, n)) {
            naprawa.naprawia.push_back(n);
        }
    }
    ustalenie.tresc = std::move(opis);
    return ustalenie;
}

// The text of the lines kept of a file (the questions whole, the start of the lines after
// them), to make edits on and read again.
std::string tekstWidoku(const WidokPliku &widok) {
    std::string tekst;
    for (long long l = 1; l <= widok.liczbaZachowanych(); ++l) {
        tekst += *widok.linia(l);
        tekst += '\n';
    }
    return tekst;
}

// The letter the author wrote for question n: that of the line the search lined up with its
// correct answer; 0 where it is none.
char literaAutora(const Plik &plik, int n) {
    const long long l = plik.uklad().liniaPola(n, rolaPoprawnej);
    return l != 0 ? literaPoprawnej(plik.linia(l)) : '\0';
}

// A hint claims only what its edits, made, do: each question it claims to mend is then sound
// and scores the letter its author wrote for it. A hint that would make a question score
// another letter is no hint: it gives way to words.
bool dotrzymuje(const Plik &plik, const std::vector<Edycja> &edycje,
                const std::vector<int> &naprawia) {
    const WidokPliku po = widokTekstu(zastosuj(tekstWidoku(plik.widok), edycje, "\n"));
    for (const int n : naprawia) {
        const char litera = literaAutora(plik, n);
        if (ocen(po, n).zepsute() || literaPoprawnej(po.pole(n, rolaPoprawnej)) != litera) {
            return false;
        }
    }
    // Nor does it cost a question that scored its point.
    return nicNieTraciPunktu(plik.widok, po);
}

// Whether the edits only take out empty lines of runs of them, each run keeping exactly one,
// which then stands where a question's empty line belongs: whichever of the run's lines is
// taken, the file comes out the same, however its other lines are read.
bool tylkoZdwojonePuste(const Plik &plik, const std::vector<Edycja> &edycje) {
    std::vector<long long> usuwane;
    for (const Edycja &e : edycje) {
        const auto *u = std::get_if<UsunLinie>(&e);
        if (u == nullptr || !plik.pusta(u->linia)) {
            return false;
        }
        usuwane.push_back(u->linia);
    }
    // Each run of empty lines once, in the order of the file.
    std::sort(usuwane.begin(), usuwane.end());
    const auto usuwana = [&usuwane](long long l) {
        return std::binary_search(usuwane.begin(), usuwane.end(), l);
    };
    for (std::size_t i = 0; i < usuwane.size();) {
        long long od = usuwane[i];
        while (od > 1 && plik.pusta(od - 1)) {
            --od;
        }
        long long doLinii = usuwane[i];
        while (doLinii < plik.widok.liczbaZachowanych() && plik.pusta(doLinii + 1)) {
            ++doLinii;
        }
        long long zostaje = 0;
        long long ktora = 0;
        for (long long w = od; w <= doLinii; ++w) {
            if (!usuwana(w)) {
                ++zostaje;
                ktora = w;
            }
        }
        if (zostaje != 1) {
            return false;
        }
        // Where the line kept stands once the others are out: a question's empty line.
        const long long przed =
            std::lower_bound(usuwane.begin(), usuwane.end(), ktora) - usuwane.begin();
        const long long po = ktora - przed;
        if (po % liniiWBloku != 0 || po > liniiPytan) {
            return false;
        }
        while (i < usuwane.size() && usuwane[i] <= doLinii) {
            ++i;
        }
    }
    return true;
}

// The hints of a group of slips, which are followed together: where they would not keep their
// word, the lines could be read more than one way (answers that are letters themselves), and
// that is said, with no hint that could lead astray.
void sprawdzObietnice(const Plik &plik, std::vector<Ustalenie> &grupa,
                      const std::vector<std::vector<int>> &popsute) {
    std::vector<Edycja> edycje;
    std::vector<int> naprawia;
    for (const Ustalenie &u : grupa) {
        edycje.insert(edycje.end(), u.naprawa.edycje.begin(), u.naprawa.edycje.end());
        naprawia.insert(naprawia.end(), u.naprawa.naprawia.begin(), u.naprawa.naprawia.end());
    }
    // Answers that are single letters look like correct answers: where the slips' questions
    // have such answers, which line is which cannot be told.
    bool litery = false;
    for (const std::vector<int> &pytania : popsute) {
        for (const int n : pytania) {
            for (int i = 1; i <= 4; ++i) {
                const Ksztalt &k = plik.ksztalt(plik.uklad().liniaPola(n, i));
                // A template's bare label ("D)" as answer D) is an answer yet to be written.
                const bool etykieta = !k.samaLitera && k.litera == literaRoli(rola(i));
                litery = litery || (k.rodzaj == RodzajLinii::Litera && !etykieta);
            }
        }
    }
    if (edycje.empty() ||
        ((!litery || tylkoZdwojonePuste(plik, edycje)) && dotrzymuje(plik, edycje, naprawia))) {
        return;
    }
    for (Ustalenie &u : grupa) {
        u.naprawa = Naprawa{};
        if (auto *p = std::get_if<Poslizg>(&u.tresc)) {
            p->niepewny = true;
            p->litery = litery;
        }
    }
}

// The letter of the correct answer written above the answers: the line too many and the line
// missing after the answers are one slip, told as one ("przenieś literę C z linii 9 do linii 13").
void jednaLitera(const Plik &plik, std::vector<Ustalenie> &grupa) {
    for (std::size_t i = 0; i + 1 < grupa.size(); ++i) {
        const Przesuniecie &pa = std::get<Poslizg>(grupa[i].tresc).przesuniecie;
        const Przesuniecie &pb = std::get<Poslizg>(grupa[i + 1].tresc).przesuniecie;
        const Ksztalt k = plik.ksztalt(pa.linia);
        if (pa.rodzaj != Przesuniecie::Nadmiar || pa.ile != 1 || !k.literaOdpowiedzi() ||
            pb.rodzaj != Przesuniecie::Brak || pb.ile != 1 ||
            rola(pb.role.front()) != Rola::Poprawna ||
            pytanieRoli(pb.role.front()) != pytanieRoli(std::min(pa.pozycja, liczbaRol - 1))) {
            continue;
        }
        const int n = pytanieRoli(pb.role.front());
        Ustalenie przeniesienie{
            pa.linia,
            PrzeniesionaLitera{n, k.litera, pa.linia, pierwszaLinia(n) + rolaPoprawnej},
            {}};
        przeniesienie.naprawa.edycje = {
            edycja::przenies(pa.linia, poczatekLinii(plik.linia(pa.linia)), pb.linia,
                             std::string(bezOdstepow(plik.linia(pa.linia))))};
        grupa[i] = std::move(przeniesienie);
        grupa.erase(grupa.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

// Each slip of the group names the others, with which alone it may be mended.
void razemZInnymi(std::vector<Ustalenie> &grupa) {
    for (Ustalenie &u : grupa) {
        if (auto *p = std::get_if<Poslizg>(&u.tresc)) {
            for (const Ustalenie &inne : grupa) {
                if (&inne != &u) {
                    p->razemZ.push_back(inne.linia);
                }
            }
        }
    }
}

// A correct answer decorated ("B)") in a question that the slips put out of place: told now,
// where it stands, not only once the slips are mended.
void ozdobionePoprawne(const Plik &plik, const std::vector<std::vector<int>> &popsute,
                       std::vector<Ustalenie> &wynik) {
    const Uklad &uklad = plik.uklad();
    for (int n = 1; n <= liczbaPytan; ++n) {
        const long long l = uklad.liniaPola(n, rolaPoprawnej);
        const bool wGrupie = std::any_of(popsute.begin(), popsute.end(), [n](const auto &p) {
            return std::find(p.begin(), p.end(), n) != p.end();
        });
        if (!wGrupie || l == 0 || l == pierwszaLinia(n) + rolaPoprawnej ||
            literaPoprawnej(plik.linia(l)) != 0 || plik.pusta(l)) {
            continue;
        }
        Ustalenie zla = zlaPoprawna(plik, n, l);
        if (std::get<ZlaPoprawna>(zla.tresc).jak == ZlaPoprawna::Ozdobiona) {
            zla.naprawa.naprawia.clear(); // the slips first
            wynik.push_back(std::move(zla));
        }
    }
}

// The slips of the file: each one put right only with the others of its group is told with
// them; a group that puts a broken question out of place is an error, each of its slips with
// its own hint; one that puts only questions that still score out of place, so that they
// show the wrong lines, a warning.
void sprawdzPoslizgi(const Plik &plik, std::vector<Ustalenie> &wynik) {
    const Uklad &uklad = plik.uklad();
    const Werdykty &werdykty = plik.analiza.werdykty;
    const std::size_t ile = uklad.przesuniecia.size();
    const auto przesuwa = [&uklad](std::size_t i, int n) {
        const std::vector<int> &sprawcy = uklad.sprawcy[static_cast<std::size_t>(n)];
        return std::find(sprawcy.begin(), sprawcy.end(), static_cast<int>(i)) != sprawcy.end();
    };
    for (std::size_t od = 0; od < ile;) {
        std::size_t doGrupy = od;
        while (doGrupy < ile && uklad.przesuniecia[doGrupy].grupa == uklad.przesuniecia[od].grupa) {
            ++doGrupy;
        }
        // The broken questions each slip puts out of place, and the sound ones.
        std::vector<std::vector<int>> popsute(doGrupy - od);
        std::vector<int> pomieszane;
        bool zBledem = false;
        for (std::size_t i = od; i < doGrupy; ++i) {
            for (int n = 1; n <= liczbaPytan; ++n) {
                if (!przesuwa(i, n)) {
                    continue;
                }
                if (werdykty[static_cast<std::size_t>(n)].zepsute()) {
                    popsute[i - od].push_back(n);
                    zBledem = true;
                } else if (uklad.liniaPola(n, 0) != pierwszaLinia(n) &&
                           std::find(pomieszane.begin(), pomieszane.end(), n) == pomieszane.end()) {
                    pomieszane.push_back(n); // scores, but shows another line as its question
                }
            }
        }
        if (!zBledem && !pomieszane.empty()) {
            // Told once, at the group's first slip, with the hints of all its slips.
            Ustalenie ostrzezenie = poslizg(plik, static_cast<int>(od), pomieszane);
            // A slip of the group that only words can mend leaves the whole mend to words.
            Naprawa razem;
            bool wSlowach = false;
            for (std::size_t i = od; i < doGrupy; ++i) {
                const Naprawa n = poslizg(plik, static_cast<int>(i), {}).naprawa;
                razem.edycje.insert(razem.edycje.end(), n.edycje.begin(), n.edycje.end());
                wSlowach = wSlowach || n.pusta();
            }
            if (wSlowach) {
                razem.edycje.clear();
            }
            Poslizg opis = std::get<Poslizg>(ostrzezenie.tresc);
            std::sort(pomieszane.begin(), pomieszane.end());
            ostrzezenie.tresc = PomieszanePytania{std::move(opis), pomieszane};
            ostrzezenie.naprawa = std::move(razem);
            wynik.push_back(std::move(ostrzezenie));
        }
        if (zBledem) {
            std::vector<Ustalenie> grupa;
            for (std::size_t i = od; i < doGrupy; ++i) {
                grupa.push_back(poslizg(plik, static_cast<int>(i), popsute[i - od]));
            }
            sprawdzObietnice(plik, grupa, popsute);
            jednaLitera(plik, grupa);
            // Slips that put each other right: the questions after them are in place, and would
            // not be with one of them mended alone. Mended only together: each says so.
            long long razem = 0;
            for (std::size_t i = od; i < doGrupy; ++i) {
                razem += uklad.przesuniecia[i].przesuniecie();
            }
            if (grupa.size() > 1 && razem == 0) {
                razemZInnymi(grupa);
            }
            wynik.insert(wynik.end(), grupa.begin(), grupa.end());
            ozdobionePoprawne(plik, popsute, wynik);
        }
        od = doGrupy;
    }
}

// ----- questions broken in their own lines ---------------------------------------------------

// Letters of more than one answer: "A C", "B, C", "A/B", "CD".
bool kilkaLiter(std::string_view slowo) {
    int liter = 0;
    for (const char znak : slowo) {
        const char wielka = plikPytan::wielkaLitera(znak);
        if (wielka >= 'A' && wielka <= 'D') {
            ++liter;
        } else if (std::string_view(" \t,;/+&").find(znak) == std::string_view::npos) {
            return false;
        }
    }
    return liter >= 2;
}

// The letter that a Polish letter typed with AltGr held a moment too long stands for: Ą for A,
// Ć for C (in either case); 0 for any other.
char literaZAltGr(std::string_view slowo) {
    if (slowo == "Ą" || slowo == "ą") {
        return 'A';
    }
    if (slowo == "Ć" || slowo == "ć") {
        return 'C';
    }
    return 0;
}

// The correct-answer line `tekst` of question n, at line `numer`, which is not A, B, C or D as
// the quiz compares it: what it is, and the letter probably meant.
Ustalenie zlaPoprawna(const Plik &plik, int n, long long numer) {
    const std::string_view tekst = plik.linia(numer);
    const std::string_view porownywana = plikPytan::bezOdstepowWokol(tekst);
    ZlaPoprawna opis;
    opis.jak = ZlaPoprawna::Inna;
    opis.pytanie = n;
    opis.linia = numer;
    opis.cytat = poczatekLinii(porownywana);
    Ustalenie ustalenie{numer, {}, {}};
    Naprawa &naprawa = ustalenie.naprawa;

    const Ksztalt &k = plik.ksztalt(numer);
    const bool literaOdpowiedzi = k.litera >= 'A' && k.litera <= 'D';
    const std::string_view slowo = bezOdstepow(tekst);
    if (porownywana.empty()) {
        opis.jak = ZlaPoprawna::Pusta;
    } else if (k.rodzaj == RodzajLinii::Litera && k.podobna) {
        opis.jak = ZlaPoprawna::Podobna;
        opis.litera = literaOdpowiedzi ? k.litera : '\0';
        opis.kod = utf8::kod(slowo, 0, slowo.size());
    } else if (k.rodzaj == RodzajLinii::Litera) {
        opis.jak = literaOdpowiedzi ? ZlaPoprawna::Ozdobiona : ZlaPoprawna::InnaLitera;
        opis.litera = literaOdpowiedzi ? k.litera : literaZAltGr(slowo);
    } else if (const char zAltGr = literaZAltGr(slowo); zAltGr != 0) {
        opis.jak = ZlaPoprawna::InnaLitera;
        opis.litera = zAltGr;
    } else if (k.rodzaj == RodzajLinii::Etykieta) {
        opis.jak = ZlaPoprawna::ZEtykieta;
        opis.litera = k.litera;
    } else if (const char litera = literaZOpisem(slowo); litera != 0) {
        opis.jak = ZlaPoprawna::ZOpisem;
        opis.litera = litera;
    } else if (kilkaLiter(slowo)) {
        opis.jak = ZlaPoprawna::KilkaLiter;
    } else {
        bool zOdpowiedzi = false;
        for (int i = 1; i <= 4; ++i) {
            const std::string_view odpowiedz = trescOdpowiedzi(plik.widok.pole(n, i));
            if (!odpowiedz.empty() && takieSame(odpowiedz, slowo)) {
                // More than one answer of that text: no letter is clear.
                opis.litera = opis.litera == 0 ? static_cast<char>('A' + i - 1) : '?';
                zOdpowiedzi = true;
            }
        }
        if (opis.litera == '?') {
            opis.litera = 0;
        }
        const bool zOdstepem =
            std::any_of(slowo.begin(), slowo.end(), [](char z) { return plikPytan::jestBialy(z); });
        opis.jak = zOdpowiedzi ? ZlaPoprawna::ZOdpowiedzi
                   : zOdstepem ? ZlaPoprawna::KilkaSlow
                               : ZlaPoprawna::Inna;
    }
    if (opis.litera != 0) {
        // The letter a decoration stands around, or that words name ("Odp: C"), is the
        // author's own; any other is a guess.
        const bool wlasna = opis.jak == ZlaPoprawna::Ozdobiona || opis.jak == ZlaPoprawna::ZOpisem;
        naprawa.edycje.push_back(wlasna ? edycja::zostawLitere(numer, opis.litera)
                                        : edycja::wpiszLitere(numer, opis.litera));
        naprawa.naprawia.push_back(n);
    }
    ustalenie.tresc = std::move(opis);
    return ustalenie;
}

// ----- warnings -------------------------------------------------------------------------------

void sprawdzKodowanie(const WidokPliku &widok, std::vector<Ustalenie> &wynik) {
    long long pierwsza = 0;
    long long ile = 0;
    DowodyStarego dowody;
    std::vector<std::string_view> stare; // the lines that are not UTF-8
    bool zUtf8 = false;
    for (std::size_t i = 0; i < widok.linie.size(); ++i) {
        const std::string &linia = widok.linie[i];
        if (utf8::poprawny(linia)) {
            zUtf8 = zUtf8 || std::any_of(linia.begin(), linia.end(), [](char z) {
                        return static_cast<unsigned char>(z) >= 0x80;
                    });
            continue;
        }
        ++ile;
        pierwsza = pierwsza == 0 ? static_cast<long long>(i) + 1 : pierwsza;
        stare.emplace_back(linia);
        dowody.dodaj(linia);
    }
    if (ile == 0) {
        return;
    }
    // Told by all the lines together; then each must be plainly Polish text in it, and hold no
    // UTF-8 letters beside its other bytes (either could be right).
    StaryZapis zapis = dowody.zapis(zUtf8);
    const Kodowanie z =
        zapis == StaryZapis::Iso88592 ? Kodowanie::Iso88592 : Kodowanie::Windows1250;
    for (const std::string_view linia : stare) {
        bool znakiUtf8 = false;
        for (std::size_t k = 0; k < linia.size() && !znakiUtf8; ++k) {
            znakiUtf8 = utf8::dlugosc(linia, k) > 1;
        }
        if (znakiUtf8 || !tekstStarego(linia, z)) {
            zapis = StaryZapis::NieWiadomo;
        }
    }
    const auto pytanie = static_cast<int>((pierwsza - 1) / liniiWBloku + 1);
    Naprawa naprawa;
    // Written anew as UTF-8 where the bytes plainly are the text of one old code page; the
    // reading of the whole file tells whether each line of it is.
    if (zapis != StaryZapis::NieWiadomo) {
        naprawa.przekodowanie = Przekodowanie{
            zapis == StaryZapis::Iso88592 ? Kodowanie::Iso88592 : Kodowanie::Windows1250, zUtf8};
    }
    wynik.push_back({pierwsza, NieUtf8{pytanie, ile, zapis, zUtf8}, std::move(naprawa)});
}

void sprawdzDalszeLinie(const Plik &plik, std::vector<Ustalenie> &wynik) {
    const WidokPliku &widok = plik.widok;
    const Uklad &uklad = plik.uklad();
    const long long poBlokach = std::max(liniiPytan, uklad.ostatniaLinia) + 1;
    long long pierwsza = 0;
    for (long long l = poBlokach; l <= widok.liczbaZachowanych() && pierwsza == 0; ++l) {
        if (!plik.pusta(l)) {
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
    // Questions have answers or letters; notes have neither.
    bool jakPytania = false;
    for (long long l = pierwsza; l <= std::min(ostatnia, widok.liczbaZachowanych()); ++l) {
        const RodzajLinii r = plik.ksztalt(l).rodzaj;
        jakPytania = jakPytania || r == RodzajLinii::Etykieta || r == RodzajLinii::Litera;
    }
    jakPytania = jakPytania || ostatnia > widok.liczbaZachowanych();
    wynik.push_back({pierwsza, DalszePytania{pierwsza, ostatnia, pytan, jakPytania}, {}});
}

// Whether text holds Markdown's bold: "**" opening before a word, and "**" closing after one,
// before a space, a sign or the end ("2**3 + 1**2" is no bold).
bool pogrubienie(std::string_view tekst) {
    const auto litera = [](char znak) {
        return std::isalnum(static_cast<unsigned char>(znak)) != 0 ||
               static_cast<unsigned char>(znak) >= 0x80;
    };
    for (std::size_t od = tekst.find("**"); od != std::string_view::npos;
         od = tekst.find("**", od + 2)) {
        if (od + 2 >= tekst.size() || tekst[od + 2] == ' ') {
            continue;
        }
        const std::size_t doZnaku = tekst.find("**", od + 3);
        if (doZnaku != std::string_view::npos && tekst[doZnaku - 1] != ' ' &&
            (doZnaku + 2 == tekst.size() || !litera(tekst[doZnaku + 2]))) {
            return true;
        }
    }
    return false;
}

void sprawdzOstrzezenia(const Plik &plik, std::vector<Ustalenie> &wynik) {
    const WidokPliku &widok = plik.widok;
    const Werdykty &werdykty = plik.analiza.werdykty;
    for (int n = 1; n <= liczbaPytan; ++n) {
        const long long numerPoprawnej = pierwszaLinia(n) + rolaPoprawnej;
        const char litera = literaPoprawnej(widok.pole(n, rolaPoprawnej));
        if (!werdykty[static_cast<std::size_t>(n)].zepsute() && litera != 0) {
            const int i = litera - 'A' + 1;
            if (plik.pusta(pierwszaLinia(n) + i)) {
                wynik.push_back(
                    {numerPoprawnej, PustaOdpowiedzPoprawna{n, litera, pierwszaLinia(n) + i}, {}});
            }
        }
        // Labels out of order: the student types the letter shown, the quiz scores the place.
        if (!werdykty[static_cast<std::size_t>(n)].zepsute() && litera != 0) {
            std::string litery;
            for (int i = 1; i <= 4; ++i) {
                const Ksztalt k = plik.ksztalt(pierwszaLinia(n) + i);
                litery += k.rodzaj == RodzajLinii::Etykieta ? k.litera : '?';
            }
            std::string posortowane = litery;
            std::sort(posortowane.begin(), posortowane.end());
            if (posortowane == "ABCD" && litery != "ABCD") {
                const int i = litera - 'A' + 1;
                wynik.push_back({pierwszaLinia(n) + 1,
                                 ZleEtykiety{n, litery, litera, pierwszaLinia(n) + i,
                                             poczatekLinii(bezOdstepow(widok.pole(n, i)))},
                                 {}});
            }
        }
        // Markdown's bold in the question's line, "**…**": shown as asterisks.
        if (!werdykty[static_cast<std::size_t>(n)].zepsute() && pogrubienie(widok.pole(n, 0))) {
            wynik.push_back(
                {pierwszaLinia(n),
                 Gwiazdki{n, pierwszaLinia(n), poczatekLinii(bezOdstepow(widok.pole(n, 0)))},
                 {}});
        }
        // The separator, where it stands in its place; "---" and the like are separators too.
        const int rolaOdstepu = n * static_cast<int>(liniiWBloku) - 1;
        const long long odstep = liniaRoli(rolaOdstepu);
        const std::string *tekst = widok.linia(odstep);
        if (tekst != nullptr &&
            plik.uklad().linia[static_cast<std::size_t>(rolaOdstepu)] == odstep) {
            const Ksztalt &k = plik.ksztalt(odstep);
            if (k.rodzaj != RodzajLinii::Pusta && k.rodzaj != RodzajLinii::Ozdobna) {
                TekstWOdstepie t{n, poczatekLinii(bezOdstepow(*tekst)), {}};
                Naprawa naprawa;
                const Ksztalt &dalej = plik.ksztalt(odstep + 1);
                if (n < liczbaPytan && k.rodzaj == RodzajLinii::Tekst && !k.zakonczona &&
                    dalej.rodzaj == RodzajLinii::Tekst && (dalej.zMalej || k.urwana)) {
                    // Joined first, then the separator put back above the whole question: the
                    // hint followed in its order finds the line by its text.
                    t.reszta = poczatekLinii(bezOdstepow(plik.linia(odstep + 1)));
                    naprawa.edycje = {edycja::polacz(odstep), edycja::wstawPusta(odstep)};
                }
                wynik.push_back({odstep, std::move(t), std::move(naprawa)});
            }
        }
    }
    if (!widok.linie.empty() && widok.linie.front().compare(0, bomUtf8.size(), bomUtf8) == 0) {
        wynik.push_back({1, Bom{}, {{}, Przekodowanie{Kodowanie::Utf8}, {}}});
    }
    sprawdzKodowanie(widok, wynik);
    sprawdzDalszeLinie(plik, wynik);
}

} // namespace

const Ksztalt &Analiza::ksztalt(long long linia) const {
    static const Ksztalt pusta{RodzajLinii::Pusta};
    return linia >= 1 && linia <= static_cast<long long>(ksztalty.size())
               ? ksztalty[static_cast<std::size_t>(linia - 1)]
               : pusta;
}

std::vector<Ustalenie> sprawdz(const WidokPliku &widok) {
    return analizuj(widok).ustalenia;
}

Analiza analizuj(const WidokPliku &widok) {
    Analiza analiza;
    std::vector<Ustalenie> &wynik = analiza.ustalenia;
    analiza.werdykty = ocenWszystkie(widok);
    const Werdykty &werdykty = analiza.werdykty;
    analiza.ksztalty.reserve(static_cast<std::size_t>(widok.liczbaZachowanych()));
    for (long long l = 1; l <= widok.liczbaZachowanych(); ++l) {
        analiza.ksztalty.push_back(ksztaltLinii(*widok.linia(l)));
    }
    if (widok.rodzaj == RodzajPliku::Utf16LE || widok.rodzaj == RodzajPliku::Utf16BE) {
        // Written anew as UTF-8 where the bytes are UTF-16 all through.
        const Przekodowanie przekoduj{widok.rodzaj == RodzajPliku::Utf16LE ? Kodowanie::Utf16LE
                                                                           : Kodowanie::Utf16BE};
        wynik.push_back({1, InnyPlik{widok.rodzaj}, {{}, przekoduj, {}}});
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
    // A file the quiz plays in full is the quiz's, whatever its text holds ("{x = 2}",
    // "ANSWER:" at a line's start).
    const bool grany = std::none_of(werdykty.begin() + 1, werdykty.end(),
                                    [](const Werdykt &w) { return w.zepsute(); });
    if (const std::optional<Rozpoznany> format = grany ? std::nullopt : rozpoznajFormat(widok)) {
        // Turned into the quiz's blocks where every question of it can be read so.
        Naprawa naprawa;
        if (format->zlaLinia == 0) {
            naprawa.przekodowanie = Przekodowanie{kodowanieFormatu(format->format), false,
                                                  format->zrodlo, format->pominiete};
        }
        wynik.push_back({format->od, ObcyFormat{*format}, naprawa});
        // Each other question that cannot be converted, at its own line.
        for (const auto &[linia, brak] : format->dalszeBledy) {
            wynik.push_back({linia, NieDoZamiany{linia, brak}, {}});
        }
        return analiza;
    }

    analiza.uklad = uloz(widok, analiza.ksztalty);
    const Uklad &uklad = analiza.uklad;
    const Plik plik{widok, analiza};

    sprawdzPoslizgi(plik, wynik);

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
            wynik.push_back(zlaPoprawna(plik, n, pierwszaLinia(n) + rolaPoprawnej));
            if (werdykt.pustaTresc || werdykt.pusteOdpowiedzi) {
                wynik.back().naprawa.naprawia.clear(); // the letter alone does not mend it
            }
        }
    }
    if (!niepelne.empty()) {
        // Begun but not ended, or not there at all.
        std::vector<int> zaczete;
        std::vector<int> brak;
        for (const int n : niepelne) {
            (pierwszaLinia(n) <= widok.liczbaLinii ? zaczete : brak).push_back(n);
        }
        const long long brakOd = widok.liczbaLinii + 1;
        wynik.push_back(
            {widok.liczbaLinii, Niepelne{widok.liczbaLinii, zaczete, brakOd, brak}, {}});
    }

    sprawdzOstrzezenia(plik, wynik);
    std::stable_sort(wynik.begin(), wynik.end(),
                     [](const Ustalenie &a, const Ustalenie &b) { return a.linia < b.linia; });
    return analiza;
}

} // namespace quizCheck
