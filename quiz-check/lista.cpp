#include "lista.h"

#include "plik_pytan.h"
#include "polszczyzna.h"

namespace quizCheck {

using plikPytan::liczbaPytan;
using plikPytan::liniiPytania;
using plikPytan::Rola;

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
            wyjscie << (linia.empty() ? "" : "    ");
            // As the quiz shows it: no order for the terminal, a colour ended with its line.
            if (plikPytan::pokaz(wyjscie, linia, true)) {
                wyjscie << "\033[0m";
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
