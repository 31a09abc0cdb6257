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

// The lines of `od` to `doE` with their texts: "pustą linię 8", "linię 1 („Tytuł”)",
// "linie 15–16 (pustą i „---”)".
std::string usuwane(std::vector<Edycja>::const_iterator od,
                    std::vector<Edycja>::const_iterator doE) {
    const long long pierwsza = od->linia;
    const long long ostatnia = (doE - 1)->linia;
    const bool puste = std::all_of(od, doE, [](const Edycja &e) { return e.tekst.empty(); });
    if (puste) {
        return pierwsza == ostatnia ? "pustą linię " + liczba(pierwsza)
                                    : "puste linie " + zakres(pierwsza, ostatnia);
    }
    std::vector<std::string> cytaty;
    for (auto e = od; e != doE; ++e) {
        cytaty.push_back(e->tekst.empty() ? "pustą" : cytat(e->tekst));
    }
    return (pierwsza == ostatnia ? "linię " + liczba(pierwsza)
                                 : "linie " + zakres(pierwsza, ostatnia)) +
           " (" + wyliczenie(cytaty) + ")";
}

} // namespace

std::string wskazowka(const std::vector<Edycja> &edycje) {
    std::vector<std::string> czesci;
    for (auto e = edycje.begin(); e != edycje.end();) {
        auto koniec = e + 1;
        switch (e->rodzaj) {
        case Edycja::WstawPusta: {
            bool doUzupelnienia = e->doUzupelnienia;
            while (koniec != edycje.end() && koniec->rodzaj == Edycja::WstawPusta &&
                   koniec->linia == e->linia) {
                doUzupelnienia = doUzupelnienia || koniec->doUzupelnienia;
                ++koniec;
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
            czesci.push_back(co + " przed linią " + liczba(e->linia));
            break;
        }
        case Edycja::Wstaw:
            czesci.push_back("wstaw przed linią " + liczba(e->linia) + " linię " + cytat(e->tekst));
            break;
        case Edycja::Usun: {
            // A letter deleted here and written again further on: moved.
            if (koniec != edycje.end() && koniec->rodzaj == Edycja::Wstaw &&
                koniec->tekst == plikPytan::bezOdstepowWokol(e->tekst) &&
                koniec->linia > e->linia && koniec->tekst.size() == 1) {
                czesci.push_back("przenieś literę " + koniec->tekst + " z linii " +
                                 liczba(e->linia) + " do linii " + liczba(koniec->linia - 1));
                e = koniec + 1;
                continue;
            }
            while (koniec != edycje.end() && koniec->rodzaj == Edycja::Usun &&
                   koniec->linia == (koniec - 1)->linia + 1) {
                ++koniec;
            }
            czesci.push_back("usuń " + usuwane(e, koniec));
            break;
        }
        case Edycja::Polacz:
            czesci.push_back("połącz linie " + liczba(e->linia) + " i " + liczba(e->linia + 1));
            break;
        case Edycja::Zamien:
            czesci.push_back(e->tekst.size() == 1
                                 ? "zostaw w linii " + liczba(e->linia) + " samą literę " + e->tekst
                                 : "zamień linię " + liczba(e->linia) + " na " + cytat(e->tekst));
            break;
        case Edycja::UsunBom:
            czesci.push_back(std::string("zapisz plik jako UTF-8 bez BOM (") + zapiszJakoUtf8 +
                             ")");
            break;
        case Edycja::Przekoduj:
            czesci.push_back(std::string(e->z == Kodowanie::Windows1250
                                             ? "plik zapisano chyba jako ANSI (Windows-1250): "
                                               "zapisz go jako UTF-8 ("
                                             : "zapisz go jako UTF-8 (") +
                             zapiszJakoUtf8 + ")");
            break;
        }
        e = koniec;
    }
    return wyliczenie(czesci);
}

std::string wykonana(const Poprawka &poprawka) {
    const Edycja &edycja = poprawka.edycja;
    const std::string_view bylo = poprawka.bylo;
    const long long linia = edycja.linia;
    switch (edycja.rodzaj) {
    case Edycja::WstawPusta:
        return "wstawiono pustą linię przed linią " + liczba(linia);
    case Edycja::Wstaw:
        return "wstawiono przed linią " + liczba(linia) + " linię " + cytat(edycja.tekst);
    case Edycja::Usun:
        return bylo.empty() || pustaLinia(bylo)
                   ? "usunięto pustą linię " + liczba(linia)
                   : "usunięto linię " + liczba(linia) + " (" + cytat(bylo) + ")";
    case Edycja::Polacz:
        return "połączono linie " + liczba(linia) + " i " + liczba(linia + 1);
    case Edycja::Zamien: {
        const std::string_view stara = plikPytan::bezOdstepowWokol(bylo);
        const std::string gdzie = niewidoczne(stara, "literą");
        const std::string jakBylo = cytat(stara) + (gdzie.empty() ? "" : ": " + gdzie);
        return edycja.tekst.size() == 1 ? "w linii " + liczba(linia) + " zostawiono samą literę " +
                                              edycja.tekst + " (było " + jakBylo + ")"
                                        : "w linii " + liczba(linia) + " zamiast " + jakBylo +
                                              " stoi " + cytat(edycja.tekst);
    }
    case Edycja::UsunBom:
        return "usunięto znak BOM z początku pliku";
    case Edycja::Przekoduj:
        return edycja.z == Kodowanie::Windows1250
                   ? "przekodowano plik z ANSI (Windows-1250) na UTF-8"
                   : "przekodowano plik z UTF-16 na UTF-8";
    }
    return {};
}

std::string wiersz(const std::string &nazwaPliku, const Poprawka &poprawka) {
    return bezpiecznie(nazwaPliku) + ":" + liczba(poprawka.edycja.linia) +
           ": poprawiono: " + wykonana(poprawka);
}

} // namespace quizCheck
