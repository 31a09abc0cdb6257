#include "okno.h"

#include "komunikaty.h"
#include "plik_pytan.h"

namespace quizCheck {

bool pytacOPoprawe(bool oknoTylkoDlaProgramu, bool trybPoprawy, bool standardoweWejscie,
                   bool daSiePoprawic) {
    return oknoTylkoDlaProgramu && !trybPoprawy && !standardoweWejscie && daSiePoprawic;
}

Odpowiedz odpowiedz(std::string_view tekst) {
    while (!tekst.empty() && plikPytan::jestBialy(tekst.front())) {
        tekst.remove_prefix(1);
    }
    while (!tekst.empty() && plikPytan::jestBialy(tekst.back())) {
        tekst.remove_suffix(1);
    }
    std::string slowo(tekst);
    plikPytan::naWielkieLitery(slowo);
    if (slowo == "T" || slowo == "TAK") {
        return Odpowiedz::Tak;
    }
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

} // namespace quizCheck
