#include "wskazowki.h"

#include "ksztalty.h"
#include "plik_pytan.h"
#include "polszczyzna.h"
#include "pominiete.h"

#include <algorithm>
#include <utility>

namespace quizCheck {

const char *const wskazowkaBloku = "każde pytanie to treść, 4 odpowiedzi, litera i pusta linia";

namespace {

using Edycje = std::vector<Edycja>::const_iterator;

// The lines of the file that a hint names by number, as they stand in it: a teacher who has
// followed the hints above it finds a line by its text, where its number has moved.
class Linie {
public:
    Linie(const WidokPliku &widokPliku, std::size_t dlugoscCytatu, std::string zaimekBrakujacych,
          bool krotkoPisane)
        : widok(widokPliku), dlugosc(dlugoscCytatu), zaimek(std::move(zaimekBrakujacych)),
          krotko(krotkoPisane) {}

    // Line `numer`, quoted as far as it takes to find it; empty where the file has no such
    // line kept, or it is empty.
    std::string cytowana(long long numer) const {
        const std::string *linia = widok.linia(numer);
        return linia == nullptr || pustaLinia(*linia) || dlugosc == 0
                   ? std::string()
                   : cytat(*linia, std::min(dlugosc, poznania));
    }

    // Where lines go in before line `przed`: "przed linią 14 („Która rzeka…”)", or after the line
    // above it where that is the one with text, "za linią 20 („A”)" at the end of the file.
    std::string przed(long long numer) const {
        if (const std::string c = cytowana(numer); !c.empty()) {
            return krotko ? "przed " + c : "przed linią " + liczba(numer) + " (" + c + ")";
        }
        if (const std::string c = cytowana(numer - 1); !c.empty()) {
            return krotko ? "za " + c : "za linią " + liczba(numer - 1) + " (" + c + ")";
        }
        return "przed linią " + liczba(numer);
    }

    // Empty lines `od` to `doLinii` told by the text next to them: "(przed „Stolica…”)".
    std::string obokPustych(long long od, long long doLinii) const {
        for (long long l = doLinii + 1; l <= doLinii + 3; ++l) {
            if (const std::string c = cytowana(l); !c.empty()) {
                return l == doLinii + 1 ? " (przed " + c + ")" : std::string();
            }
        }
        if (const std::string c = cytowana(od - 1); !c.empty()) {
            return " (za " + c + ")";
        }
        return {};
    }

    std::size_t dlugoscCytatu() const {
        return dlugosc;
    }

    // The lines to write, named by the message: "ją", "je"; empty where it has not.
    const std::string &zaimekBrakujacych() const {
        return zaimek;
    }

    // Words left out where the hint would not fit a line: "dopisz linię przed „B”".
    bool krotkoPisane() const {
        return krotko;
    }

private:
    // Characters enough to find a line by.
    static constexpr std::size_t poznania = 16;

    const WidokPliku &widok;
    std::size_t dlugosc;
    std::string zaimek;
    bool krotko;
};

// The lines deleted by the edits of `od` to `doE` with their texts: "pustą linię 8 (przed
// „Stolica…”)", "linię 1 („Tytuł”)", "linie 15–16 (pustą i „---”)".
std::string usuwane(Edycje od, Edycje doE, const Linie &linie) {
    const long long pierwsza = std::get<UsunLinie>(*od).linia;
    const long long ostatnia = std::get<UsunLinie>(*(doE - 1)).linia;
    const bool puste =
        std::all_of(od, doE, [](const Edycja &e) { return std::get<UsunLinie>(e).cytat.empty(); });
    if (puste) {
        // Said to be empty by the message already, where the hint must be short.
        const std::string jakie = linie.krotkoPisane() ? "linie " : "puste linie ";
        return (pierwsza == ostatnia ? "pustą linię " + liczba(pierwsza)
                                     : jakie + zakres(pierwsza, ostatnia)) +
               linie.obokPustych(pierwsza, ostatnia);
    }
    std::vector<std::string> cytaty;
    const long long ile = doE - od;
    const long long pustych = std::count_if(
        od, doE, [](const Edycja &e) { return std::get<UsunLinie>(e).cytat.empty(); });
    // Of many lines, the empty ones counted; each line with text quoted, whatever their number.
    if (ile > 3 && pustych > 0) {
        cytaty.push_back(liczba(pustych) + forma(pustych, " pustą", " puste", " pustych"));
    }
    for (auto e = od; e != doE; ++e) {
        const std::string &tekst = std::get<UsunLinie>(*e).cytat;
        if (!tekst.empty() || ile <= 3) {
            cytaty.push_back(tekst.empty() ? "pustą" : cytat(tekst, linie.dlugoscCytatu()));
        }
    }
    return (pierwsza == ostatnia ? "linię " + liczba(pierwsza)
                                 : "linie " + zakres(pierwsza, ostatnia)) +
           " (" + wyliczenie(cytaty) + ")";
}

// Lines inserted before one line, from `e` on: "wstaw pustą linię przed linią 14 („…”)",
// "wstaw 3 puste linie …", "dopisz brakujące linie …" (where one of them is the author's to
// write); `koniec` is moved past them.
std::string wstawiane(Edycje e, Edycje &koniec, Edycje ostatnia, const Linie &linie) {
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
    if (doUzupelnienia && !linie.zaimekBrakujacych().empty()) {
        co = "dopisz " + linie.zaimekBrakujacych();
    } else if (doUzupelnienia) {
        const char *const brakujace = linie.krotkoPisane() ? "" : "brakujące ";
        co = ile == 1
                 ? std::string(linie.krotkoPisane() ? "dopisz linię" : "dopisz brakującą linię")
                 : std::string("dopisz ") + brakujace + "linie";
    } else {
        co = ile == 1 ? std::string("wstaw pustą linię")
                      : "wstaw " + liczba(ile) +
                            forma(ile, " pustą linię", " puste linie", " pustych linii");
    }
    return co + " " + linie.przed(przed);
}

// A letter of a correct-answer line: "zostaw w linii 13 tylko C".
std::string samaLitera(long long linia, char litera) {
    return "zostaw w linii " + liczba(linia) + " tylko " + std::string(1, litera);
}

std::string wSlowach(const Przekodowanie &p) {
    switch (p.z) {
    // The tool that mends it; Notepad's steps, for those who prefer them, are in the note.
    case Kodowanie::Utf8:
        return "usuń go: quiz-check --popraw";
    case Kodowanie::Utf16LE:
    case Kodowanie::Utf16BE:
        return "zapisz go w UTF-8: quiz-check --popraw";
    case Kodowanie::Windows1250:
    case Kodowanie::Iso88592:
        return "popraw je: quiz-check --popraw";
    case Kodowanie::KonceCr:
    case Kodowanie::Cytat:
    case Kodowanie::Tabulator:
    case Kodowanie::Srednik:
    case Kodowanie::Przecinek:
    case Kodowanie::Kreski:
    case Kodowanie::Aiken:
    case Kodowanie::Gift:
    case Kodowanie::MoodleXml:
    case Kodowanie::Test:
        break; // the finding's own words say it
    }
    return {};
}

std::string wSlowach(const std::vector<Edycja> &edycje, const Linie &linie) {
    std::vector<std::string> czesci;
    for (auto e = edycje.begin(); e != edycje.end();) {
        auto koniec = e + 1;
        if (std::holds_alternative<WstawPusta>(*e) || std::holds_alternative<DopiszLinie>(*e)) {
            czesci.push_back(wstawiane(e, koniec, edycje.end(), linie));
        } else if (std::holds_alternative<UsunLinie>(*e)) {
            while (koniec != edycje.end() && std::holds_alternative<UsunLinie>(*koniec) &&
                   liniaEdycji(*koniec) == liniaEdycji(*(koniec - 1)) + 1) {
                ++koniec;
            }
            czesci.push_back("usuń " + usuwane(e, koniec, linie));
        } else if (const auto *p = std::get_if<PolaczLinie>(&*e)) {
            const std::string c = linie.cytowana(p->linia);
            const std::string ktora =
                "linię " + liczba(p->linia) + (c.empty() ? "" : " (" + c + ")");
            // The empty line put back above the joined one: found by it, wherever it stands.
            if (koniec != edycje.end() && std::holds_alternative<WstawPusta>(*koniec) &&
                liniaEdycji(*koniec) == p->linia) {
                ++koniec;
                czesci.push_back(linie.krotkoPisane()
                                     ? "połącz tę linię z następną i wstaw nad nią pustą"
                                     : "połącz " + ktora +
                                           " z następną i wstaw nad nią pustą linię");
            } else {
                czesci.push_back("połącz " + ktora + " z następną");
            }
        } else if (const auto *z = std::get_if<ZostawLitere>(&*e)) {
            czesci.push_back(samaLitera(z->linia, z->litera));
        } else if (const auto *w = std::get_if<WpiszLitere>(&*e)) {
            // A letter guessed: the hint says what it is guessed from.
            czesci.push_back(std::string("jeśli to ") + w->litera + ", wpisz w linię " +
                             liczba(w->linia) + " samo " + w->litera);
        } else if (const auto *m = std::get_if<PrzeniesLinie>(&*e)) {
            // Cut, then pasted after the line that will stand above it: found by its text.
            const bool litera =
                m->tekst.size() == 1 && m->tekst == plikPytan::bezOdstepowWokol(m->cytat);
            const std::string nad = linie.cytowana(m->przed - 1);
            const std::string co = litera ? "literę " + m->tekst + " z linii " + liczba(m->z)
                                          : "linię " + liczba(m->z) + " (" +
                                                cytat(m->cytat, linie.dlugoscCytatu()) + ")";
            czesci.push_back("przenieś " + co + " " +
                             (nad.empty() ? linie.przed(m->przed) : "za " + nad));
        }
        e = koniec;
    }
    return wyliczenie(czesci);
}

} // namespace

std::string wskazowka(const Naprawa &naprawa, const WidokPliku &widok, std::size_t dlugoscCytatu,
                      const std::string &zaimek, bool krotko) {
    if (naprawa.przekodowanie) {
        return wSlowach(*naprawa.przekodowanie);
    }
    return wSlowach(naprawa.edycje, Linie(widok, dlugoscCytatu, zaimek, krotko));
}

namespace {

// The words of a mend, made or to be made.
struct Forma {
    const char *zrobiona;
    const char *doZrobienia;

    std::string w(Czas czas) const {
        return czas == Czas::Zrobiona ? zrobiona : doZrobienia;
    }
};

} // namespace

std::string wykonana(const Przekodowanie &przekodowanie, Czas czas) {
    const auto f = [czas](const char *zrobiona, const char *doZrobienia) {
        return Forma{zrobiona, doZrobienia}.w(czas);
    };
    switch (przekodowanie.z) {
    case Kodowanie::Utf8:
        return f("usunięto niewidoczny znak z początku pliku (tzw. BOM)",
                 "usunie niewidoczny znak z początku pliku (tzw. BOM)");
    case Kodowanie::Windows1250:
        return przekodowanie.czescLinii ? f("zapisano w UTF-8 linie ze starym kodowaniem (ANSI)",
                                            "zapisze w UTF-8 linie ze starym kodowaniem (ANSI)")
                                        : f("zapisano plik w UTF-8 (był w starym kodowaniu, ANSI)",
                                            "zapisze plik w UTF-8 (jest w starym kodowaniu, ANSI)");
    case Kodowanie::Iso88592:
        return przekodowanie.czescLinii
                   ? f("zapisano w UTF-8 linie w starym kodowaniu ISO-8859-2",
                       "zapisze w UTF-8 linie w starym kodowaniu ISO-8859-2")
                   : f("zapisano plik w UTF-8 (był w starym kodowaniu ISO-8859-2)",
                       "zapisze plik w UTF-8 (jest w starym kodowaniu ISO-8859-2)");
    case Kodowanie::KonceCr:
        return f("zamieniono końce linii ze starego Maca na zwykłe",
                 "zamieni końce linii ze starego Maca na zwykłe");
    case Kodowanie::Cytat:
        return f("usunięto „>” z początku linii", "usunie „>” z początku linii");
    case Kodowanie::Tabulator:
    case Kodowanie::Srednik:
    case Kodowanie::Przecinek:
        return f("zamieniono wiersze arkusza na pytania quizu",
                 "zamieni wiersze arkusza na pytania quizu");
    case Kodowanie::Kreski:
        return f("zamieniono wiersze tabeli na pytania quizu",
                 "zamieni wiersze tabeli na pytania quizu");
    case Kodowanie::Aiken:
        return f("zamieniono pytania z formatu Aiken na pytania quizu",
                 "zamieni pytania z formatu Aiken na pytania quizu");
    case Kodowanie::Gift:
        return f("zamieniono pytania z formatu GIFT na pytania quizu",
                 "zamieni pytania z formatu GIFT na pytania quizu");
    case Kodowanie::MoodleXml:
        return f("zamieniono pytania z XML Moodle na pytania quizu",
                 "zamieni pytania z XML Moodle na pytania quizu");
    case Kodowanie::Test:
        return f("zamieniono ", "zamieni ") + przekodowanie.zrodlo + " na pytania quizu";
    case Kodowanie::Utf16LE:
    case Kodowanie::Utf16BE:
        break;
    }
    return f("zapisano plik w UTF-8 (był zapisany jako Unicode, UTF-16)",
             "zapisze plik w UTF-8 (jest zapisany jako Unicode, UTF-16)");
}

std::string wykonana(const Poprawka &poprawka, Czas czas) {
    const auto f = [czas](const char *zrobiona, const char *doZrobienia) {
        return Forma{zrobiona, doZrobienia}.w(czas);
    };
    const Edycja &edycja = poprawka.edycja;
    const std::string_view bylo = poprawka.bylo;
    const std::string linia = liczba(liniaEdycji(edycja));
    if (std::holds_alternative<WstawPusta>(edycja) || std::holds_alternative<DopiszLinie>(edycja)) {
        return f("wstawiono", "wstawi") + " pustą linię przed linią " + linia;
    }
    if (std::holds_alternative<UsunLinie>(edycja)) {
        return f("usunięto", "usunie") + (bylo.empty() || pustaLinia(bylo)
                                              ? " pustą linię " + linia
                                              : " linię " + linia + " (" + cytat(bylo) + ")");
    }
    if (std::holds_alternative<PolaczLinie>(edycja)) {
        return f("połączono", "połączy") + " linie " + linia + " i " +
               liczba(liniaEdycji(edycja) + 1);
    }
    if (const auto *m = std::get_if<PrzeniesLinie>(&edycja)) {
        return f("przeniesiono", "przeniesie") + " linię " + linia + " (" + cytat(bylo) +
               ") przed linię " + liczba(m->przed);
    }
    // A correct-answer line made a letter.
    const char litera = std::holds_alternative<ZostawLitere>(edycja)
                            ? std::get<ZostawLitere>(edycja).litera
                            : std::get<WpiszLitere>(edycja).litera;
    const std::string_view stara = plikPytan::bezOdstepowWokol(bylo);
    const std::string gdzie = niewidoczne(stara, "literą", czas == Czas::Zrobiona);
    const bool wpisana = std::holds_alternative<WpiszLitere>(edycja);
    return "w linii " + linia + " " +
           (wpisana ? f("wpisano", "wpisze") + " " : f("zostawiono", "zostawi") + " tylko ") +
           std::string(1, litera) + " (" + f("było", "jest") + " " + cytat(stara) +
           (gdzie.empty() ? "" : ": " + gdzie) + ")";
}

std::string wierszPoprawki(const std::string &nazwaPliku, const Poprawka &poprawka, Czas czas) {
    return bezpiecznie(nazwaPliku) + ":" + liczba(liniaEdycji(poprawka.edycja)) + ": " +
           (czas == Czas::Zrobiona ? "poprawiono" : "poprawi") + ": " + wykonana(poprawka, czas);
}

std::string wierszUsunietychPustych(const std::string &nazwaPliku, long long od, long long doLinii,
                                    Czas czas) {
    const long long ile = doLinii - od + 1;
    return bezpiecznie(nazwaPliku) + ":" + liczba(od) + ": " +
           (czas == Czas::Zrobiona ? "poprawiono: usunięto " : "poprawi: usunie ") + liczba(ile) +
           forma(ile, " pustą linię", " puste linie", " pustych linii") + " (" +
           zakres(od, doLinii) + ")";
}

std::string wierszPominietych(const std::string &nazwaPliku, const Pominiete &pominiete,
                              Czas czas) {
    return bezpiecznie(nazwaPliku) + ":" + liczba(pominiete.linie.front()) + ": " +
           (czas == Czas::Zrobiona ? "pominięto " : "pominie ") + opisPominietych(pominiete);
}

std::string wierszPoprawki(const std::string &nazwaPliku, const Przekodowanie &przekodowanie,
                           Czas czas) {
    return bezpiecznie(nazwaPliku) + ":1: " + (czas == Czas::Zrobiona ? "poprawiono" : "poprawi") +
           ": " + wykonana(przekodowanie, czas);
}

} // namespace quizCheck
