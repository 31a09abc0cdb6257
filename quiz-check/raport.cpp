/*
 * Turns findings and mends into output on a stream, either as lines for a reader or as one JSON
 * object per finding for a program. The overloads that take no findings get them from sprawdz and
 * pass them on, so both ways in share one path. Findings are counted as well as written, and the
 * Wynik returned is what wypiszPodsumowanie later needs for its closing line. Mends come
 * separately, from a Plan, and add nothing to those counts. No state is kept between calls.
 */
#include "raport.h"

#include "komunikaty.h"
#include "ksztalty.h"
#include "lista.h"
#include "naprawa.h"
#include "pominiete.h"
#include "sprawdzanie.h"
#include "wskazowki.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace quizCheck {

Wynik wypiszUstalenia(std::ostream &wyjscie, const std::string &nazwa, const WidokPliku &widok,
                      bool lista, bool kolory, bool tylkoBledy) {
    return wypiszUstalenia(wyjscie, nazwa, widok, sprawdz(widok), lista, kolory, tylkoBledy);
}

Wynik wypiszUstalenia(std::ostream &wyjscie, const std::string &nazwa, const WidokPliku &widok,
                      const std::vector<Ustalenie> &ustalenia, bool lista, bool kolory,
                      bool tylkoBledy) {
    // The questions are listed only for a file read as text; for any other kind the flag has no
    // effect. The empty line parts the list from the findings, so it is left out when there are
    // none.
    if (lista && widok.rodzaj == RodzajPliku::Tekst) {
        wypiszPytania(wyjscie, nazwa, widok);
        if (!ustalenia.empty()) {
            wyjscie << '\n';
        }
    }
    for (const Ustalenie &ustalenie : ustalenia) {
        if (!tylkoBledy || blad(ustalenie)) {
            wyjscie << wierszUstalenia(nazwa, ustalenie, widok, kolory) << '\n';
        }
    }
    wyjscie.flush();
    Wynik wynik;
    // A separate pass over all findings, so that the filter above cannot change the totals.
    for (const Ustalenie &u : ustalenia) {
        (blad(u) ? wynik.bledy : wynik.ostrzezenia) += 1;
        // A finding counts once however many of its edits move lines. Leaving or writing a letter
        // changes a line in place, so a finding with only such edits, or with none, does not
        // count.
        const bool przesuwa =
            std::any_of(u.naprawa.edycje.begin(), u.naprawa.edycje.end(), [](const Edycja &e) {
                return !std::holds_alternative<ZostawLitere>(e) &&
                       !std::holds_alternative<WpiszLitere>(e);
            });
        wynik.przesuwajace += przesuwa ? 1 : 0;
    }
    return wynik;
}

namespace {

// A JSON string: quotes, backslashes and control characters escaped; the text is UTF-8.
std::string json(std::string_view tekst) {
    static const char cyfry[] = "0123456789abcdef";
    std::string wynik = "\"";
    for (const char znak : tekst) {
        // Where char is signed, the bytes of a Polish letter in UTF-8 are negative and would pass
        // the test for control characters below; as unsigned they are 0x80 or more and are copied
        // unchanged.
        const auto bajt = static_cast<unsigned char>(znak);
        if (znak == '"' || znak == '\\') {
            wynik += '\\';
            wynik += znak;
        } else if (bajt < 0x20 || bajt == 0x7F) {
            wynik += "\\u00";
            wynik += cyfry[bajt >> 4U];
            wynik += cyfry[bajt & 0xFU];
        } else {
            wynik += znak;
        }
    }
    return wynik + "\"";
}

std::string jsonEdycji(const Edycja &e) {
    const std::string linia = std::to_string(liniaEdycji(e));
    return std::visit(
        [&linia](const auto &edycja) -> std::string {
            using T = std::decay_t<decltype(edycja)>;
            const std::string poczatek = "{\"line\":" + linia + ",\"edit\":";
            if constexpr (std::is_same_v<T, WstawPusta>) {
                return poczatek + "\"insert-empty-line\"}";
            } else if constexpr (std::is_same_v<T, DopiszLinie>) {
                return poczatek + "\"insert-line-to-write\"}";
            } else if constexpr (std::is_same_v<T, UsunLinie>) {
                return poczatek + "\"delete-line\"}";
            } else if constexpr (std::is_same_v<T, PolaczLinie>) {
                return poczatek + "\"join-with-next\"}";
            } else if constexpr (std::is_same_v<T, ZostawLitere>) {
                return poczatek + "\"leave-letter\",\"letter\":\"" + edycja.litera + "\"}";
            } else if constexpr (std::is_same_v<T, WpiszLitere>) {
                return poczatek + "\"write-letter\",\"letter\":\"" + edycja.litera + "\"}";
            } else {
                // The last branch takes every kind of edit not named above, so a new kind without
                // a field przed fails to compile here until it gets a branch of its own.
                return poczatek + "\"move-line\",\"before\":" + std::to_string(edycja.przed) + "}";
            }
        },
        e);
}

} // namespace

Wynik wypiszUstaleniaJson(std::ostream &wyjscie, const std::string &nazwa, const WidokPliku &widok,
                          bool tylkoBledy) {
    return wypiszUstaleniaJson(wyjscie, nazwa, widok, sprawdz(widok), tylkoBledy);
}

// Fills in errors and warnings only: przesuwajace stays 0, so wypiszPodsumowanie given this result
// leaves out the advice on the order of the hints.
Wynik wypiszUstaleniaJson(std::ostream &wyjscie, const std::string &nazwa, const WidokPliku &widok,
                          const std::vector<Ustalenie> &ustalenia, bool tylkoBledy) {
    Wynik wynik;
    for (const Ustalenie &u : ustalenia) {
        (blad(u) ? wynik.bledy : wynik.ostrzezenia) += 1;
        // Skipped only after it has been counted, so the totals do not depend on tylkoBledy.
        if (tylkoBledy && !blad(u)) {
            continue;
        }
        const Czesci c = czesciUstalenia(u, widok);
        std::string edycje;
        for (const Edycja &e : u.naprawa.edycje) {
            edycje += (edycje.empty() ? "" : ",") + jsonEdycji(e);
        }
        if (u.naprawa.przekodowanie) {
            edycje += std::string(edycje.empty() ? "" : ",") +
                      "{\"line\":1,\"edit\":\"write-anew\",\"what\":" +
                      json(wykonana(*u.naprawa.przekodowanie, Czas::DoZrobienia)) + "}";
            for (const Pominiete &p : u.naprawa.przekodowanie->pominiete) {
                edycje += ",{\"line\":" + liczba(p.linie.front()) +
                          ",\"edit\":\"leave-out\",\"what\":" + json(opisPominietych(p)) + "}";
            }
        }
        wyjscie << "{\"file\":" << json(bezpiecznie(nazwa)) << ",\"line\":" << u.linia
                << ",\"severity\":" << (blad(u) ? "\"error\"" : "\"warning\"")
                << ",\"message\":" << json(c.opis) << ",\"hint\":" << json(c.wskazowka)
                << ",\"note\":" << json(uwaga(u)) << ",\"edits\":[" << edycje
                << "],\"popraw\":" << (stosujeSie(u.naprawa, widok) ? "true" : "false") << "}\n";
    }
    wyjscie.flush();
    return wynik;
}

void wypiszPodsumowanie(std::ostream &wyjscie, const std::string &nazwa, const Wynik &wynik) {
    wyjscie << bezpiecznie(nazwa) << ": " << podsumowanie(wynik.bledy, wynik.ostrzezenia) << '.'
            << '\n';
    if (wynik.przesuwajace > 1) {
        wyjscie << bezpiecznie(nazwa)
                << ": wykonuj wskazówki od ostatniej do pierwszej: wtedy numery linii się nie "
                   "przesuną\n";
    }
    wyjscie.flush();
}

void wypiszPoprawki(std::ostream &wyjscie, const std::string &nazwa, const Plan &plan, Czas czas) {
    for (const Przekodowanie &przekodowanie : plan.przekodowania) {
        wyjscie << wierszPoprawki(nazwa, przekodowanie, czas) << '\n';
        for (const Pominiete &p : przekodowanie.pominiete) {
            wyjscie << wierszPominietych(nazwa, p, czas) << '\n';
        }
    }
    // A run of empty lines deleted one after another is one line, however long it is.
    const auto pustaUsunieta = [](const Poprawka &p) {
        return std::holds_alternative<UsunLinie>(p.edycja) &&
               (p.bylo.empty() || pustaLinia(p.bylo));
    };
    const std::vector<Poprawka> &poprawki = plan.poprawki;
    // The step is i = j at the end of the body; j starts at i + 1, so each round takes at least
    // one mend.
    for (std::size_t i = 0; i < poprawki.size();) {
        std::size_t j = i + 1;
        while (pustaUsunieta(poprawki[i]) && j < poprawki.size() && pustaUsunieta(poprawki[j]) &&
               liniaEdycji(poprawki[j].edycja) ==
                   liniaEdycji(poprawki[i].edycja) + static_cast<long long>(j - i)) {
            ++j;
        }
        wyjscie << (j - i > 1 ? wierszUsunietychPustych(nazwa, liniaEdycji(poprawki[i].edycja),
                                                        liniaEdycji(poprawki[j - 1].edycja), czas)
                              : wierszPoprawki(nazwa, poprawki[i], czas))
                << '\n';
        i = j;
    }
}

} // namespace quizCheck
