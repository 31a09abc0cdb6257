#include "lista.h"

#include "plik_pytan.h"
#include "polszczyzna.h"

namespace quizCheck {

using plikPytan::liczbaPytan;
using plikPytan::liniiPytania;
using plikPytan::Rola;

namespace {

// Of a line too long to keep, how much -l shows.
constexpr std::size_t poczatekDlugiej = 200;

// Where text may be cut at most `ile` bytes in: before a byte that begins a character.
std::size_t granicaZnaku(std::string_view tekst, std::size_t ile) {
    if (ile >= tekst.size()) {
        return tekst.size();
    }
    while (ile > 0 && (static_cast<unsigned char>(tekst[ile]) & 0xC0U) == 0x80U) {
        --ile;
    }
    return ile;
}

} // namespace

void wypiszPytania(std::ostream &wyjscie, const std::string &nazwaPliku, const WidokPliku &widok) {
    for (int n = 1; n <= liczbaPytan; ++n) {
        const long long od = plikPytan::pierwszaLiniaBloku(n);
        const long long doLinii = od + liniiPytania - 1;
        if (n > 1) {
            wyjscie << '\n';
        }
        wyjscie << bezpiecznie(nazwaPliku) << ": pytanie " << n << " (linie " << od << "–"
                << doLinii;
        if (od > widok.liczbaLinii) {
            wyjscie << ": w pliku ich nie ma";
        } else if (doLinii > widok.liczbaLinii) {
            wyjscie << ": plik kończy się na linii " << widok.liczbaLinii;
        }
        wyjscie << ")\n";
        for (int i = 0; i < static_cast<int>(Rola::Poprawna); ++i) {
            const std::string_view linia = widok.pole(n, i);
            const long long numer = od + i;
            const unsigned long long dlugosc =
                numer <= static_cast<long long>(widok.dlugoscSkroconej.size())
                    ? widok.dlugoscSkroconej[static_cast<std::size_t>(numer - 1)]
                    : 0;
            wyjscie << (linia.empty() ? "" : "    ");
            // As the quiz shows it: no order for the terminal, a colour ended with its line; of
            // a line too long to keep, its start.
            const std::string_view pokazana =
                dlugosc == 0 ? linia : linia.substr(0, granicaZnaku(linia, poczatekDlugiej));
            if (plikPytan::pokaz(wyjscie, pokazana, true)) {
                wyjscie << "\033[0m";
            }
            if (dlugosc != 0) {
                wyjscie << "… (to początek tej linii, która ma " << dlugosc << " bajtów)";
            }
            wyjscie << '\n';
        }
        // The word a right answer is typed as, upper-cased: shown by the same rule as the
        // lines, so that no order reaches the terminal ("ESC [ 2 j" upper-cased clears it).
        const std::string poprawna(widok.pole(n, static_cast<int>(Rola::Poprawna)));
        wyjscie << "    poprawna odpowiedź: ";
        if (plikPytan::moznaTrafic(poprawna)) {
            (void)plikPytan::pokaz(wyjscie, plikPytan::oczekiwanaOdpowiedz(poprawna), false);
        } else {
            wyjscie << "żadna (nie da się jej wpisać)";
        }
        wyjscie << '\n';
    }
}

} // namespace quizCheck
