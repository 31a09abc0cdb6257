// The rules of replacing a question file with its mended text, once for every system: what is
// refused, the order of the steps, the checks that nothing was saved meanwhile, the names of
// backups and temporary files, and what a killed run leaves for the next one to put right.
// Each system's mechanics are behind pliki_systemu.h.
//
// The steps, where the system can exchange two names in one step (Linux, Windows):
//   1. the new text is written beside the file, under a temporary name, flushed to the disk and
//      given the file's owner, mode, ACL and attributes;
//   2. the temporary name is marked with the new file's identity, so that a run killed after
//      the next step leaves what the next run recognises;
//   3. if the file is still the one that was read, the new file takes its name and the old one
//      (never a second name of it) the backup's, in one step;
//   4. if what was taken out of its place is not the file that was read, unchanged (a save
//      came just then), it is put back and the mend given up.
// Elsewhere the backup is made first, as a copy of the file's bytes, and the new file takes the
// name once the file is seen unchanged: a save in the moment between the two is what is left.
#include "pliki.h"

#include "pliki_systemu.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace quizCheck {

namespace {

const std::string znacznik = ".quiz-check-";
// What follows a temporary file's start: its folder's own unique part (at most 21 bytes) and
// the marks of its identity and of the original's (".i" and ".o", each with at most 20 digits).
constexpr std::size_t miejsceNaKoniec = 21 + 2 * (2 + 20);
constexpr int najwiecejKopii = 100000;

// `tekst` cut to at most `bajtow` bytes, never in the middle of a UTF-8 character.
std::string uciete(const std::string &tekst, std::size_t bajtow) {
    if (tekst.size() <= bajtow) {
        return tekst;
    }
    std::size_t koniec = bajtow;
    while (koniec > 0 && (static_cast<unsigned char>(tekst[koniec]) & 0xC0U) == 0x80U) {
        --koniec;
    }
    return tekst.substr(0, koniec);
}

std::string szesnastkowo(std::uint32_t liczba) {
    static const char cyfry[] = "0123456789abcdef";
    std::string wynik(8, '0');
    for (std::size_t i = 8; i > 0; --i, liczba >>= 4U) {
        wynik[i - 1] = cyfry[liczba & 0xFU];
    }
    return wynik;
}

// FNV-1a: a short mark of a long name.
std::uint32_t skrot(const std::string &tekst) {
    std::uint32_t h = 2166136261U;
    for (const char znak : tekst) {
        h = (h ^ static_cast<unsigned char>(znak)) * 16777619U;
    }
    return h;
}

// The start of the names of the temporary files of file `nazwa`: hidden, named after it, so
// that the next run on the same file finds those of a run that was killed; a long name cut
// short and marked, so that every such name fits the folder.
std::string przedrostekTymczasowych(const std::string &nazwa, std::size_t najdluzsza) {
    std::string calosc = "." + nazwa + znacznik;
    if (calosc.size() + miejsceNaKoniec <= najdluzsza) {
        return calosc;
    }
    const std::string oznaczenie = "~" + szesnastkowo(skrot(nazwa));
    const std::size_t stale = 1 + oznaczenie.size() + znacznik.size() + miejsceNaKoniec;
    return "." + uciete(nazwa, najdluzsza > stale ? najdluzsza - stale : 0) + oznaczenie + znacznik;
}

// The name of backup `numer` of file `nazwa`: NAME.bak, NAME.1.bak, NAME.2.bak, …, the name cut
// short where the whole would not fit.
std::string nazwaKopii(const std::string &nazwa, int numer, std::size_t najdluzsza) {
    const std::string koncowka = numer == 0 ? ".bak" : "." + std::to_string(numer) + ".bak";
    return uciete(nazwa, najdluzsza > koncowka.size() ? najdluzsza - koncowka.size() : 0) +
           koncowka;
}

bool jest(Folder &folder, const std::string &nazwa) {
    try {
        (void)folder.stan(nazwa);
        return true;
    } catch (const BladSystemu &blad) {
        if (blad.przyczyna == Przyczyna::Brak) {
            return false;
        }
        throw;
    }
}

// The first backup name of `cel` that nothing stands under.
std::string wolnaKopia(Folder &folder, const std::string &cel, int od = 0) {
    for (int numer = od; numer < najwiecejKopii; ++numer) {
        std::string kopia = nazwaKopii(cel, numer, folder.najdluzszaNazwa());
        if (!jest(folder, kopia)) {
            return kopia;
        }
    }
    throw BladSystemu(Przyczyna::Istnieje, 0);
}

std::string slowa(const BladSystemu &blad) {
    std::string dlaczego = powod(blad, Dzialanie::Zapis);
    switch (blad.czynnosc) {
    case Czynnosc::Wlasciciel:
        return "nie da się zachować właściciela pliku: " + dlaczego;
    case Czynnosc::Uprawnienia:
        return "nie da się zachować uprawnień pliku: " + dlaczego;
    case Czynnosc::Atrybuty:
        return "nie da się zachować atrybutów pliku: " + dlaczego;
    case Czynnosc::OdczytAtrybutow:
        return "nie da się odczytać atrybutów pliku: " + dlaczego;
    case Czynnosc::Inna:
        break;
    }
    return dlaczego;
}

// The file under `cel` is the one that was read, with its text as it was read: with
// `zeStanem`, with its state too (no name given to it, no mode changed).
void sprawdzNiezmieniony(Folder &folder, const std::string &cel, const StanPliku &przeczytany,
                         bool zeStanem) {
    StanPliku teraz;
    // A name missing for a moment is another program's replacing in two steps (so Wine, and
    // some Windows file systems, do ReplaceFileW): what stands there a moment later is looked at.
    for (int proba = 0;; ++proba) {
        try {
            teraz = folder.stan(cel);
            break;
        } catch (const BladSystemu &blad) {
            if (blad.przyczyna != Przyczyna::Brak) {
                throw BladPliku("nie da się sprawdzić, czy plik się nie zmienił: " + slowa(blad));
            }
            if (proba == 50) {
                throw BladPliku("plik zniknął w czasie poprawiania");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    if (zeStanem ? !teraz.tenSam(przeczytany) : !teraz.tenSamTekst(przeczytany)) {
        throw BladPliku(zmienionyWTrakcie);
    }
}

class Zastepowanie {
public:
    Zastepowanie(const std::string &nazwaPliku, PlikDoOdczytu &oryginalPliku)
        : nazwa(nazwaPliku), oryginal(oryginalPliku), stan(oryginalPliku.stan()) {}

    Zastapiony zrob(std::streambuf &tresc) {
        folder = otworzFolder(nazwa, cel);
        folder->mozeZastapic(cel);
        // What the file's bytes were: known from the readings the mend was made from, or read
        // now (the file's state, checked before each step, tells that it is still so).
        if (oryginal.skrotCalego() == 0 && !przeczytajCaly()) {
            throw BladPliku("nie da się go przeczytać drugi raz");
        }

        // 1 and 2: the new file, whole, beside the old one, marked as this run's.
        nowy = folder->utworz(przedrostekTymczasowych(cel, folder->najdluzszaNazwa()));
        nowy->zapisz(tresc);
        nowy->jakOryginal(oryginal);
        nowy->naDysk();
        nowy->gotowy();
        const std::string oznaczony = nowy->nazwa() + ".i" + std::to_string(nowy->wezel()) + ".o" +
                                      std::to_string(stan.wezel);
        folder->przenies(nowy->nazwa(), oznaczony);
        nowy->przemianowany(oznaczony);

        // 3 and 4: in one step, where the system can.
        for (int proba = 0; proba < 3; ++proba) {
            std::string kopia = wolnaKopia(*folder, cel);
            sprawdzNiezmieniony(*folder, cel, stan, true);
            const unsigned long long wezelNowego = nowy->wezel();
            bool zrobione = false;
            try {
                zrobione = folder->zastapZachowujac(oznaczony, cel, kopia, wezelNowego);
            } catch (const Zamieniony &blad) {
                nowy->oddaj(); // its former name holds the old file now
                kopia = nazwijWyjety(oznaczony, blad);
                zrobione = true;
            } catch (const BladSystemu &blad) {
                if (blad.przyczyna == Przyczyna::Istnieje) {
                    continue; // another program took the backup's name just then
                }
                // Refused because another program was replacing the file just then (Windows
                // says "access denied" to that): the change is what is told.
                sprawdzNiezmieniony(*folder, cel, stan, false);
                throw;
            }
            if (!zrobione) {
                return zKopiaNajpierw(oznaczony);
            }
            nowy->oddaj();
            if (!wyjetyToPrzeczytany(kopia)) {
                // A save made just before the exchange: it takes its name back. What stands
                // there is removed only if it is still this run's new file.
                (void)folder->przywroc(kopia, cel, oznaczony, wezelNowego);
                throw BladPliku(zmienionyWTrakcie);
            }
            naDyskPoZastapieniu(kopia);
            return wynik(kopia);
        }
        throw BladSystemu(Przyczyna::Istnieje, 0);
    }

private:
    // The file taken out of its place by the exchange, still under `oznaczony` because another
    // run took the backup's name just then: the next free backup name. The file in place is
    // never touched again: it may be that other run's by now.
    std::string nazwijWyjety(const std::string &oznaczony, const BladSystemu &blad) {
        for (int od = 0; blad.przyczyna == Przyczyna::Istnieje && od < najwiecejKopii; ++od) {
            std::string kopia = wolnaKopia(*folder, cel, od);
            try {
                folder->przenies(oznaczony, kopia);
                return kopia;
            } catch (const BladSystemu &inny) {
                if (inny.przyczyna != Przyczyna::Istnieje) {
                    throw BladPoZapisie("nie udało się nadać mu nazwy " + kopia + ": " +
                                            slowa(inny),
                                        folder->sciezka(oznaczony));
                }
            }
        }
        throw BladPoZapisie("nie udało się nadać mu nazwy kopii zapasowej: " + slowa(blad),
                            folder->sciezka(oznaczony));
    }

    // Whether the file taken out of its place, now under `kopia`, is the one that was read, its
    // text unchanged: the same file, and read again, the same bytes (a save in place may keep
    // the size and the time of the last write: FAT keeps times to 2 s, rsync -t sets them).
    bool wyjetyToPrzeczytany(const std::string &kopia) {
        try {
            if (!folder->stan(kopia).tenSamTekst(stan) || !oryginal.stanTeraz().tenSamTekst(stan)) {
                return false;
            }
            return teSameBajty();
        } catch (const BladSystemu &) {
            return false;
        } catch (const BladPliku &) {
            return false;
        }
    }

    // Whether the file, read again from its start, gives the bytes its last whole reading gave
    // (the mend's text was made from them).
    bool teSameBajty() {
        const unsigned long long przeczytane = oryginal.skrotCalego();
        return przeczytane != 0 && przeczytajCaly() && oryginal.skrotCalego() == przeczytane;
    }

    // The file read from its start to its end, for the mark of its bytes.
    bool przeczytajCaly() {
        if (!oryginal.odPoczatku()) {
            return false;
        }
        std::vector<char> fragment(std::size_t{64} * 1024);
        while (oryginal.sgetn(fragment.data(), static_cast<std::streamsize>(fragment.size())) > 0) {
        }
        return true;
    }

    void naDyskPoZastapieniu(const std::string &kopia) {
        try {
            folder->naDysk();
        } catch (const BladSystemu &blad) {
            throw BladPoZapisie("system nie potwierdził, że poprawiony plik trafił na dysk: " +
                                    slowa(blad),
                                folder->sciezka(kopia));
        }
    }

    Zastapiony wynik(const std::string &kopia) const {
        return {folder->sciezka(kopia), kopia == nazwaKopii(cel, 0, folder->najdluzszaNazwa())};
    }

    // Where the system has no means to exchange the names: the backup first, a copy of the
    // file's bytes (never a second name of the file: a run killed before the next step would
    // leave one, through which a save in place would rewrite the backup too), flushed; then
    // the new file in its place, once the file is seen unchanged.
    Zastapiony zKopiaNajpierw(const std::string &oznaczony) {
        const std::string kopia = skopiuj();
        try {
            folder->naDysk();
            sprawdzNiezmieniony(*folder, cel, stan, false);
            // Its reading is done: on Windows the file open for it would keep its name.
            oryginal.zakoncz();
            folder->zastap(oznaczony, cel);
        } catch (...) {
            try {
                folder->usun(kopia); // the file stays as it was: no backup of it
            } catch (const BladSystemu &) {
                // Left as a backup: it holds the file's text, which is as it was.
            }
            throw;
        }
        nowy->oddaj();
        naDyskPoZastapieniu(kopia);
        return wynik(kopia);
    }

    // A copy of the file's bytes, with its owner and mode, under a backup name of its own.
    std::string skopiuj() {
        const std::unique_ptr<NowyPlik> kopia =
            folder->utworz(przedrostekTymczasowych(cel, folder->najdluzszaNazwa()));
        const unsigned long long przeczytane = oryginal.skrotCalego();
        if (!oryginal.odPoczatku()) {
            throw BladPliku("nie da się zapisać kopii zapasowej: nie da się przeczytać pliku "
                            "drugi raz");
        }
        kopia->zapisz(oryginal);
        kopia->jakOryginal(oryginal);
        kopia->naDysk();
        kopia->gotowy();
        // The bytes copied are those the mend was made from: no save came while they were.
        if (!oryginal.stanTeraz().tenSamTekst(stan) || oryginal.skrotCalego() != przeczytane) {
            throw BladPliku(zmienionyWTrakcie);
        }
        for (int od = 0; od < najwiecejKopii;) {
            std::string nazwaKopii = wolnaKopia(*folder, cel, od);
            try {
                folder->przenies(kopia->nazwa(), nazwaKopii);
                kopia->oddaj();
                return nazwaKopii;
            } catch (const BladSystemu &blad) {
                if (blad.przyczyna != Przyczyna::Istnieje) {
                    throw BladPliku("nie da się zapisać kopii zapasowej " + nazwaKopii + ": " +
                                    slowa(blad));
                }
            }
            ++od;
        }
        throw BladSystemu(Przyczyna::Istnieje, 0);
    }

    const std::string &nazwa;
    PlikDoOdczytu &oryginal;
    const StanPliku &stan;
    std::unique_ptr<Folder> folder;
    std::string cel;
    std::unique_ptr<NowyPlik> nowy;
};

// The number after `znak` at the end of `tekst` (its digits from `koniec` back), or 0; `koniec`
// is moved to where the mark begins.
unsigned long long liczbaZnacznika(const std::string &tekst, const char *znak,
                                   std::size_t &koniec) {
    const std::size_t i = tekst.rfind(znak, koniec);
    if (i == std::string::npos || i + 2 >= koniec) {
        return 0;
    }
    unsigned long long liczba = 0;
    for (std::size_t k = i + 2; k < koniec; ++k) {
        if (tekst[k] < '0' || tekst[k] > '9') {
            return 0;
        }
        liczba = liczba * 10 + static_cast<unsigned long long>(tekst[k] - '0');
    }
    koniec = i;
    return liczba;
}

// The identities a temporary file's name marks it with (its rest after the start of the
// temporary files' names): the new file's, and the original's it was to replace; 0 for none.
struct Oznaczenie {
    unsigned long long nowy = 0;
    unsigned long long oryginal = 0;
};

Oznaczenie oznaczenie(const std::string &reszta) {
    std::size_t koniec = reszta.size();
    Oznaczenie o;
    o.oryginal = liczbaZnacznika(reszta, ".o", koniec);
    o.nowy = liczbaZnacznika(reszta, ".i", koniec);
    return o;
}

// The leftovers of killed runs in one folder, for the file `cel` in it: made right, or with
// `naProbe` only told.
void usunPozostalosciW(Folder &folder, const std::string &cel, bool naProbe,
                       std::vector<Pozostalosc> &wynik) {
    const std::string przedrostek = przedrostekTymczasowych(cel, folder.najdluzszaNazwa());
    StanPliku plikCel;
    try {
        plikCel = folder.stan(cel);
    } catch (const BladSystemu &) {
        return; // no file to look beside: what was left stays for a later run
    }
    for (const std::string &plik : folder.nazwy()) {
        if (plik.size() <= przedrostek.size() ||
            plik.compare(0, przedrostek.size(), przedrostek) != 0) {
            continue;
        }
        try {
            const StanPliku stan = folder.stan(plik);
            // Only a regular file of the user's own, who owns the file too (a run gives its
            // files the file's owner): another user's file in a shared folder is never touched.
            if (!stan.zwykly || !stan.wlasny || stan.wlasciciel != plikCel.wlasciciel) {
                continue;
            }
            if (stan.wezel == plikCel.wezel && stan.urzadzenie == plikCel.urzadzenie) {
                continue; // another name of the file itself: no leftover of a run
            }
            const Oznaczenie o = oznaczenie(plik.substr(przedrostek.size()));
            if (o.nowy != 0 && o.nowy != stan.wezel && o.oryginal == 0) {
                continue; // marked as another file, with no original: nothing tells what it is
            }
            if (o.nowy == 0 || o.nowy == stan.wezel || stan.rozmiar == 0) {
                // A new text never put in place, or the empty file that held a name for it.
                if (!naProbe) {
                    (void)folder.usunNieuzywany(plik);
                }
                continue;
            }
            // Unless the run that left it still goes on (it holds its new file, now in the file's
            // place). A lock on what was taken out is no run's: another program's, which keeps
            // nothing (another user may lock a file that user may write).
            if (plikCel.wezel == o.nowy && folder.wUzyciu(cel)) {
                continue;
            }
            // What a run killed in the middle of its last step had taken out of the file's
            // place: the original it read (the file its name marks), or a save that another
            // program made just then, which is kept under a name that says so.
            const bool oryginal = stan.wezel == o.oryginal;
            const std::string kopia = wolnaKopia(folder, oryginal ? cel : cel + ".zapis");
            if (!naProbe) {
                folder.przenies(plik, kopia);
            }
            wynik.push_back({folder.sciezka(kopia), !oryginal});
        } catch (const BladSystemu &) {
            // What cannot be put right now is tried again by the next run.
        }
    }
}

} // namespace

Zastapiony zastapPlik(const std::string &nazwa, PlikDoOdczytu &oryginal, std::streambuf &nowa) {
    const StanPliku &stan = oryginal.stan();
    if (!stan.zwykly) {
        throw BladPliku("to nie jest zwykły plik");
    }
    if (stan.tylkoDoOdczytu) {
        throw BladPliku("plik jest tylko do odczytu (zdejmij tę ochronę, jeśli ma zostać "
                        "poprawiony)");
    }
    if (stan.dowiazania > 1) {
        throw BladPliku("plik ma więcej niż jedną nazwę (twarde dowiązanie), a nowy plik "
                        "odłączyłby od nich tę jedną");
    }
    try {
        return Zastepowanie(nazwa, oryginal).zrob(nowa);
    } catch (const BladSystemu &blad) {
        if (blad.przyczyna == Przyczyna::Brak) {
            // It was read, and is gone: another program (another run) was replacing it then.
            throw BladPliku(zmienionyWTrakcie);
        }
        throw BladPliku(slowa(blad));
    }
}

std::vector<Pozostalosc> usunPozostalosci(const std::string &nazwa, bool naProbe) {
    std::vector<Pozostalosc> wynik;
    // In the folder of the file a link points to, and in that of the link itself: both opened
    // first, so that a folder put in the place of another meanwhile steers neither.
    std::vector<std::pair<std::unique_ptr<Folder>, std::string>> foldery;
    for (const bool zaDowiazaniem : {true, false}) {
        try {
            std::string cel;
            std::unique_ptr<Folder> folder =
                zaDowiazaniem ? otworzFolder(nazwa, cel) : otworzFolderSciezki(nazwa, cel);
            foldery.emplace_back(std::move(folder), std::move(cel));
        } catch (const BladSystemu &) {
            // No folder to look in.
        }
    }
    for (auto &[folder, cel] : foldery) {
        usunPozostalosciW(*folder, cel, naProbe, wynik);
    }
    return wynik;
}

} // namespace quizCheck
