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
// Elsewhere the backup is made first (a second name of the file, or a copy of it), and the new
// file takes the name once the file is seen unchanged: a save in the moment between the two is
// what is left.
#include "pliki.h"

#include "pliki_systemu.h"

#include <algorithm>
#include <cstdint>

namespace quizCheck {

namespace {

const std::string znacznik = ".quiz-check-";
// What follows a temporary file's start: its folder's own unique part (at most 21 bytes) and
// the mark of its identity (".i" and at most 20 digits).
constexpr std::size_t miejsceNaKoniec = 21 + 2 + 20;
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

const char *const zmienionyWTrakcie =
    "plik zmienił się w czasie poprawiania (czy zapisano go w innym programie?); uruchom "
    "quiz-check --popraw jeszcze raz";

// The file under `cel` is the one that was read, with its text as it was read: with
// `zeStanem`, with its state too (no name given to it, no mode changed).
void sprawdzNiezmieniony(Folder &folder, const std::string &cel, const StanPliku &przeczytany,
                         bool zeStanem) {
    StanPliku teraz;
    try {
        teraz = folder.stan(cel);
    } catch (const BladSystemu &blad) {
        if (blad.przyczyna == Przyczyna::Brak) {
            throw BladPliku("plik zniknął w czasie poprawiania");
        }
        throw BladPliku("nie da się sprawdzić, czy plik się nie zmienił: " + slowa(blad));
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

        // 1 and 2: the new file, whole, beside the old one, marked as this run's.
        nowy = folder->utworz(przedrostekTymczasowych(cel, folder->najdluzszaNazwa()));
        nowy->zapisz(tresc);
        nowy->jakOryginal(oryginal);
        nowy->naDysk();
        nowy->gotowy();
        const std::string oznaczony = nowy->nazwa() + ".i" + std::to_string(nowy->wezel());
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
    // text unchanged.
    bool wyjetyToPrzeczytany(const std::string &kopia) {
        try {
            return folder->stan(kopia).tenSamTekst(stan) && oryginal.stanTeraz().tenSamTekst(stan);
        } catch (const BladSystemu &) {
            return false;
        }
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

    // Where the system has no means to exchange the names: the backup first (a second name of
    // the file, or a copy of it where the file system has no such names), then the new file in
    // its place, once the file is seen unchanged.
    Zastapiony zKopiaNajpierw(const std::string &oznaczony) {
        const std::string kopia = zrobKopie();
        try {
            folder->naDysk();
            sprawdzNiezmieniony(*folder, cel, stan, false);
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

    std::string zrobKopie() {
        for (int od = 0; od < najwiecejKopii;) {
            std::string kopia = wolnaKopia(*folder, cel, od);
            try {
                if (folder->dowiaz(cel, kopia)) {
                    return kopia;
                }
                return skopiuj();
            } catch (const BladSystemu &blad) {
                if (blad.przyczyna != Przyczyna::Istnieje) {
                    throw BladPliku("nie da się zapisać kopii zapasowej " + kopia + ": " +
                                    slowa(blad));
                }
            }
            ++od;
        }
        throw BladSystemu(Przyczyna::Istnieje, 0);
    }

    // A copy of the file's bytes, with its owner and mode, under a backup name of its own.
    std::string skopiuj() {
        const std::unique_ptr<NowyPlik> kopia =
            folder->utworz(przedrostekTymczasowych(cel, folder->najdluzszaNazwa()));
        if (!oryginal.odPoczatku()) {
            throw BladPliku("nie da się zapisać kopii zapasowej: nie da się przeczytać pliku "
                            "drugi raz");
        }
        kopia->zapisz(oryginal);
        kopia->jakOryginal(oryginal);
        kopia->naDysk();
        kopia->gotowy();
        if (!oryginal.stanTeraz().tenSamTekst(stan)) {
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

// The identity that a temporary file's name marks it with, or 0: the name's rest after the
// start of the temporary files' names.
unsigned long long oznaczenie(const std::string &reszta) {
    const std::size_t i = reszta.rfind(".i");
    if (i == std::string::npos || i + 2 == reszta.size()) {
        return 0;
    }
    unsigned long long wezel = 0;
    for (std::size_t k = i + 2; k < reszta.size(); ++k) {
        if (reszta[k] < '0' || reszta[k] > '9') {
            return 0;
        }
        wezel = wezel * 10 + static_cast<unsigned long long>(reszta[k] - '0');
    }
    return wezel;
}

// The leftovers of killed runs in one folder, for the file `cel` in it.
void usunPozostalosciW(Folder &folder, const std::string &cel, std::vector<std::string> &kopie) {
    const std::string przedrostek = przedrostekTymczasowych(cel, folder.najdluzszaNazwa());
    for (const std::string &plik : folder.nazwy()) {
        if (plik.size() <= przedrostek.size() ||
            plik.compare(0, przedrostek.size(), przedrostek) != 0) {
            continue;
        }
        try {
            const StanPliku stan = folder.stan(plik);
            // Only a regular file of this user's own, and never one that a run still writes.
            if (!stan.zwykly || !stan.wlasny) {
                continue;
            }
            const unsigned long long wezel = oznaczenie(plik.substr(przedrostek.size()));
            if (wezel == 0 || wezel == stan.wezel) {
                (void)folder.usunNieuzywany(plik); // a new text never put in place
                continue;
            }
            if (folder.wUzyciu(plik)) {
                continue;
            }
            // The original, which a run killed in the middle of its last step had taken out of
            // its place: unless that run still goes on (it holds the new file), a backup now.
            try {
                const StanPliku nowy = folder.stan(cel);
                if (nowy.wezel == wezel && folder.wUzyciu(cel)) {
                    continue;
                }
            } catch (const BladSystemu &) {
                // The file is gone: the original is still kept.
            }
            const std::string kopia = wolnaKopia(folder, cel);
            folder.przenies(plik, kopia);
            kopie.push_back(folder.sciezka(kopia));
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

std::vector<std::string> usunPozostalosci(const std::string &nazwa) {
    std::vector<std::string> kopie;
    // In the folder of the file a link points to, and in that of the link itself.
    for (const bool zaDowiazaniem : {true, false}) {
        try {
            std::string cel;
            const std::unique_ptr<Folder> folder =
                zaDowiazaniem ? otworzFolder(nazwa, cel) : otworzFolderSciezki(nazwa, cel);
            usunPozostalosciW(*folder, cel, kopie);
        } catch (const BladSystemu &) {
            // No folder to look in.
        }
    }
    return kopie;
}

} // namespace quizCheck
