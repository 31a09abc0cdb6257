/*
 * Decides whether to offer a mend and turns typed lines into decisions. Both asking functions read
 * one line at a time and pass it to the same parser, which trims and capitalises it before
 * comparing. An unclear answer repeats the question, and the end of input never counts as consent.
 * Nothing is mended here: the caller gets a yes or no, or the list of edits agreed to.
 */
#include "okno.h"

#include "komunikaty.h"
#include "plik_pytan.h"

namespace quizCheck {

bool pytacOPoprawe(bool oknoTylkoDlaProgramu, bool trybPoprawy, bool standardoweWejscie,
                   bool daSiePoprawic) {
    return oknoTylkoDlaProgramu && !trybPoprawy && !standardoweWejscie && daSiePoprawic;
}

namespace {

// An answer typed: without the blanks around it, in capitals.
std::string slowoOdpowiedzi(std::string_view tekst) {
    while (!tekst.empty() && plikPytan::jestBialy(tekst.front())) {
        tekst.remove_prefix(1);
    }
    // Text of blanks alone is already empty here, so the emptiness test must come before back().
    while (!tekst.empty() && plikPytan::jestBialy(tekst.back())) {
        tekst.remove_suffix(1);
    }
    std::string slowo(tekst);
    plikPytan::naWielkieLitery(slowo);
    return slowo;
}

} // namespace

Odpowiedz odpowiedz(std::string_view tekst) {
    const std::string slowo = slowoOdpowiedzi(tekst);
    if (slowo == "T" || slowo == "TAK") {
        return Odpowiedz::Tak;
    }
    // A bare ENTER gives an empty word and so means no, the capital N of the prompt.
    if (slowo.empty() || slowo == "N" || slowo == "NIE") {
        return Odpowiedz::Nie;
    }
    return Odpowiedz::Niejasna;
}

bool zapytajOPoprawe(std::istream &wejscie, std::ostream &wyjscie, const std::string &nazwa) {
    const std::string pytanie = "Poprawić plik " + bezpiecznie(nazwa) + "? [t/N] ";
    wyjscie << '\n' << pytanie << std::flush;
    std::string linia;
    while (std::getline(wejscie, linia)) {
        switch (odpowiedz(linia)) {
        case Odpowiedz::Tak:
            return true;
        case Odpowiedz::Nie:
            return false;
        case Odpowiedz::Niejasna:
            wyjscie << pytanie << std::flush;
            break;
        }
    }
    return false;
}

std::vector<Edycja> zapytajOZmiany(std::istream &wejscie, std::ostream &wyjscie,
                                   const std::vector<DoZapytania> &pytania) {
    std::vector<Edycja> zgody;
    for (const DoZapytania &p : pytania) {
        for (;;) {
            wyjscie << p.pytanie << " [t/N/q] " << std::flush;
            std::string linia;
            if (!std::getline(wejscie, linia)) {
                wyjscie << '\n';
                // Edits agreed to before the input ended are still returned.
                return zgody;
            }
            // Tested before odpowiedz, which would find "Q" unclear and ask again.
            if (slowoOdpowiedzi(linia) == "Q") {
                return zgody;
            }
            const Odpowiedz o = odpowiedz(linia);
            if (o == Odpowiedz::Tak) {
                zgody.push_back(p.edycja);
            }
            if (o != Odpowiedz::Niejasna) {
                break;
            }
        }
    }
    return zgody;
}

} // namespace quizCheck
