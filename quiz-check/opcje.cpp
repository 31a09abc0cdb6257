/*
 * Sorts the program's arguments into file names, long options and bundles of one-letter options,
 * and fills one Opcje value from them in a single pass from left to right. The pass ends early at
 * a request for help or the version, and at the first error, which zle turns into a value that
 * carries just the message. Checks that need the whole line, such as options that exclude each
 * other and the default file name, come after the loop, so they do not depend on the order of the
 * arguments. Nothing is printed or opened here.
 */
#include "opcje.h"

#include "plik_pytan.h"

#include <algorithm>

#ifndef QUIZ_VERSION
// Stands in when the build defines no version. A definition must be a string literal, since wersja
// joins it to its neighbours at compile time.
#define QUIZ_VERSION "?"
#endif

namespace quizCheck {

// Nothing ties this text to the parser: an option described here also needs its name in
// dlugieOpcje or its letter in czytajOpcje.
const char *const pomoc =
    "Użycie: quiz-check [OPCJA]... [PLIK]...\n"
    "Sprawdza pliki z pytaniami quizu (domyślnie quiz.txt w bieżącym folderze) tak,\n"
    "jak przeczyta je quiz, i wypisuje każdy błąd i ostrzeżenie w jednej linii:\n"
    "  PLIK:LINIA: błąd: …         quiz pokaże zepsute pytanie albo nie przyzna\n"
    "                              za nie punktu\n"
    "  PLIK:LINIA: ostrzeżenie: …  quiz zadziała, ale to wygląda na pomyłkę\n"
    "Komunikat mówi, co jest źle, gdzie i co zrobić; wskazówka, która każe usunąć\n"
    "linię z tekstem, cytuje ją. Poprawny plik nie daje komunikatów. PLIK „-” to\n"
    "standardowe wejście.\n"
    "\n"
    "  -l, --lista     wypisz też pięć pytań tak, jak zada je quiz\n"
    "      --popraw    popraw w pliku to, co da się poprawić bez zgadywania: puste\n"
    "                  linie, niewidoczny znak (BOM), stare kodowanie, UTF-16, „B)”\n"
    "                  zamiast „B”, pytania z czatu, arkusza, Worda czy Moodle\n"
    "                  zapisane jako bloki quizu; oryginał zostaje w PLIK.bak (a gdy\n"
    "                  ten już jest, w PLIK.1.bak, PLIK.2.bak…); resztę wypisz jak\n"
    "                  zwykle\n"
    "      --na-probe  wypisz, co zrobiłoby --popraw, ale niczego nie zapisuj\n"
    "      --diff      jak --na-probe, ale pokaż zmianę jako diff (unified)\n"
    "  -q, --cicho     wypisz tylko błędy, bez ostrzeżeń\n"
    "      --format=json\n"
    "                  wypisz każdy błąd i ostrzeżenie jako obiekt JSON w osobnej\n"
    "                  linii (dla edytorów i skryptów)\n"
    "      --color=KIEDY\n"
    "                  koloruj komunikaty: auto (na terminalu, domyślnie), always\n"
    "                  (zawsze), never (nigdy)\n"
    "  -h, --help, --pomoc\n"
    "                  pokaż tę pomoc i zakończ\n"
    "      --version   pokaż wersję i zakończ\n"
    "\n"
    "Kod wyjścia: 0, gdy nie ma błędów (same ostrzeżenia też dają 0); 1, gdy są\n"
    "błędy; 2, gdy pliku nie da się odczytać albo poprawić, albo opcja jest zła.\n";

const char *const wersja = "quiz-check (quiz) " QUIZ_VERSION "\n"
                           "Copyright (C) 2026 quiz developers\n"
                           "Licencja MIT: <https://opensource.org/licenses/MIT>\n";

namespace {

// A shortened name is matched against these, and a start shared by two of them is ambiguous, such
// as "--c" for cicho and color.
const std::vector<std::string> dlugieOpcje = {"cicho", "color",    "diff",  "format", "help",
                                              "lista", "na-probe", "pomoc", "popraw", "version"};
const std::string tylkoCala = "popraw";

// Begins with a fresh Opcje, so the options and files read before the error are dropped.
Opcje zle(const std::string &opis) {
    Opcje opcje;
    opcje.co = Opcje::Blad;
    opcje.blad = opis;
    return opcje;
}

} // namespace

// A bad option does not throw: co becomes Blad, so co must be looked at before the other fields
// are used.
Opcje czytajOpcje(const std::vector<std::string> &argumenty) {
    Opcje opcje;
    bool koniecOpcji = false;
    for (const std::string &argument : argumenty) {
        // After "--" even "-l" is a file name. Past this branch an argument has at least two
        // characters, so argument[1] below is there to read.
        if (koniecOpcji || argument == "-" || argument.empty() || argument[0] != '-') {
            opcje.pliki.push_back(argument);
        } else if (argument == "--") {
            koniecOpcji = true;
        } else if (argument[1] == '-') {
            const std::size_t rownasie = argument.find('=');
            // "--color=auto" has its "=" at 7, so 7 - 2 = 5 characters from position 2 give
            // "color". Without "=" the count is huge and substr stops at the end of the string.
            const std::string nazwa = argument.substr(2, rownasie - 2);
            std::vector<std::string> pasujace;
            for (const std::string &opcja : dlugieOpcje) {
                // An empty name, as in "--=x", is a start of every entry and so ends as ambiguous.
                if (opcja.compare(0, nazwa.size(), nazwa) == 0) {
                    pasujace.push_back(opcja);
                }
            }
            // A whole name wins over longer ones that begin with it; this matters once the list
            // holds such a pair.
            if (std::find(dlugieOpcje.begin(), dlugieOpcje.end(), nazwa) != dlugieOpcje.end()) {
                pasujace = {nazwa};
            }
            if (pasujace.size() != 1) {
                return zle((pasujace.empty() ? "nieznana opcja „--" : "niejednoznaczna opcja „--") +
                           nazwa + "”");
            }
            // "--pop" fits popraw alone and is refused here; "--po" fits pomoc too and was refused
            // above as ambiguous.
            if (pasujace[0] == tylkoCala && nazwa != tylkoCala) {
                return zle("opcję „--" + tylkoCala + "” trzeba wpisać w całości");
            }
            if (pasujace[0] == "color") {
                // As ls and grep take it: alone, always.
                const std::string kiedy =
                    rownasie == std::string::npos ? "always" : argument.substr(rownasie + 1);
                if (kiedy == "auto") {
                    opcje.kolory = Opcje::Kolory::Auto;
                } else if (kiedy == "always") {
                    opcje.kolory = Opcje::Kolory::Zawsze;
                } else if (kiedy == "never") {
                    opcje.kolory = Opcje::Kolory::Nigdy;
                } else {
                    return zle("opcja „--color” przyjmuje auto, always albo never, a nie „" +
                               kiedy + "”");
                }
                continue;
            }
            if (pasujace[0] == "format") {
                // A bare "--format" gives an empty value, which is refused below like an unknown
                // one.
                const std::string postac =
                    rownasie == std::string::npos ? std::string() : argument.substr(rownasie + 1);
                if (postac != "json" && postac != "text") {
                    return zle("opcja „--format” przyjmuje json albo text, a nie „" + postac + "”");
                }
                opcje.json = postac == "json";
                continue;
            }
            if (rownasie != std::string::npos) {
                return zle("opcja „--" + pasujace[0] + "” nie przyjmuje argumentu");
            }
            if (pasujace[0] == "help" || pasujace[0] == "pomoc") {
                // Returned before the rest is read, so a bad option after --help goes unreported.
                opcje.co = Opcje::Pomoc;
                return opcje;
            }
            if (pasujace[0] == "version") {
                opcje.co = Opcje::Wersja;
                return opcje;
            }
            // Or-ed with the old value, since these lines run for each plain long option and a
            // bare assignment would clear a flag set by an earlier one.
            opcje.popraw = opcje.popraw || pasujace[0] == "popraw";
            opcje.naProbe = opcje.naProbe || pasujace[0] == "na-probe";
            opcje.roznica = opcje.roznica || pasujace[0] == "diff";
            opcje.lista = opcje.lista || pasujace[0] == "lista";
            opcje.cicho = opcje.cicho || pasujace[0] == "cicho";
        } else {
            // Letters may be bundled: "-lq" sets both lista and cicho.
            for (std::size_t i = 1; i < argument.size(); ++i) {
                if (argument[i] == 'h') {
                    opcje.co = Opcje::Pomoc;
                    return opcje;
                }
                if (argument[i] == 'l') {
                    opcje.lista = true;
                } else if (argument[i] == 'q') {
                    opcje.cicho = true;
                } else {
                    return zle(std::string("nieznana opcja „-") + argument[i] + "”");
                }
            }
        }
    }
    if (opcje.json && (opcje.popraw || opcje.naProbe || opcje.roznica || opcje.lista)) {
        return zle("opcji „--format=json” nie da się połączyć z --popraw, --na-probe, --diff "
                   "ani --lista");
    }
    if (opcje.pliki.empty()) {
        opcje.pliki.emplace_back(plikPytan::nazwaPliku);
    }
    return opcje;
}

} // namespace quizCheck
