#include "edycje.h"

#include "plik_pytan.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace quizCheck {

namespace {

// The edits of one line, as the filter makes them.
struct EdycjeLinii {
    std::vector<std::string_view> wstawione; // the lines inserted before it, in their order
    bool usunieta = false;
    bool polaczona = false;
    const std::string *nowa = nullptr;
};

// The line edits from `i` on that belong to line `numer`; `i` is moved past them.
EdycjeLinii edycjeLinii(const std::vector<Edycja> &edycje, std::size_t &i, long long numer) {
    EdycjeLinii wynik;
    for (; i < edycje.size() && edycje[i].linia == numer; ++i) {
        switch (edycje[i].rodzaj) {
        case Edycja::WstawPusta:
            wynik.wstawione.emplace_back();
            break;
        case Edycja::Wstaw:
            wynik.wstawione.emplace_back(edycje[i].tekst);
            break;
        case Edycja::Usun:
            wynik.usunieta = true;
            break;
        case Edycja::Polacz:
            wynik.polaczona = true;
            break;
        case Edycja::Zamien:
            wynik.nowa = &edycje[i].tekst;
            break;
        case Edycja::UsunBom:
        case Edycja::Przekoduj:
            break;
        }
    }
    return wynik;
}

long long ile(const EdycjeLinii &e) {
    return static_cast<long long>(e.wstawione.size());
}

void pominLinie(const std::vector<Edycja> &edycje, std::size_t &i, long long numer) {
    while (i < edycje.size() && edycje[i].linia == numer) {
        ++i;
    }
}

class ZEdycjami : public std::streambuf {
public:
    ZEdycjami(std::streambuf &wejscie, std::vector<Edycja> edycjeLinii, std::string koniecLinii)
        : zrodlo(wejscie), edycje(std::move(edycjeLinii)), koniec(std::move(koniecLinii)),
          we(rozmiar) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        wy.clear();
        while (wy.size() < rozmiar && !skonczone) {
            krok();
        }
        if (wy.empty()) {
            return traits_type::eof();
        }
        setg(wy.data(), wy.data(), wy.data() + wy.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    static constexpr std::size_t rozmiar = std::size_t{64} * 1024;

    enum class Stan {
        PoczatekLinii,      // no byte of line `numer` read yet
        Kopiuj,             // the line's bytes as they are, up to its line feed
        Reszta,             // past the last edit: the rest of the stream as it is
        Pomin,              // a line deleted
        Zamien,             // a line replaced: its text dropped, its end kept
        ZamienDoPolaczenia, // the same, for a line joined to the next
        Polacz,             // the first of two joined lines: its blanks at the end held back
        CzekajNaDruga,      // a line feed held back: is there a line to join?
        PominWiodace,       // the second of two joined lines: its blanks at the start dropped
    };

    // Whether bytes are waiting to be read; reads more when none are. False at the end.
    bool sa() {
        if (poz < ile) {
            return true;
        }
        const std::streamsize n = zrodlo.sgetn(we.data(), static_cast<std::streamsize>(we.size()));
        poz = 0;
        ile = n > 0 ? static_cast<std::size_t>(n) : 0;
        return ile > 0;
    }

    // The input up to and with the next line feed, or to the end of what is read now.
    std::string_view doKoncaLinii(bool &koniecLinii) {
        const char *poczatek = we.data() + poz;
        const void *lf = std::memchr(poczatek, '\n', ile - poz);
        const std::size_t n =
            lf == nullptr ? ile - poz
                          : static_cast<std::size_t>(static_cast<const char *>(lf) - poczatek) + 1;
        koniecLinii = lf != nullptr;
        poz += n;
        return {poczatek, n};
    }

    void nastepnaLinia() {
        ++numer;
        stan = Stan::PoczatekLinii;
    }

    void krok() {
        if (stan == Stan::PoczatekLinii) {
            poczatekLinii();
            return;
        }
        if (!sa()) {
            koniecPliku();
            return;
        }
        bool lf = false;
        switch (stan) {
        case Stan::Kopiuj: {
            const std::string_view kawalek = doKoncaLinii(lf);
            wy.append(kawalek);
            if (lf) {
                nastepnaLinia();
            }
            break;
        }
        case Stan::Pomin:
            (void)doKoncaLinii(lf);
            if (lf) {
                nastepnaLinia();
            }
            break;
        case Stan::Reszta:
            wy.append(we.data() + poz, ile - poz);
            poz = ile;
            break;
        case Stan::Zamien: {
            const std::string_view kawalek = doKoncaLinii(lf);
            zapamietajOstatni(kawalek, lf);
            if (lf) {
                wy += *nowa;
                wy += ostatni == '\r' ? "\r\n" : "\n";
                nastepnaLinia();
            }
            break;
        }
        case Stan::ZamienDoPolaczenia: {
            const std::string_view kawalek = doKoncaLinii(lf);
            zapamietajOstatni(kawalek, lf);
            if (lf) {
                wstrzymane += ostatni == '\r' ? "\r\n" : "\n";
                stan = Stan::CzekajNaDruga;
            }
            break;
        }
        case Stan::Polacz: {
            const std::string_view kawalek = doKoncaLinii(lf);
            for (const char znak : kawalek) {
                if (znak == '\n' || plikPytan::jestBialy(znak)) {
                    wstrzymane += znak;
                } else {
                    wy += wstrzymane;
                    wstrzymane.clear();
                    wy += znak;
                }
            }
            if (lf) {
                stan = Stan::CzekajNaDruga;
            }
            break;
        }
        case Stan::CzekajNaDruga:
            // There is a line to join: the first one's blanks at its end and its line end go.
            wstrzymane.clear();
            wy += ' ';
            ++numer;
            pominLinie(edycje, nastepna, numer);
            stan = Stan::PominWiodace;
            break;
        case Stan::PominWiodace:
            while (poz < ile && stan == Stan::PominWiodace) {
                const char znak = we[poz];
                if (znak == '\n') {
                    // The line held only blanks: its end is what is left of it.
                    wy += wstrzymane == "\r" ? "\r\n" : "\n";
                    wstrzymane.clear();
                    ++poz;
                    nastepnaLinia();
                } else if (plikPytan::jestBialy(znak)) {
                    wstrzymane.assign(1, znak);
                    ++poz;
                } else {
                    wstrzymane.clear();
                    stan = Stan::Kopiuj;
                }
            }
            break;
        case Stan::PoczatekLinii:
            break;
        }
    }

    void wstaw(const EdycjeLinii &e) {
        for (const std::string_view linia : e.wstawione) {
            wy += linia;
            wy += koniec;
        }
    }

    void poczatekLinii() {
        const EdycjeLinii e = edycjeLinii(edycje, nastepna, numer);
        wstaw(e);
        if (!sa()) {
            skonczone = true; // the file ends before this line: it only gets insertions
            return;
        }
        ostatni = 0;
        nowa = e.nowa;
        if (e.usunieta) {
            stan = Stan::Pomin;
        } else if (e.polaczona && e.nowa != nullptr) {
            // Joined with its text replaced: the new text, its blanks at the end held back.
            for (const char znak : *e.nowa) {
                if (plikPytan::jestBialy(znak)) {
                    wstrzymane += znak;
                } else {
                    wy += wstrzymane;
                    wstrzymane.clear();
                    wy += znak;
                }
            }
            stan = Stan::ZamienDoPolaczenia;
        } else if (e.polaczona) {
            stan = Stan::Polacz;
        } else if (e.nowa != nullptr) {
            stan = Stan::Zamien;
        } else {
            stan = nastepna == edycje.size() ? Stan::Reszta : Stan::Kopiuj;
        }
    }

    // The byte before the line feed of a line whose text is dropped, for its end.
    void zapamietajOstatni(std::string_view kawalek, bool lf) {
        if (!lf) {
            ostatni = kawalek.back();
        } else if (kawalek.size() >= 2) {
            ostatni = kawalek[kawalek.size() - 2];
        }
    }

    void koniecPliku() {
        switch (stan) {
        case Stan::Zamien:
            // A last line without a line feed: a carriage return at its end is its end.
            wy += *nowa;
            wy += ostatni == '\r' ? "\r" : "";
            break;
        case Stan::ZamienDoPolaczenia:
            wy += wstrzymane;
            wy += ostatni == '\r' ? "\r" : "";
            break;
        case Stan::Polacz:
        case Stan::CzekajNaDruga:
            wy += wstrzymane; // no line to join: the line stays as it was
            break;
        case Stan::PominWiodace:
            wy += wstrzymane == "\r" ? "\r" : "";
            break;
        case Stan::Kopiuj:
        case Stan::Reszta:
        case Stan::Pomin:
        case Stan::PoczatekLinii:
            break;
        }
        wstrzymane.clear();
        if (stan != Stan::PoczatekLinii) {
            // Insertions after a last line: each one a line end.
            ++numer;
            wstaw(edycjeLinii(edycje, nastepna, numer));
        }
        skonczone = true;
    }

    std::streambuf &zrodlo;
    std::vector<Edycja> edycje;
    std::string koniec;
    std::vector<char> we;
    std::size_t poz = 0;
    std::size_t ile = 0;
    std::string wy;
    std::size_t nastepna = 0; // the first edit not yet made
    long long numer = 1;
    Stan stan = Stan::PoczatekLinii;
    const std::string *nowa = nullptr;
    char ostatni = 0;       // Zamien: the last byte of the line dropped so far
    std::string wstrzymane; // blanks (and a line end) held back
    bool skonczone = false;
};

std::vector<Edycja> liniowe(std::vector<Edycja> edycje) {
    edycje.erase(std::remove_if(edycje.begin(), edycje.end(),
                                [](const Edycja &e) { return e.calegoPliku(); }),
                 edycje.end());
    return wKolejnosci(std::move(edycje));
}

} // namespace

std::vector<Edycja> wKolejnosci(std::vector<Edycja> edycje) {
    std::stable_sort(edycje.begin(), edycje.end(), [](const Edycja &a, const Edycja &b) {
        if (a.linia != b.linia) {
            return a.linia < b.linia;
        }
        const auto wstawienie = [](const Edycja &e) {
            return e.rodzaj == Edycja::WstawPusta || e.rodzaj == Edycja::Wstaw;
        };
        return wstawienie(a) && !wstawienie(b);
    });
    return edycje;
}

Mapa::Mapa(std::vector<Edycja> wszystkie) : edycje(liniowe(std::move(wszystkie))) {}

long long Mapa::nowa(long long stara) const {
    long long przesuniecie = 0;
    std::size_t i = 0;
    while (i < edycje.size() && edycje[i].linia <= stara) {
        const long long linia = edycje[i].linia;
        const EdycjeLinii e = edycjeLinii(edycje, i, linia);
        if (linia == stara) {
            return e.usunieta ? 0 : stara + przesuniecie + ile(e);
        }
        if (e.usunieta) {
            przesuniecie += ile(e) - 1;
        } else if (e.polaczona) {
            if (linia + 1 == stara) {
                return 0;
            }
            pominLinie(edycje, i, linia + 1);
            przesuniecie += ile(e) - 1;
        } else {
            przesuniecie += ile(e);
        }
    }
    return stara + przesuniecie;
}

Mapa::Pochodzenie Mapa::skad(long long nowa) const {
    long long przesuniecie = 0; // new line number minus old, past the edits looked at
    std::size_t i = 0;
    while (i < edycje.size()) {
        const long long linia = edycje[i].linia;
        if (nowa < linia + przesuniecie) {
            break; // between the edits: the lines stand as they were, shifted
        }
        const EdycjeLinii e = edycjeLinii(edycje, i, linia);
        const long long pierwszaWstawiona = linia + przesuniecie;
        if (nowa < pierwszaWstawiona + ile(e)) {
            return {linia, true};
        }
        if (e.usunieta) {
            przesuniecie += ile(e) - 1;
            continue;
        }
        if (nowa == pierwszaWstawiona + ile(e)) {
            return {linia, false};
        }
        if (e.polaczona) {
            pominLinie(edycje, i, linia + 1);
            przesuniecie += ile(e) - 1;
        } else {
            przesuniecie += ile(e);
        }
    }
    return {nowa - przesuniecie, false};
}

std::unique_ptr<std::streambuf> zEdycjami(std::streambuf &zrodlo, std::vector<Edycja> edycje,
                                          std::string koniec) {
    return std::make_unique<ZEdycjami>(zrodlo, liniowe(std::move(edycje)), std::move(koniec));
}

std::string zastosuj(std::string_view tresc, const std::vector<Edycja> &edycje,
                     const std::string &koniec) {
    std::stringbuf zrodlo{std::string(tresc)};
    const std::unique_ptr<std::streambuf> filtr = zEdycjami(zrodlo, edycje, koniec);
    std::ostringstream wynik;
    wynik << filtr.get();
    return std::move(wynik).str();
}

std::vector<std::string> zastosuj(const std::vector<std::string> &linie,
                                  const std::vector<Edycja> &edycje) {
    std::string tresc;
    for (const std::string &linia : linie) {
        tresc += linia;
        tresc += '\n';
    }
    std::istringstream wynik(zastosuj(tresc, edycje, "\n"));
    std::vector<std::string> poEdycjach;
    std::string linia;
    while (plikPytan::czytajLinie(wynik, linia)) {
        poEdycjach.push_back(linia);
    }
    return poEdycjach;
}

} // namespace quizCheck
