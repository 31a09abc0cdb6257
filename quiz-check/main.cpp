// quiz-check: tells a quiz author what is wrong with a question file before a student meets
// it, reading the file exactly as the quiz will, and mends what needs no judgement.
#include "czytanie.h"
#include "komunikaty.h"
#include "konsola.h"
#include "okno.h"
#include "opcje.h"
#include "pliki.h"
#include "poprawianie.h"
#include "raport.h"
#include "roznica.h"
#include "sprawdzanie.h"

#include <algorithm>
#include <csignal>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace quizCheck;

constexpr int bezBledow = 0;
constexpr int saBledy = 1;
constexpr int problem = 2; // a file that cannot be read or mended, a wrong option, output lost

const char *const program = "quiz-check";

// Whether messages on a stream are coloured: as the option says, or (auto) where standard output
// is a terminal that wants them, and the messages go there.
bool kolorowe(const Opcje &opcje, bool naWyjscie = true) {
    switch (opcje.kolory) {
    case Opcje::Kolory::Zawsze:
        return true;
    case Opcje::Kolory::Nigdy:
        return false;
    case Opcje::Kolory::Auto:
        break;
    }
    return naWyjscie && konsola::kolory();
}

int problemZPlikiem(const std::string &nazwa, const std::string &powod) {
    std::cerr << program << ": " << bezpiecznie(nazwa) << ": " << bezpiecznie(powod) << '\n';
    return problem;
}

// What a run killed in its last step left beside the file, made (or with `naProbe` to be made)
// a backup.
void pozostalosci(std::ostream &wyjscie, const std::string &nazwa,
                  const std::vector<Pozostalosc> &ktore, bool naProbe) {
    for (const Pozostalosc &p : ktore) {
        wyjscie << bezpiecznie(nazwa) << ": "
                << (p.zapisInnego ? "tekst zapisany w innym programie w czasie przerwanego "
                                    "wcześniej poprawiania "
                                  : "oryginał, który przerwane wcześniej poprawianie zostawiło "
                                    "obok, ")
                << (naProbe ? "quiz-check --popraw zachowa w pliku " : "zachowano w pliku ")
                << bezpiecznie(p.kopia)
                << (p.zapisInnego ? " (może być nowszy niż " + bezpiecznie(nazwa) + ")" : "")
                << '\n';
    }
}

// Puts the mended file in place (for "-", writes it on standard output), then says what was
// done and what is left, as a plain check of the mended file says it.
int zapiszPoprawiony(const std::string &nazwa, Przeczytany &przeczytany, const Plan &plan,
                     const Opcje &opcje) {
    const bool standardoweWejscie = nazwa == "-";
    Zastapiony zastapiony;
    if (standardoweWejscie) {
        const std::unique_ptr<std::streambuf> tresc = poprawiona(zrodlo(przeczytany)(), plan);
        std::vector<char> fragment(std::size_t{64} * 1024);
        std::streamsize n = 0;
        while ((n = tresc->sgetn(fragment.data(), static_cast<std::streamsize>(fragment.size()))) >
               0) {
            std::cout.write(fragment.data(), n);
        }
        std::cout.flush();
    } else if (!plan.pusty()) {
        try {
            const std::unique_ptr<std::streambuf> tresc = poprawiona(zrodlo(przeczytany)(), plan);
            zastapiony = zastapPlik(nazwa, *przeczytany.plik, *tresc);
        } catch (const BladPoZapisie &blad) {
            return problemZPlikiem(nazwa, "poprawiony plik jest już na miejscu (oryginał w " +
                                              blad.kopia + "), ale " + blad.what());
        } catch (const BladPliku &blad) {
            return problemZPlikiem(nazwa,
                                   std::string("nie udało się zapisać poprawionego pliku: ") +
                                       blad.what() + "; plik został bez zmian");
        }
    }
    std::ostream &komunikaty = standardoweWejscie ? std::cerr : std::cout;
    wypiszPoprawki(komunikaty, nazwa, plan);
    if (!zastapiony.kopia.empty()) {
        komunikaty << bezpiecznie(nazwa) << ": oryginał zachowano w "
                   << bezpiecznie(zastapiony.kopia)
                   << (zastapiony.pierwsza ? ""
                                           : ", bo " + bezpiecznie(nazwa) + ".bak już istnieje")
                   << '\n';
    } else if (plan.pusty() && !standardoweWejscie && konsola::naTerminalu()) {
        komunikaty << bezpiecznie(nazwa) << ": nic nie poprawiono\n";
    }
    const Wynik wynik = wypiszUstalenia(komunikaty, nazwa, plan.widokPo, opcje.lista,
                                        kolorowe(opcje, !standardoweWejscie), opcje.cicho);
    if (!standardoweWejscie && konsola::naTerminalu()) {
        wypiszPodsumowanie(std::cout, nazwa, wynik);
    }
    return wynik.bledy > 0 ? saBledy : bezBledow;
}

// What --popraw would do, written and not made: its lines (with --diff, the change as a
// unified diff) and what would be left. The status is a plain check's of the file as it is;
// with --diff, as diff's: 1 where it wrote a change.
int pokazNaProbe(const std::string &nazwa, Przeczytany &przeczytany, const Plan &plan,
                 const Opcje &opcje) {
    const std::vector<Ustalenie> teraz = sprawdz(przeczytany.widok);
    const bool bledy =
        std::any_of(teraz.begin(), teraz.end(), [](const Ustalenie &u) { return blad(u); });
    if (opcje.roznica) {
        // The original read whole first: the source is one stream, read again from its start.
        std::stringbuf oryginal;
        std::ostream(&oryginal) << &zrodlo(przeczytany)();
        const std::unique_ptr<std::streambuf> tresc = poprawiona(zrodlo(przeczytany)(), plan);
        const bool zmiana =
            wypiszRoznice(std::cout, nazwa, oryginal, *tresc, konsola::naTerminalu());
        if (!zmiana && konsola::naTerminalu()) {
            std::cout << bezpiecznie(nazwa)
                      << (teraz.empty() ? std::string(": nic do zmiany")
                                        : ": nic do zmiany, którą quiz-check zrobiłby sam; co "
                                          "poprawić, pokaże quiz-check " +
                                              bezpiecznie(nazwa))
                      << '\n';
        }
        return zmiana ? saBledy : bezBledow;
    }
    wypiszPoprawki(std::cout, nazwa, plan, Czas::DoZrobienia);
    if (plan.pusty() && konsola::naTerminalu()) {
        std::cout << bezpiecznie(nazwa) << ": nic by nie poprawiono\n";
    }
    const Wynik wynik =
        wypiszUstalenia(std::cout, nazwa, plan.widokPo, opcje.lista, kolorowe(opcje), opcje.cicho);
    if (konsola::naTerminalu()) {
        wypiszPodsumowanie(std::cout, nazwa, wynik);
    }
    return bledy ? saBledy : bezBledow;
}

// What needs a judgement asked, one question at a time, and what is agreed to planned too.
void zapytajIZaplanuj(Przeczytany &przeczytany, Plan &plan) {
    const std::vector<Edycja> zgody = zapytajOZmiany(std::cin, std::cout, doZapytania(plan));
    if (!zgody.empty()) {
        plan = zaplanuj(zrodlo(przeczytany), przeczytany.widok, zgody);
    }
}

// Checks one file (with --popraw, mends it) and writes what it finds; returns its status.
int sprawdzPlik(const std::string &nazwa, const Opcje &opcje) {
    const bool standardoweWejscie = nazwa == "-";
    const bool okno = konsola::oknoTylkoDlaProgramu();
    try {
        const bool probny = opcje.naProbe || opcje.roznica;
        Przeczytany przeczytany = przeczytaj(nazwa, opcje.popraw || probny);
        if (probny) {
            // What --popraw would do with what a killed run left: said beside the diff, not in it.
            if (!standardoweWejscie) {
                pozostalosci(opcje.roznica ? std::cerr : std::cout, nazwa,
                             usunPozostalosci(nazwa, true), true);
            }
            return pokazNaProbe(nazwa, przeczytany,
                                zaplanuj(zrodlo(przeczytany), przeczytany.widok), opcje);
        }
        if (opcje.popraw) {
            if (!standardoweWejscie) {
                pozostalosci(std::cout, nazwa, usunPozostalosci(nazwa), false);
                // A save made while they were looked at: what was read is no longer the file.
                if (!przeczytany.plik->stanTeraz().tenSam(przeczytany.plik->stan())) {
                    return problemZPlikiem(nazwa, std::string("nie udało się zapisać poprawionego "
                                                              "pliku: ") +
                                                      zmienionyWTrakcie +
                                                      "; plik został bez zmian");
                }
            }
            Plan plan = zaplanuj(zrodlo(przeczytany), przeczytany.widok);
            if (!standardoweWejscie && konsola::zTerminala() && konsola::naTerminalu()) {
                zapytajIZaplanuj(przeczytany, plan);
            }
            return zapiszPoprawiony(nazwa, przeczytany, plan, opcje);
        }
        const std::vector<Ustalenie> ustalenia =
            sprawdzWszystko(zrodlo(przeczytany), przeczytany.widok);
        if (opcje.json) {
            const Wynik wynik =
                wypiszUstaleniaJson(std::cout, nazwa, przeczytany.widok, ustalenia, opcje.cicho);
            return wynik.bledy > 0 ? saBledy : bezBledow;
        }
        const Wynik wynik = wypiszUstalenia(std::cout, nazwa, przeczytany.widok, ustalenia,
                                            opcje.lista, kolorowe(opcje), opcje.cicho);
        // On a terminal (a window of its own among them, which is never left blank), what the
        // file comes to; redirected, a sound file gives no output.
        if (konsola::naTerminalu()) {
            wypiszPodsumowanie(std::cout, nazwa, wynik);
        }
        const int status = wynik.bledy > 0 ? saBledy : bezBledow;
        // Planned only where the question may be asked: a window of its own.
        const bool saUstalenia = wynik.bledy + wynik.ostrzezenia > 0;
        if (!pytacOPoprawe(okno, opcje.popraw, standardoweWejscie, saUstalenia)) {
            return status;
        }
        Plan plan = zaplanuj(zrodlo(przeczytany), przeczytany.widok);
        if (!pytacOPoprawe(okno, opcje.popraw, standardoweWejscie, !plan.pusty()) ||
            !zapytajOPoprawe(std::cin, std::cout, nazwa)) {
            return status;
        }
        zapytajIZaplanuj(przeczytany, plan);
        std::cout << '\n';
        return zapiszPoprawiony(nazwa, przeczytany, plan, opcje);
    } catch (const BladPliku &blad) {
        return problemZPlikiem(nazwa, blad.what());
    } catch (const std::bad_alloc &) {
        return problemZPlikiem(nazwa, opcje.popraw ? "zabrakło pamięci; plik został bez zmian"
                                                   : "zabrakło pamięci");
    }
}

int uruchom(const std::vector<std::string> &argumenty) {
    const Opcje opcje = czytajOpcje(argumenty);
    switch (opcje.co) {
    case Opcje::Pomoc:
        std::cout << pomoc;
        return bezBledow;
    case Opcje::Wersja:
        std::cout << wersja;
        return bezBledow;
    case Opcje::Blad:
        std::cerr << program << ": " << bezpiecznie(opcje.blad) << "\nWięcej informacji: „"
                  << program << " --help”.\n";
        return problem;
    case Opcje::Sprawdz:
        break;
    }
    // A file read from standard input, or mended onto standard output, and a diff, which a
    // patch program takes byte for byte: no line ends added on the way.
    if (opcje.roznica ||
        std::find(opcje.pliki.begin(), opcje.pliki.end(), "-") != opcje.pliki.end()) {
        strumienieBinarne();
    }
    int status = bezBledow;
    for (const std::string &nazwa : opcje.pliki) {
        if (opcje.lista && &nazwa != &opcje.pliki.front()) {
            std::cout << '\n';
        }
        status = std::max(status, sprawdzPlik(nazwa, opcje));
    }
    return status;
}

int przebieg(const std::vector<std::string> &argumenty) {
    konsola::przygotuj(program);
#ifdef SIGXFSZ
    // Past a limit on file sizes, a write fails and is reported instead of ending the process.
    (void)std::signal(SIGXFSZ, SIG_IGN);
#endif
    const int status = konsola::statusKonca(uruchom(argumenty), problem);
    // A console window opened just for the checker would close with its messages unread.
    if (konsola::oknoTylkoDlaProgramu()) {
        std::cout << "\nNaciśnij ENTER, aby zakończyć..." << std::endl;
        konsola::czekajNaEnter();
    }
    return status;
}

} // namespace

#ifdef _WIN32
// The command line as UTF-16, whatever the code page: names with Polish letters arrive whole.
int wmain(int argc, wchar_t **argv) {
    std::vector<std::string> argumenty;
    for (int i = 1; i < argc; ++i) {
        argumenty.push_back(konsola::utf8(argv[i]));
    }
    return przebieg(argumenty);
}
#else
int main(int argc, char **argv) {
    return przebieg({argv + std::min(argc, 1), argv + argc});
}
#endif
