#include "edycje.h"

#include "plik_pytan.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace quizCheck {

namespace {

// The operations of one line, as the filter makes them.
struct EdycjeLinii {
    std::vector<std::string_view> wstawione; // the lines inserted before it, in their order
    bool usunieta = false;
    bool polaczona = false;
    const std::string *nowa = nullptr;
};

// The operations from `i` on that belong to line `numer`; `i` is moved past them.
EdycjeLinii edycjeLinii(const std::vector<Operacja> &edycje, std::size_t &i, long long numer) {
    EdycjeLinii wynik;
    for (; i < edycje.size() && edycje[i].linia == numer; ++i) {
        switch (edycje[i].rodzaj) {
        case Operacja::Wstaw:
            wynik.wstawione.emplace_back(edycje[i].tekst);
            break;
        case Operacja::Usun:
            wynik.usunieta = true;
            break;
        case Operacja::Polacz:
            wynik.polaczona = true;
            break;
        case Operacja::Zamien:
            wynik.nowa = &edycje[i].tekst;
            break;
        }
    }
    return wynik;
}

long long ile(const EdycjeLinii &e) {
    return static_cast<long long>(e.wstawione.size());
}

void pominLinie(const std::vector<Operacja> &edycje, std::size_t &i, long long numer) {
    while (i < edycje.size() && edycje[i].linia == numer) {
        ++i;
    }
}

class ZEdycjami : public std::streambuf {
public:
    ZEdycjami(std::streambuf &wejscie, std::vector<Operacja> edycjeLinii, std::string koniecLinii)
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
    std::vector<Operacja> edycje;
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

} // namespace

bool operator==(const WstawPusta &a, const WstawPusta &b) {
    return a.przed == b.przed;
}
bool operator==(const DopiszLinie &a, const DopiszLinie &b) {
    return a.przed == b.przed;
}
bool operator==(const UsunLinie &a, const UsunLinie &b) {
    return a.linia == b.linia && a.cytat == b.cytat;
}
bool operator==(const PolaczLinie &a, const PolaczLinie &b) {
    return a.linia == b.linia;
}
bool operator==(const ZostawLitere &a, const ZostawLitere &b) {
    return a.linia == b.linia && a.litera == b.litera;
}
bool operator==(const WpiszLitere &a, const WpiszLitere &b) {
    return a.linia == b.linia && a.litera == b.litera;
}
bool operator==(const PrzeniesLinie &a, const PrzeniesLinie &b) {
    return a.z == b.z && a.cytat == b.cytat && a.przed == b.przed && a.tekst == b.tekst;
}
bool operator==(const Przekodowanie &a, const Przekodowanie &b) {
    return a.z == b.z && a.czescLinii == b.czescLinii && a.zrodlo == b.zrodlo &&
           a.pominiete == b.pominiete;
}

namespace edycja {
Edycja wstawPusta(long long przed) {
    return WstawPusta{przed};
}
Edycja dopisz(long long przed) {
    return DopiszLinie{przed};
}
Edycja usun(long long linia, std::string cytat) {
    return UsunLinie{linia, std::move(cytat)};
}
Edycja polacz(long long linia) {
    return PolaczLinie{linia};
}
Edycja zostawLitere(long long linia, char litera) {
    return ZostawLitere{linia, litera};
}
Edycja wpiszLitere(long long linia, char litera) {
    return WpiszLitere{linia, litera};
}
Edycja przenies(long long z, std::string cytat, long long przed, std::string tekst) {
    return PrzeniesLinie{z, std::move(cytat), przed, std::move(tekst)};
}
} // namespace edycja

long long liniaEdycji(const Edycja &e) {
    return std::visit(
        [](const auto &rodzaj) -> long long {
            using T = std::decay_t<decltype(rodzaj)>;
            if constexpr (std::is_same_v<T, WstawPusta> || std::is_same_v<T, DopiszLinie>) {
                return rodzaj.przed;
            } else if constexpr (std::is_same_v<T, PrzeniesLinie>) {
                return rodzaj.z;
            } else {
                return rodzaj.linia;
            }
        },
        e);
}

std::vector<Edycja> wKolejnosci(std::vector<Edycja> edycje) {
    const auto wstawienie = [](const Edycja &e) {
        return std::holds_alternative<WstawPusta>(e) || std::holds_alternative<DopiszLinie>(e);
    };
    std::stable_sort(edycje.begin(), edycje.end(), [&](const Edycja &a, const Edycja &b) {
        if (liniaEdycji(a) != liniaEdycji(b)) {
            return liniaEdycji(a) < liniaEdycji(b);
        }
        return wstawienie(a) && !wstawienie(b);
    });
    return edycje;
}

std::vector<Operacja> operacje(const std::vector<Edycja> &edycje) {
    std::vector<Operacja> wynik;
    for (const Edycja &e : edycje) {
        std::visit(
            [&wynik](const auto &rodzaj) {
                using T = std::decay_t<decltype(rodzaj)>;
                if constexpr (std::is_same_v<T, WstawPusta> || std::is_same_v<T, DopiszLinie>) {
                    wynik.push_back({Operacja::Wstaw, rodzaj.przed, {}});
                } else if constexpr (std::is_same_v<T, UsunLinie>) {
                    wynik.push_back({Operacja::Usun, rodzaj.linia, {}});
                } else if constexpr (std::is_same_v<T, PolaczLinie>) {
                    wynik.push_back({Operacja::Polacz, rodzaj.linia, {}});
                } else if constexpr (std::is_same_v<T, PrzeniesLinie>) {
                    wynik.push_back({Operacja::Usun, rodzaj.z, {}});
                    wynik.push_back({Operacja::Wstaw, rodzaj.przed, rodzaj.tekst});
                } else {
                    wynik.push_back(
                        {Operacja::Zamien, rodzaj.linia, std::string(1, rodzaj.litera)});
                }
            },
            e);
    }
    return wKolejnosci(std::move(wynik));
}

std::vector<Operacja> wKolejnosci(std::vector<Operacja> operacje) {
    std::stable_sort(operacje.begin(), operacje.end(), [](const Operacja &a, const Operacja &b) {
        if (a.linia != b.linia) {
            return a.linia < b.linia;
        }
        return a.rodzaj == Operacja::Wstaw && b.rodzaj != Operacja::Wstaw;
    });
    return operacje;
}

Mapa::Mapa(const std::vector<Edycja> &edycje) : operacje(quizCheck::operacje(edycje)) {}

Mapa::Mapa(std::vector<Operacja> wszystkie) : operacje(wKolejnosci(std::move(wszystkie))) {}

long long Mapa::nowa(long long stara) const {
    long long przesuniecie = 0;
    std::size_t i = 0;
    while (i < operacje.size() && operacje[i].linia <= stara) {
        const long long linia = operacje[i].linia;
        const EdycjeLinii e = edycjeLinii(operacje, i, linia);
        if (linia == stara) {
            return e.usunieta ? 0 : stara + przesuniecie + ile(e);
        }
        if (e.usunieta) {
            przesuniecie += ile(e) - 1;
        } else if (e.polaczona) {
            if (linia + 1 == stara) {
                return 0;
            }
            pominLinie(operacje, i, linia + 1);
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
    while (i < operacje.size()) {
        const long long linia = operacje[i].linia;
        if (nowa < linia + przesuniecie) {
            break; // between the edits: the lines stand as they were, shifted
        }
        const EdycjeLinii e = edycjeLinii(operacje, i, linia);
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
            pominLinie(operacje, i, linia + 1);
            przesuniecie += ile(e) - 1;
        } else {
            przesuniecie += ile(e);
        }
    }
    return {nowa - przesuniecie, false};
}

std::unique_ptr<std::streambuf> zOperacjami(std::streambuf &zrodlo, std::vector<Operacja> operacje,
                                            std::string koniec) {
    return std::make_unique<ZEdycjami>(zrodlo, wKolejnosci(std::move(operacje)), std::move(koniec));
}

std::string zastosuj(std::string_view tresc, const std::vector<Operacja> &operacje,
                     const std::string &koniec) {
    std::stringbuf zrodlo{std::string(tresc)};
    const std::unique_ptr<std::streambuf> filtr = zOperacjami(zrodlo, operacje, koniec);
    std::ostringstream wynik;
    wynik << filtr.get();
    return std::move(wynik).str();
}

std::string zastosuj(std::string_view tresc, const std::vector<Edycja> &edycje,
                     const std::string &koniec) {
    return zastosuj(tresc, operacje(edycje), koniec);
}

std::vector<std::string> zastosuj(const std::vector<std::string> &linie,
                                  const std::vector<Operacja> &operacje) {
    std::string tresc;
    for (const std::string &linia : linie) {
        tresc += linia;
        tresc += '\n';
    }
    std::istringstream wynik(zastosuj(tresc, operacje, "\n"));
    std::vector<std::string> poEdycjach;
    std::string linia;
    while (plikPytan::czytajLinie(wynik, linia)) {
        poEdycjach.push_back(linia);
    }
    return poEdycjach;
}

std::vector<std::string> zastosuj(const std::vector<std::string> &linie,
                                  const std::vector<Edycja> &edycje) {
    return zastosuj(linie, operacje(edycje));
}

std::optional<Edycja> naPierwotny(const Edycja &e, const Mapa &mapa) {
    bool naWstawionej = false;
    Edycja wynik = przenumerowana(e, [&](long long linia, bool przed) {
        const Mapa::Pochodzenie skad = mapa.skad(linia);
        naWstawionej = naWstawionej || (skad.wstawiona && !przed);
        return skad.stara;
    });
    if (naWstawionej) {
        return std::nullopt;
    }
    return wynik;
}

} // namespace quizCheck
