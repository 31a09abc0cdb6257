// quiz-check: tells a quiz author what is wrong with a question file before a student meets
// it, reading the file exactly as the quiz will.
#include "komunikaty.h"
#include "konsola.h"
#include "odczyt.h"
#include "plik_pytan.h"
#include "sprawdzanie.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#ifndef QUIZ_VERSION
#define QUIZ_VERSION "?"
#endif

namespace {

constexpr int bezBledow = 0;
constexpr int saBledy = 1;
constexpr int problem = 2; // a file that cannot be read, a wrong option, output lost

const char *const program = "quiz-check";

const char *const pomoc =
    "Użycie: quiz-check [OPCJA]... [PLIK]...\n"
    "Sprawdza pliki z pytaniami quizu (domyślnie quiz.txt w bieżącym folderze) tak, jak\n"
    "przeczyta je quiz, i wypisuje każdy błąd i każde ostrzeżenie w jednej linii:\n"
    "  PLIK:LINIA: błąd: …         quiz pokaże zepsute pytanie: bez treści, bez odpowiedzi,\n"
    "                              z poprawną odpowiedzią inną niż A, B, C albo D, albo\n"
    "                              z liniami z innego miejsca pliku\n"
    "  PLIK:LINIA: ostrzeżenie: …  quiz zadziała, ale to wygląda na pomyłkę\n"
    "Każdy komunikat mówi, co zrobi quiz, i podaje wskazówkę; wskazówka, która każe usunąć\n"
    "linię z tekstem, cytuje ją. Poprawny plik nie daje żadnego komunikatu. PLIK „-” to\n"
    "standardowe wejście.\n"
    "\n"
    "  -l, --lista    wypisz też pięć pytań tak, jak zada je quiz\n"
    "      --help     pokaż tę pomoc i zakończ\n"
    "      --version  pokaż wersję i zakończ\n"
    "\n"
    "Kod wyjścia: 0, gdy nie ma błędów (same ostrzeżenia też dają 0); 1, gdy są błędy;\n"
    "2, gdy pliku nie da się odczytać albo opcja jest zła.\n";

const char *const wersja = "quiz-check (quiz) " QUIZ_VERSION "\n"
                           "Copyright (C) 2026 quiz developers\n"
                           "Licencja MIT: <https://opensource.org/licenses/MIT>\n";

int zlaOpcja(const std::string &opis) {
    std::cerr << program << ": " << opis << "\nWięcej informacji: „" << program << " --help”.\n";
    return problem;
}

int nieDaSieOdczytac(const std::string &nazwa, const std::string &powod) {
    std::cerr << program << ": " << nazwa << ": " << powod << '\n';
    return problem;
}

std::string powodBledu(int numer) {
    switch (numer) {
    case ENOENT:
        return "nie ma takiego pliku";
    case EACCES:
        return "brak uprawnień do odczytu";
    default:
        return std::string("nie da się go otworzyć (") + std::strerror(numer) + ")";
    }
}

// Checks one file and writes what it finds; returns its status.
int sprawdzPlik(const std::string &nazwa, bool lista) {
    const bool standardoweWejscie = nazwa == "-";
    std::ifstream plik;
    if (!standardoweWejscie) {
        std::error_code blad;
        if (std::filesystem::is_directory(nazwa, blad)) {
            return nieDaSieOdczytac(nazwa, "to folder, a nie plik");
        }
        errno = 0;
        plik.open(nazwa, std::ios::binary);
        if (!plik.is_open()) {
            return nieDaSieOdczytac(nazwa, powodBledu(errno));
        }
    }
    std::istream &wejscie = standardoweWejscie ? std::cin : plik;

    sprawdzanie::WidokPliku widok;
    try {
        const bool przeczytany = sprawdzanie::wczytajWidok(wejscie, widok);
        if (!przeczytany || (standardoweWejscie && std::ferror(stdin) != 0)) {
            return nieDaSieOdczytac(nazwa, "błąd odczytu");
        }
    } catch (const std::bad_alloc &) {
        return nieDaSieOdczytac(nazwa, "zabrakło pamięci: linia pytania jest za długa");
    }

    const std::vector<sprawdzanie::Ustalenie> komunikaty = sprawdzanie::sprawdz(widok);
    if (lista && widok.rodzaj == sprawdzanie::RodzajPliku::Tekst) {
        sprawdzanie::wypiszPytania(std::cout, nazwa, widok);
        if (!komunikaty.empty()) {
            std::cout << '\n';
        }
    }
    for (const sprawdzanie::Ustalenie &komunikat : komunikaty) {
        std::cout << sprawdzanie::wiersz(nazwa, komunikat) << '\n';
    }
    std::cout.flush();
    const bool bledy = std::any_of(komunikaty.begin(), komunikaty.end(),
                                   [](const sprawdzanie::Ustalenie &k) { return k.blad; });
    return bledy ? saBledy : bezBledow;
}

// The long options, each also taken by any start of its name: --li for --lista.
const std::vector<std::string> dlugieOpcje = {"help", "lista", "version"};

int uruchom(const std::vector<std::string> &argumenty) {
    bool lista = false;
    bool koniecOpcji = false;
    std::vector<std::string> pliki;
    for (const std::string &argument : argumenty) {
        if (koniecOpcji || argument == "-" || argument.empty() || argument[0] != '-') {
            pliki.push_back(argument);
        } else if (argument == "--") {
            koniecOpcji = true;
        } else if (argument[1] == '-') {
            const std::size_t rownasie = argument.find('=');
            const std::string nazwa = argument.substr(2, rownasie - 2);
            std::vector<std::string> pasujace;
            for (const std::string &opcja : dlugieOpcje) {
                if (opcja == nazwa) {
                    pasujace = {opcja};
                    break;
                }
                if (opcja.compare(0, nazwa.size(), nazwa) == 0) {
                    pasujace.push_back(opcja);
                }
            }
            if (pasujace.size() != 1) {
                return zlaOpcja(
                    (pasujace.empty() ? "nieznana opcja „--" : "niejednoznaczna opcja „--") +
                    nazwa + "”");
            }
            if (rownasie != std::string::npos) {
                return zlaOpcja("opcja „--" + pasujace[0] + "” nie przyjmuje argumentu");
            }
            if (pasujace[0] == "help") {
                std::cout << pomoc;
                return bezBledow;
            }
            if (pasujace[0] == "version") {
                std::cout << wersja;
                return bezBledow;
            }
            lista = true;
        } else {
            for (std::size_t i = 1; i < argument.size(); ++i) {
                if (argument[i] != 'l') {
                    return zlaOpcja(std::string("nieznana opcja „-") + argument[i] + "”");
                }
            }
            lista = true;
        }
    }
    if (pliki.empty()) {
        pliki.emplace_back(plikPytan::nazwaPliku);
    }
    int status = bezBledow;
    for (const std::string &nazwa : pliki) {
        if (lista && &nazwa != &pliki.front()) {
            std::cout << '\n';
        }
        status = std::max(status, sprawdzPlik(nazwa, lista));
    }
    return status;
}

} // namespace

int main(int argc, char **argv) {
    konsola::przygotuj(program);
    const int status =
        konsola::statusKonca(uruchom({argv + std::min(argc, 1), argv + argc}), problem);
    // A console window opened just for the checker would close with its messages unread.
    if (konsola::oknoTylkoDlaProgramu()) {
        std::cout << "\nNaciśnij ENTER, aby zakończyć..." << std::endl;
        konsola::czekajNaEnter();
    }
    return status;
}
