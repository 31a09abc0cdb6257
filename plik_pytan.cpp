/*
 * Splits the question file into lines and seven-line blocks, judges typed words against a block's
 * correct-answer line, and writes file text to a terminal with control characters made visible. A
 * caller gets a question's first line from pierwszaLiniaBloku, passes over earlier lines with
 * pominLinie and takes the block with czytajLinie. czytajSlowo collects the typed word, and pasuje
 * compares it with the correct line after both are upper-cased. Between calls state lives in
 * LicznikLinii and in the streams handed in, not in the functions.
 */
#include "plik_pytan.h"

#include "utf8.h"

#include <algorithm>
#include <array>
#include <limits>

namespace plikPytan {

long long pierwszaLiniaBloku(long long numerPytania) {
    return liniiWBloku * (numerPytania - 1) + 1;
}

bool czytajLinie(std::istream &plik, std::string &linia) {
    if (!std::getline(plik, linia)) {
        return false;
    }
    if (!linia.empty() && linia.back() == '\r') {
        linia.pop_back();
    }
    return true;
}

bool pominLinie(std::istream &plik) {
    plik.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    // The count includes the line feed, so an empty line gives 1 and still counts as a line; 0
    // means the stream had nothing left.
    return plik.gcount() > 0;
}

std::size_t policzKonceLinii(const char *bajty, std::size_t n) {
    // Byte counters in rounds short enough that none of them overflows: compilers turn the
    // inner loop into vector code, so counting costs next to nothing beside reading.
    constexpr std::size_t szerokosc = 16;
    // A counter grows by at most 1 per step, so 255 steps just fit an unsigned char; a round
    // covers 16 * 255 = 4080 bytes.
    constexpr std::size_t runda = 255;
    std::size_t ile = 0;
    std::size_t i = 0;
    while (n - i >= szerokosc * runda) {
        std::array<unsigned char, szerokosc> liczniki{};
        for (std::size_t k = 0; k < runda; ++k, i += szerokosc) {
            for (std::size_t j = 0; j < szerokosc; ++j) {
                liczniki[j] =
                    static_cast<unsigned char>(liczniki[j] + (bajty[i + j] == '\n' ? 1 : 0));
            }
        }
        for (const unsigned char licznik : liczniki) {
            ile += licznik;
        }
    }
    for (; i < n; ++i) {
        ile += bajty[i] == '\n' ? 1 : 0;
    }
    return ile;
}

void LicznikLinii::dodaj(const char *bajty, std::size_t n) {
    // An empty piece must leave ostatni alone, and n - 1 would wrap around.
    if (n > 0) {
        liczbaKoncow += static_cast<long long>(policzKonceLinii(bajty, n));
        ostatni = bajty[n - 1];
    }
}

long long LicznikLinii::linie() const {
    // ostatni starts as a line feed, so an empty stream has 0 lines; "a\nb" gives 1 + 1 = 2, and
    // so does "a\nb\n".
    return liczbaKoncow + (ostatni != '\n' ? 1 : 0);
}

long long LicznikLinii::konceLinii() const {
    return liczbaKoncow;
}

bool jestBialy(char znak) {
    switch (znak) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return false;
    }
}

void czytajSlowo(std::istream &wejscie, std::string &slowo, std::size_t najwiecej) {
    using Znaki = std::istream::traits_type;
    const std::istream::sentry wartownik(wejscie); // flushes the prompt, skips white space
    if (!wartownik) {
        return;
    }
    slowo.clear();
    std::streambuf &bufor = *wejscie.rdbuf();
    std::ios::iostate stan = std::ios::goodbit;
    bool przeczytane = false;
    // sgetc looks at a byte without taking it and snextc steps on first, so the white space that
    // ends the word stays in the stream.
    for (Znaki::int_type znak = bufor.sgetc();; znak = bufor.snextc()) {
        if (Znaki::eq_int_type(znak, Znaki::eof())) {
            stan |= std::ios::eofbit;
            break;
        }
        const char c = Znaki::to_char_type(znak);
        if (jestBialy(c)) {
            break;
        }
        if (slowo.size() < najwiecej) {
            slowo.push_back(c);
        }
        przeczytane = true;
    }
    // With skipws off the first byte may itself be white space; no word was read then, and failbit
    // says so.
    if (!przeczytane) {
        stan |= std::ios::failbit;
    }
    wejscie.setstate(stan);
}

char wielkaLitera(char znak) {
    return znak >= 'a' && znak <= 'z' ? static_cast<char>(znak - 'a' + 'A') : znak;
}

void naWielkieLitery(std::string &tekst) {
    for (char &kazdyZnakOdpowiedzi : tekst) {
        kazdyZnakOdpowiedzi = wielkaLitera(kazdyZnakOdpowiedzi);
    }
}

std::string_view bezOdstepowWokol(std::string_view liniaPoprawna) {
    constexpr std::string_view odstepy = " \t\r";
    const std::size_t poczatek = liniaPoprawna.find_first_not_of(odstepy);
    // Without this exit a blank line would pass npos to substr, which throws.
    if (poczatek == std::string_view::npos) {
        return {};
    }
    const std::size_t koniec = liniaPoprawna.find_last_not_of(odstepy);
    return liniaPoprawna.substr(poczatek, koniec - poczatek + 1);
}

std::string oczekiwanaOdpowiedz(const std::string &liniaPoprawna) {
    std::string wynik(bezOdstepowWokol(liniaPoprawna));
    naWielkieLitery(wynik);
    return wynik;
}

bool pasuje(const std::string &odpowiedzUzytkownika, const std::string &liniaPoprawna) {
    std::string odpowiedz = odpowiedzUzytkownika;
    naWielkieLitery(odpowiedz);
    // A blank correct line expects an empty word, so without the first test an empty answer would
    // score.
    return !odpowiedz.empty() && odpowiedz == oczekiwanaOdpowiedz(liniaPoprawna);
}

bool moznaTrafic(const std::string &liniaPoprawna) {
    const std::string oczekiwana = oczekiwanaOdpowiedz(liniaPoprawna);
    return !oczekiwana.empty() && std::none_of(oczekiwana.begin(), oczekiwana.end(), jestBialy);
}

namespace {

// Where the colour sequence "ESC [ parameters m" that starts at tekst[i] ends (just past its
// "m"); 0 when no such sequence starts there.
std::size_t koniecKoloru(std::string_view tekst, std::size_t i) {
    if (i + 1 >= tekst.size() || tekst[i + 1] != '[') {
        return 0;
    }
    for (std::size_t k = i + 2; k < tekst.size(); ++k) {
        const char znak = tekst[k];
        if (znak == 'm') {
            return k + 1;
        }
        // "ESC[1;31m" at index 0 returns 7; "ESC[2J" stops at J and returns 0, so its escape is
        // shown as "^[".
        if ((znak < '0' || znak > '9') && znak != ';' && znak != ':') {
            return 0;
        }
    }
    return 0;
}

constexpr std::string_view zamiennik = "\xEF\xBF\xBD"; // U+FFFD

} // namespace

bool pokaz(std::ostream &wyjscie, std::string_view tekst, bool kolory) {
    bool zKolorem = false;
    std::size_t od = 0; // the start of the text not yet written, which passes as it is
    // Writes the pending text before i, then the replacement, and moves od past the replaced
    // bytes; the caller advances i. For "ab", byte 0x07, "c" it writes "ab" and "^G", and the last
    // write adds "c".
    const auto zamien = [&](std::size_t i, std::size_t dlugosc, std::string_view na) {
        wyjscie.write(tekst.data() + od, static_cast<std::streamsize>(i - od));
        wyjscie.write(na.data(), static_cast<std::streamsize>(na.size()));
        od = i + dlugosc;
    };
    for (std::size_t i = 0; i < tekst.size();) {
        const auto bajt = static_cast<unsigned char>(tekst[i]);
        // Tested before the control characters, or the escape of a colour would be replaced too;
        // the sequence stays in the pending text.
        if (bajt == '\x1B' && kolory) {
            if (const std::size_t koniec = koniecKoloru(tekst, i); koniec != 0) {
                zKolorem = true;
                i = koniec;
                continue;
            }
        }
        if ((bajt < 0x20 && bajt != '\t') || bajt == 0x7F) {
            // 0x07 + 0x40 is 'G' and 0x1B + 0x40 is '['; DEL lies outside that pattern, hence its
            // own '?'.
            const char karetka[] = {'^', static_cast<char>(bajt == 0x7F ? '?' : bajt + 0x40)};
            zamien(i, 1, std::string_view(karetka, 2));
            ++i;
            continue;
        }
        if (bajt < 0x80) {
            ++i;
            continue;
        }
        const std::size_t dlugosc = utf8::dlugosc(tekst, i);
        if (dlugosc == 0) {
            // Not UTF-8: a single byte of 0x80 to 0x9F is a C1 control to some terminals.
            if (bajt <= 0x9F) {
                zamien(i, 1, zamiennik);
            }
            ++i;
        } else {
            // C1 characters, U+0080 to U+009F, take two bytes in UTF-8, so longer sequences need
            // no check.
            if (dlugosc == 2 && utf8::kod(tekst, i, 2) <= 0x9F) {
                zamien(i, 2, zamiennik);
            }
            i += dlugosc;
        }
    }
    wyjscie.write(tekst.data() + od, static_cast<std::streamsize>(tekst.size() - od));
    return zKolorem;
}

} // namespace plikPytan
