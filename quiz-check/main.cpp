// quiz-check: tells a quiz author what is wrong with a question file before a student meets
// it, reading the file exactly as the quiz will.
#include "komunikaty.h"
#include "konsola.h"
#include "odczyt.h"
#include "plik_pytan.h"
#include "poprawianie.h"
#include "sprawdzanie.h"
#include "zapis.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>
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
    "      --popraw   popraw w pliku to, co da się poprawić bez zgadywania: wstaw albo\n"
    "                 usuń puste linie tam, gdzie ich brakuje albo jest za dużo, usuń BOM,\n"
    "                 przekoduj z Windows-1250 albo UTF-16 na UTF-8, z „B)” zostaw samo „B”;\n"
    "                 oryginał zostaje w PLIK.bak; resztę wypisz jak zwykle\n"
    "      --help, --pomoc\n"
    "                 pokaż tę pomoc i zakończ\n"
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

// Opens a file to read (or takes standard input for "-"); a status of problem when it cannot
// be read, otherwise 0.
int otworz(const std::string &nazwa, std::ifstream &plik) {
    if (nazwa == "-") {
        return bezBledow;
    }
    std::error_code blad;
    if (std::filesystem::is_directory(nazwa, blad)) {
        return nieDaSieOdczytac(nazwa, "to folder, a nie plik");
    }
    errno = 0;
    plik.open(nazwa, std::ios::binary);
    if (!plik.is_open()) {
        return nieDaSieOdczytac(nazwa, powodBledu(errno));
    }
    return bezBledow;
}

// The findings of a file (the five questions first, with -l), on `wyjscie`; the status.
// `komunikaty`, if given, counts the messages written.
int wypisz(std::ostream &wyjscie, const std::string &nazwa, const sprawdzanie::WidokPliku &widok,
           bool lista, std::size_t *komunikaty = nullptr) {
    const std::vector<sprawdzanie::Ustalenie> ustalenia = sprawdzanie::sprawdz(widok);
    if (komunikaty != nullptr) {
        *komunikaty = ustalenia.size();
    }
    if (lista && widok.rodzaj == sprawdzanie::RodzajPliku::Tekst) {
        sprawdzanie::wypiszPytania(wyjscie, nazwa, widok);
        if (!ustalenia.empty()) {
            wyjscie << '\n';
        }
    }
    for (const sprawdzanie::Ustalenie &ustalenie : ustalenia) {
        wyjscie << sprawdzanie::wiersz(nazwa, ustalenie) << '\n';
    }
    wyjscie.flush();
    const bool bledy = std::any_of(ustalenia.begin(), ustalenia.end(),
                                   [](const sprawdzanie::Ustalenie &u) { return u.blad; });
    return bledy ? saBledy : bezBledow;
}

// Checks one file and writes what it finds; returns its status. In a console window opened
// just for quiz-check, a file without a single finding gets a line that says so, so that the
// window is never blank.
int sprawdzPlik(const std::string &nazwa, bool lista) {
    const bool standardoweWejscie = nazwa == "-";
    std::ifstream plik;
    if (const int status = otworz(nazwa, plik); status != bezBledow) {
        return status;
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
    std::size_t komunikaty = 0;
    const int status = wypisz(std::cout, nazwa, widok, lista, &komunikaty);
    if (komunikaty == 0 && konsola::oknoTylkoDlaProgramu()) {
        std::cout << nazwa << ": nie znaleziono błędów." << std::endl;
    }
    return status;
}

// The whole file into `tresc`; a status of problem when it cannot be read, otherwise 0.
int wczytajCaly(const std::string &nazwa, std::string &tresc) {
    std::ifstream plik;
    if (const int status = otworz(nazwa, plik); status != bezBledow) {
        return status;
    }
    std::istream &wejscie = nazwa == "-" ? std::cin : plik;
    try {
        std::ostringstream bufor;
        bufor << wejscie.rdbuf();
        if (wejscie.bad() || (nazwa == "-" && std::ferror(stdin) != 0)) {
            return nieDaSieOdczytac(nazwa, "błąd odczytu");
        }
        tresc = std::move(bufor).str();
    } catch (const std::bad_alloc &) {
        return nieDaSieOdczytac(nazwa, "zabrakło pamięci: plik jest za duży");
    }
    return bezBledow;
}

// Puts the mended text `poprawiony` of file `nazwa`, whose text was `tresc`, in its place, and
// writes what was done and what remains: for "-", the mended text on standard output and the
// messages on standard error.
int zapiszPoprawiony(const std::string &nazwa, const std::string &tresc,
                     const sprawdzanie::Poprawiony &poprawiony, bool lista) {
    const bool standardoweWejscie = nazwa == "-";
    if (standardoweWejscie) {
        std::cout << poprawiony.tresc;
        std::cout.flush();
    } else if (!poprawiony.poprawki.empty()) {
        const std::string powod = sprawdzanie::zastapPlik(nazwa, poprawiony.tresc, tresc);
        if (!powod.empty()) {
            std::cerr << program << ": " << nazwa
                      << ": nie udało się zapisać poprawionego pliku: " << powod
                      << "; plik został bez zmian\n";
            return problem;
        }
    }
    std::ostream &komunikaty = standardoweWejscie ? std::cerr : std::cout;
    for (const sprawdzanie::Poprawka &poprawka : poprawiony.poprawki) {
        komunikaty << nazwa << ':' << poprawka.linia << ": poprawiono: " << poprawka.opis << '\n';
    }
    return wypisz(komunikaty, nazwa, sprawdzanie::widokTekstu(poprawiony.tresc), lista);
}

// Mends one file as far as that is safe (--popraw).
int poprawPlik(const std::string &nazwa, bool lista) {
    std::string tresc;
    if (const int status = wczytajCaly(nazwa, tresc); status != bezBledow) {
        return status;
    }
    return zapiszPoprawiony(nazwa, tresc, sprawdzanie::popraw(tresc), lista);
}

// In a console window opened just for quiz-check, a file with errors that can be mended is
// mended when the user says so.
int zapytajOPoprawe(const std::string &nazwa, bool lista, int status) {
    const bool okno = konsola::oknoTylkoDlaProgramu();
    const bool standardoweWejscie = nazwa == "-";
    std::string tresc;
    sprawdzanie::Poprawiony poprawiony;
    const auto daSiePoprawic = [&] {
        if (wczytajCaly(nazwa, tresc) != bezBledow) {
            return false;
        }
        poprawiony = sprawdzanie::popraw(tresc);
        return !poprawiony.poprawki.empty();
    };
    // The file is read again only where the question may be asked; what is mended then is
    // what was read.
    const bool daSie = okno && status == saBledy && !standardoweWejscie && daSiePoprawic();
    if (!sprawdzanie::pytacOPoprawe(okno, false, standardoweWejscie, status == saBledy, daSie)) {
        return status;
    }
    std::cout << "\nPoprawić plik " << nazwa << "? [t/N] " << std::flush;
    std::string odpowiedz;
    if (!std::getline(std::cin, odpowiedz) || !sprawdzanie::zgoda(odpowiedz)) {
        return status;
    }
    std::cout << '\n';
    return zapiszPoprawiony(nazwa, tresc, poprawiony, lista);
}

// The long options, each also taken by any start of its name that fits it alone (--li for
// --lista), but for --popraw, which changes the file: only its whole name asks for it.
// --pomoc is --help in Polish.
const std::vector<std::string> dlugieOpcje = {"help", "lista", "pomoc", "popraw", "version"};
const std::string tylkoCala = "popraw";

int uruchom(const std::vector<std::string> &argumenty) {
    bool lista = false;
    bool popraw = false;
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
                if (opcja.compare(0, nazwa.size(), nazwa) == 0) {
                    pasujace.push_back(opcja);
                }
            }
            if (std::find(dlugieOpcje.begin(), dlugieOpcje.end(), nazwa) != dlugieOpcje.end()) {
                pasujace = {nazwa};
            }
            if (pasujace.size() != 1) {
                return zlaOpcja(
                    (pasujace.empty() ? "nieznana opcja „--" : "niejednoznaczna opcja „--") +
                    nazwa + "”");
            }
            if (pasujace[0] == tylkoCala && nazwa != tylkoCala) {
                return zlaOpcja("opcję „--" + tylkoCala + "” trzeba wpisać w całości");
            }
            if (rownasie != std::string::npos) {
                return zlaOpcja("opcja „--" + pasujace[0] + "” nie przyjmuje argumentu");
            }
            if (pasujace[0] == "help" || pasujace[0] == "pomoc") {
                std::cout << pomoc;
                return bezBledow;
            }
            if (pasujace[0] == "version") {
                std::cout << wersja;
                return bezBledow;
            }
            popraw = popraw || pasujace[0] == "popraw";
            lista = lista || pasujace[0] == "lista";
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
    if (std::find(pliki.begin(), pliki.end(), "-") != pliki.end()) {
        sprawdzanie::strumienieBinarne();
    }
    int status = bezBledow;
    for (const std::string &nazwa : pliki) {
        if (lista && &nazwa != &pliki.front()) {
            std::cout << '\n';
        }
        const int statusPliku = popraw ? poprawPlik(nazwa, lista)
                                       : zapytajOPoprawe(nazwa, lista, sprawdzPlik(nazwa, lista));
        status = std::max(status, statusPliku);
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
