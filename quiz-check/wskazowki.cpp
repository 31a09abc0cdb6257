#include "wskazowki.h"

#include "ksztalty.h"
#include "plik_pytan.h"
#include "polszczyzna.h"

#include <algorithm>

namespace quizCheck {

const char *const wskazowkaBloku = "każde pytanie to 7 linii: treść, cztery odpowiedzi, litera "
                                   "poprawnej odpowiedzi i pusta linia";

namespace {

const char *const zapiszJakoUtf8 = "w Notatniku: Plik → Zapisz jako…, Kodowanie: UTF-8";

using Edycje = std::vector<Edycja>::const_iterator;

// The lines deleted by the edits of `od` to `doE` with their texts: "pustą linię 8", "linię 1
// („Tytuł”)", "linie 15–16 (pustą i „---”)".
std::string usuwane(Edycje od, Edycje doE) {
    const long long pierwsza = std::get<UsunLinie>(*od).linia;
    const long long ostatnia = std::get<UsunLinie>(*(doE - 1)).linia;
    const bool puste =
        std::all_of(od, doE, [](const Edycja &e) { return std::get<UsunLinie>(e).cytat.empty(); });
    if (puste) {
        return pierwsza == ostatnia ? "pustą linię " + liczba(pierwsza)
                                    : "puste linie " + zakres(pierwsza, ostatnia);
    }
    std::vector<std::string> cytaty;
    for (auto e = od; e != doE; ++e) {
        const std::string &tekst = std::get<UsunLinie>(*e).cytat;
        cytaty.push_back(tekst.empty() ? "pustą" : cytat(tekst));
    }
    return (pierwsza == ostatnia ? "linię " + liczba(pierwsza)
                                 : "linie " + zakres(pierwsza, ostatnia)) +
           " (" + wyliczenie(cytaty) + ")";
}

// Lines inserted before one line, from `e` on: "wstaw pustą linię", "wstaw 3 puste linie",
// "dopisz brakujące linie" (where one of them is the author's to write); `koniec` is moved
// past them.
std::string wstawiane(Edycje e, Edycje &koniec, Edycje ostatnia) {
    const long long przed = liniaEdycji(*e);
    bool doUzupelnienia = false;
    for (koniec = e; koniec != ostatnia; ++koniec) {
        const bool pusta = std::holds_alternative<WstawPusta>(*koniec);
        if ((!pusta && !std::holds_alternative<DopiszLinie>(*koniec)) ||
            liniaEdycji(*koniec) != przed) {
            break;
        }
        doUzupelnienia = doUzupelnienia || !pusta;
    }
    const long long ile = koniec - e;
    std::string co;
    if (doUzupelnienia) {
        co = ile == 1 ? "dopisz brakującą linię" : "dopisz brakujące linie";
    } else {
        co = ile == 1 ? std::string("wstaw pustą linię")
                      : "wstaw " + liczba(ile) +
                            forma(ile, " pustą linię", " puste linie", " pustych linii");
    }
    return co + " przed linią " + liczba(przed);
}

// A letter of a correct-answer line: "zostaw w linii 13 samą literę C".
std::string samaLitera(long long linia, char litera) {
    return "zostaw w linii " + liczba(linia) + " samą literę " + std::string(1, litera);
}

std::string wSlowach(const Przekodowanie &p) {
    switch (p.z) {
    case Kodowanie::Utf8:
        return std::string("zapisz plik jako UTF-8 bez BOM (") + zapiszJakoUtf8 + ")";
    case Kodowanie::Utf16LE:
    case Kodowanie::Utf16BE:
        return std::string("zapisz go jako UTF-8 (") + zapiszJakoUtf8 + ")";
    case Kodowanie::Windows1250:
        // Notepad reads a file that is not UTF-8 all through as ANSI: the lines of UTF-8 it would
        // spoil.
        return p.czescLinii ? "część linii zapisano jako ANSI (Windows-1250), a resztę jako "
                              "UTF-8: przekoduj te linie poleceniem quiz-check --popraw "
                              "(Notatnik zepsułby resztę)"
                            : std::string("plik zapisano chyba jako ANSI (Windows-1250): zapisz "
                                          "go jako UTF-8 (") +
                                  zapiszJakoUtf8 + ")";
    case Kodowanie::Iso88592:
        // Notepad would take it for Windows-1250 and show ą, ś, ź as ±, ¶, ź.
        return p.czescLinii ? "część linii zapisano w kodowaniu ISO-8859-2, a resztę jako "
                              "UTF-8: przekoduj te linie poleceniem quiz-check --popraw"
                            : "plik zapisano w kodowaniu ISO-8859-2: przekoduj go na UTF-8 "
                              "poleceniem quiz-check --popraw (Notatnik pokazałby ą, ś i ź jako "
                              "inne znaki)";
    }
    return {};
}

std::string wSlowach(const std::vector<Edycja> &edycje) {
    std::vector<std::string> czesci;
    for (auto e = edycje.begin(); e != edycje.end();) {
        auto koniec = e + 1;
        if (std::holds_alternative<WstawPusta>(*e) || std::holds_alternative<DopiszLinie>(*e)) {
            czesci.push_back(wstawiane(e, koniec, edycje.end()));
        } else if (std::holds_alternative<UsunLinie>(*e)) {
            while (koniec != edycje.end() && std::holds_alternative<UsunLinie>(*koniec) &&
                   liniaEdycji(*koniec) == liniaEdycji(*(koniec - 1)) + 1) {
                ++koniec;
            }
            czesci.push_back("usuń " + usuwane(e, koniec));
        } else if (const auto *p = std::get_if<PolaczLinie>(&*e)) {
            czesci.push_back("połącz linie " + liczba(p->linia) + " i " + liczba(p->linia + 1));
        } else if (const auto *z = std::get_if<ZostawLitere>(&*e)) {
            czesci.push_back(samaLitera(z->linia, z->litera));
        } else if (const auto *w = std::get_if<WpiszLitere>(&*e)) {
            // A letter guessed: the hint says what it is guessed from.
            czesci.push_back(std::string("jeśli chodzi o ") + w->litera + ", " +
                             samaLitera(w->linia, w->litera));
        } else if (const auto *m = std::get_if<PrzeniesLinie>(&*e)) {
            if (m->tekst.size() == 1 && m->tekst == plikPytan::bezOdstepowWokol(m->cytat) &&
                m->przed > m->z) {
                czesci.push_back("przenieś literę " + m->tekst + " z linii " + liczba(m->z) +
                                 " do linii " + liczba(m->przed - 1));
            } else {
                const std::vector<Edycja> usuniecie = {edycja::usun(m->z, m->cytat)};
                czesci.push_back("usuń " + usuwane(usuniecie.begin(), usuniecie.end()));
                czesci.push_back("wstaw przed linią " + liczba(m->przed) + " linię " +
                                 cytat(m->tekst));
            }
        }
        e = koniec;
    }
    return wyliczenie(czesci);
}

} // namespace

std::string wskazowka(const Naprawa &naprawa) {
    if (naprawa.przekodowanie) {
        return wSlowach(*naprawa.przekodowanie);
    }
    return wSlowach(naprawa.edycje);
}

std::string wykonana(const Przekodowanie &przekodowanie) {
    const char *const skad =
        przekodowanie.z == Kodowanie::Iso88592 ? "ISO-8859-2" : "ANSI (Windows-1250)";
    switch (przekodowanie.z) {
    case Kodowanie::Utf8:
        return "usunięto znak BOM z początku pliku";
    case Kodowanie::Windows1250:
    case Kodowanie::Iso88592:
        return przekodowanie.czescLinii
                   ? std::string("przekodowano na UTF-8 linie zapisane w ") + skad
                   : std::string("przekodowano plik z ") + skad + " na UTF-8";
    case Kodowanie::Utf16LE:
    case Kodowanie::Utf16BE:
        break;
    }
    return "przekodowano plik z UTF-16 na UTF-8";
}

std::string wykonana(const Poprawka &poprawka) {
    const Edycja &edycja = poprawka.edycja;
    const std::string_view bylo = poprawka.bylo;
    const std::string linia = liczba(liniaEdycji(edycja));
    if (std::holds_alternative<WstawPusta>(edycja) || std::holds_alternative<DopiszLinie>(edycja)) {
        return "wstawiono pustą linię przed linią " + linia;
    }
    if (std::holds_alternative<UsunLinie>(edycja)) {
        return bylo.empty() || pustaLinia(bylo)
                   ? "usunięto pustą linię " + linia
                   : "usunięto linię " + linia + " (" + cytat(bylo) + ")";
    }
    if (std::holds_alternative<PolaczLinie>(edycja)) {
        return "połączono linie " + linia + " i " + liczba(liniaEdycji(edycja) + 1);
    }
    if (const auto *m = std::get_if<PrzeniesLinie>(&edycja)) {
        return "przeniesiono linię " + linia + " (" + cytat(bylo) + ") przed linię " +
               liczba(m->przed);
    }
    // A correct-answer line made a letter.
    const char litera = std::holds_alternative<ZostawLitere>(edycja)
                            ? std::get<ZostawLitere>(edycja).litera
                            : std::get<WpiszLitere>(edycja).litera;
    const std::string_view stara = plikPytan::bezOdstepowWokol(bylo);
    const std::string gdzie = niewidoczne(stara, "literą");
    return "w linii " + linia + " zostawiono samą literę " + std::string(1, litera) + " (było " +
           cytat(stara) + (gdzie.empty() ? "" : ": " + gdzie) + ")";
}

std::string wierszPoprawki(const std::string &nazwaPliku, const Poprawka &poprawka) {
    return bezpiecznie(nazwaPliku) + ":" + liczba(liniaEdycji(poprawka.edycja)) +
           ": poprawiono: " + wykonana(poprawka);
}

std::string wierszPoprawki(const std::string &nazwaPliku, const Przekodowanie &przekodowanie) {
    return bezpiecznie(nazwaPliku) + ":1: poprawiono: " + wykonana(przekodowanie);
}

} // namespace quizCheck
