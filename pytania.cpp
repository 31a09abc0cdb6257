#include "pytania.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Lines per question block: question, answers A-D, correct answer, separator.
constexpr long long liniiWBloku = 7;
// Stored lines per block (the separator is never stored).
constexpr long long liniiZapisanych = 6;
// One read of the question file: large enough to keep system calls few, small enough to stay
// in the processor's cache. The lines before and inside the block are split in place;
// everything after the block is only read, never scanned or copied.
constexpr std::size_t rozmiarBufora = std::size_t{128} * 1024;

[[noreturn]] void zglosProblemZPlikiem() {
    std::cout << "\033[1;31;40mJakiś problem z otwarciem pliku z pytaniami...\033[0m" << std::endl;
    std::exit(EXIT_FAILURE);
}

// A carriage return at the end of a line belongs to a CR LF line end, not to the text.
void zakonczLinie(std::string &linia) {
    if (!linia.empty() && linia.back() == '\r') {
        linia.pop_back();
    }
}

void naWielkieLitery(std::string &tekst) {
    for (char &kazdyZnakOdpowiedzi : tekst) {
        kazdyZnakOdpowiedzi =
            static_cast<char>(std::toupper(static_cast<unsigned char>(kazdyZnakOdpowiedzi)));
    }
}

bool jestOdstepem(char znak) {
    return znak == ' ' || znak == '\t' || znak == '\r';
}

// The correct-answer line as a user's answer would read: blanks around it dropped, a-z
// upper-cased.
std::string oczyscPoprawna(const std::string &linia) {
    std::size_t poczatek = 0;
    std::size_t koniec = linia.size();
    while (poczatek < koniec && jestOdstepem(linia[poczatek])) {
        ++poczatek;
    }
    while (koniec > poczatek && jestOdstepem(linia[koniec - 1])) {
        --koniec;
    }
    std::string wynik = linia.substr(poczatek, koniec - poczatek);
    naWielkieLitery(wynik);
    return wynik;
}

} // namespace

void SzablonPytania::wczytajPytaniazPliku() {
    // Binary mode: line ends are handled here, the same way on every system (a Windows text
    // stream would also end the file at a Ctrl-Z byte).
    std::FILE *plik = std::fopen("quiz.txt", "rb");
    if (plik == nullptr) {
        zglosProblemZPlikiem();
    }
    // Reads are large and go straight into our own buffer.
    (void)std::setvbuf(plik, nullptr, _IONBF, 0);

    std::string *const pola[liniiZapisanych] = {&trescPytania, &odpowiedzA, &odpowiedzB,
                                                &odpowiedzC,   &odpowiedzD, &odpowiedzPoprawna};
    const long long numerLinii = liniiWBloku * (static_cast<long long>(numerPytania) - 1) + 1;
    const long long ostatniaLinia = numerLinii + liniiZapisanych - 1;

    long long licznikPytania = 1; // the number of the line being read
    bool liniaRozpoczeta = false; // some bytes of that line have been read
    bool cokolwiekPrzeczytano = false;
    std::string biezacaLinia;
    std::array<char, rozmiarBufora> bufor;

    const auto zapiszLinie = [&]() {
        zakonczLinie(biezacaLinia);
        pola[licznikPytania - numerLinii]->swap(biezacaLinia);
        biezacaLinia.clear();
    };

    for (;;) {
        const std::size_t ile = std::fread(bufor.data(), 1, bufor.size(), plik);
        if (ile == 0) {
            if (!cokolwiekPrzeczytano && std::ferror(plik) != 0) {
                // Opened but unreadable, e.g. a directory.
                (void)std::fclose(plik);
                zglosProblemZPlikiem();
            }
            break;
        }
        cokolwiekPrzeczytano = true;

        const char *p = bufor.data();
        const char *const koniec = p + ile;
        while (p < koniec && licznikPytania <= ostatniaLinia) {
            const auto *lf = static_cast<const char *>(
                std::memchr(p, '\n', static_cast<std::size_t>(koniec - p)));
            const bool wBloku = licznikPytania >= numerLinii;
            if (wBloku) {
                biezacaLinia.append(p, lf != nullptr ? lf : koniec);
            }
            if (lf == nullptr) {
                liniaRozpoczeta = true; // the line goes on in the next read
                break;
            }
            if (wBloku) {
                zapiszLinie();
            }
            ++licznikPytania;
            liniaRozpoczeta = false;
            p = lf + 1;
        }
    }
    // The last line counts even without a final line feed.
    if (liniaRozpoczeta && licznikPytania >= numerLinii && licznikPytania <= ostatniaLinia) {
        zapiszLinie();
    }
    (void)std::fclose(plik); // read only: nothing to lose
}

void SzablonPytania::wyswietlPytanie() {
    std::cout << std::endl;
    std::cout << "\033[1;33;40m" << trescPytania << "\033[0m" << std::endl;
    std::cout << odpowiedzA << std::endl;
    std::cout << odpowiedzB << std::endl;
    std::cout << odpowiedzC << std::endl;
    std::cout << odpowiedzD << std::endl;
    std::cout << "----------------" << std::endl;
    std::cout << "Odpowiedź: ";
    // std::cin is tied to std::cout: the prompt is flushed before the wait.
    std::cin >> odpowiedzUzytkownika;
    naWielkieLitery(odpowiedzUzytkownika);
}

void SzablonPytania::sprawdzOdpowiedz() {
    // An empty answer means input ended before a token was read: it never scores.
    std::string odpowiedz = odpowiedzUzytkownika;
    naWielkieLitery(odpowiedz);
    const bool trafiona = !odpowiedz.empty() && odpowiedz == oczyscPoprawna(odpowiedzPoprawna);
    zdobytyPunkt = trafiona ? 1 : 0;
}
