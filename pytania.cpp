#include "pytania.h"

#include "konsola.h"
#include "plik_pytan.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <new>

namespace {

// Ends the run after a message. A console window opened just for the quiz (a double-click on
// Windows) would close at once, so there the message waits for ENTER.
[[noreturn]] void zakonczPoKomunikacie() {
    if (konsola::oknoTylkoDlaProgramu()) {
        std::cout << "\nNaciśnij ENTER, aby zakończyć..." << std::endl;
        konsola::czekajNaEnter();
    }
    std::exit(konsola::statusKonca(EXIT_FAILURE, EXIT_FAILURE));
}

[[noreturn]] void zglosProblemZPlikiem() {
    std::cout << "\033[1;31;40mJakiś problem z otwarciem pliku z pytaniami...\033[0m" << std::endl;
    zakonczPoKomunikacie();
}

[[noreturn]] void zglosBrakPamieci() {
    std::cerr << "quiz: zabrakło pamięci: linia pliku z pytaniami jest za długa" << std::endl;
    zakonczPoKomunikacie();
}

} // namespace

void SzablonPytania::wczytajPytaniazPliku() {
    try {
        std::ifstream plik;
        // Binary mode: line ends are ours to handle, the same on every system (a Windows text
        // stream would also end the file at a Ctrl-Z byte).
        plik.open(plikPytan::nazwaPliku, std::ios::binary);

        // A folder named quiz.txt opens on some systems; its first read fails.
        if (!plik.good() || (plik.peek(), plik.bad())) {
            zglosProblemZPlikiem();
        }

        const long long numerLinii = plikPytan::pierwszaLiniaBloku(numerPytania);
        std::string *const pola[plikPytan::liniiPytania] = {
            &trescPytania, &odpowiedzA, &odpowiedzB, &odpowiedzC, &odpowiedzD, &odpowiedzPoprawna};

        // From here a failed read only ends the reading: it throws, and so does running out of
        // memory for a line, which the stream would otherwise swallow.
        plik.exceptions(std::ios::badbit);
        try {
            long long licznikPytania = 1; // the number of the line about to be read
            while (licznikPytania < numerLinii && plikPytan::pominLinie(plik)) {
                ++licznikPytania;
            }
            std::string biezacaLinia;
            while (licznikPytania < numerLinii + plikPytan::liniiPytania &&
                   plikPytan::czytajLinie(plik, biezacaLinia)) {
                pola[licznikPytania - numerLinii]->swap(biezacaLinia);
                ++licznikPytania;
            }
            // Nothing after the block is kept, but the file is still read to its end, as for
            // every question: each load takes the file whole, as it is at that moment, and a
            // program that feeds quiz.txt through a pipe sees all it wrote read.
            plikPytan::czytajDoKonca(plik, [](const char * /*bajty*/, std::size_t /*n*/) {});
        } catch (const std::ios_base::failure &) {
            // A read error ends the reading; the lines read so far are kept.
        }
        plik.close();
    } catch (const std::bad_alloc &) {
        zglosBrakPamieci();
    }
}

void SzablonPytania::wyswietlPytanie() {
    std::cout << std::endl;
    // Text from the file never gives the terminal an order; a colour of its own ends with its
    // line (the question's with the quiz's own).
    std::cout << "\033[1;33;40m";
    (void)plikPytan::pokaz(std::cout, trescPytania, true);
    std::cout << "\033[0m" << std::endl;
    for (const std::string *odpowiedz : {&odpowiedzA, &odpowiedzB, &odpowiedzC, &odpowiedzD}) {
        if (plikPytan::pokaz(std::cout, *odpowiedz, true)) {
            std::cout << "\033[0m";
        }
        std::cout << std::endl;
    }
    std::cout << "----------------" << std::endl;
    std::cout << "Odpowiedź: ";
    // One word, as `std::cin >> odpowiedzUzytkownika` takes it, but of a word longer than the
    // correct answer (and than a few hundred bytes) only its start is kept: it cannot score
    // whatever follows, and memory stays flat whatever arrives on standard input.
    constexpr std::size_t zawszeCale = 256;
    const std::size_t najwiecej =
        std::max(plikPytan::bezOdstepowWokol(odpowiedzPoprawna).size() + 1, zawszeCale);
    plikPytan::czytajSlowo(std::cin, odpowiedzUzytkownika, najwiecej);
    plikPytan::naWielkieLitery(odpowiedzUzytkownika);
}

void SzablonPytania::sprawdzOdpowiedz() {
    zdobytyPunkt = plikPytan::pasuje(odpowiedzUzytkownika, odpowiedzPoprawna) ? 1 : 0;
}
