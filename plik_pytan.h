// The rules of the question file, in one place for the quiz and for quiz-check: what a line is,
// which lines hold question n, and which typed word a correct-answer line accepts.
#ifndef PLIK_PYTAN_H
#define PLIK_PYTAN_H

#include <cstddef>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace plikPytan {

// The file the quiz reads, by its name in the working directory.
inline constexpr const char *nazwaPliku = "quiz.txt";
// The quiz asks the first five question blocks.
inline constexpr int liczbaPytan = 5;
// A block: the question, answers A to D, the correct answer and a separator line.
inline constexpr long long liniiWBloku = 7;
// The lines of a block that make the question; the separator is never looked at.
inline constexpr long long liniiPytania = 6;
// The lines of the five blocks the quiz asks.
inline constexpr long long liniiPytan = liczbaPytan * liniiWBloku;

// What each line of a block is for. The lines of the five blocks, in order, are the roles that
// a file's lines should play: role r is line r % 7 of block r / 7 + 1, and the quiz reads it
// from line r + 1.
enum class Rola { Tresc, OdpowiedzA, OdpowiedzB, OdpowiedzC, OdpowiedzD, Poprawna, Odstep };
inline constexpr int liczbaRol = static_cast<int>(liniiPytan);

inline Rola rola(int r) {
    return static_cast<Rola>(r % liniiWBloku);
}

// Whether the quiz shows a line of this role: the question and its four answers.
inline bool widoczna(Rola r) {
    return r != Rola::Poprawna && r != Rola::Odstep;
}

// The letter of an answer's role, 'A' to 'D'.
inline char literaRoli(Rola r) {
    return static_cast<char>('A' + (static_cast<int>(r) - static_cast<int>(Rola::OdpowiedzA)));
}

inline int pytanieRoli(int r) {
    return r / static_cast<int>(liniiWBloku) + 1;
}

inline long long liniaRoli(int r) {
    return r + 1LL;
}

// The number (counted from 1) of the first line of the block of question numerPytania.
long long pierwszaLiniaBloku(long long numerPytania);

// Reads the next line into linia: the bytes up to the next line feed, which is not kept. A
// carriage return right before the line feed, or at the end of a last line that has none,
// belongs to the line end. False when no line is left.
bool czytajLinie(std::istream &plik, std::string &linia);

// Skips the next line without keeping any of it. False when no line is left.
bool pominLinie(std::istream &plik);

// The number of line feeds among n bytes.
std::size_t policzKonceLinii(const char *bajty, std::size_t n);

// Counts the lines of a stream handed over in pieces; a last line without a line feed counts.
class LicznikLinii {
public:
    void dodaj(const char *bajty, std::size_t n);
    // The lines so far, the last of them counted whether or not its line feed has come.
    long long linie() const;
    // The line feeds so far.
    long long konceLinii() const;

private:
    long long liczbaKoncow = 0;
    char ostatni = '\n';
};

// Reads the stream to its end in large pieces, handing each to naFragment(bajty, n).
template <typename Funkcja> void czytajDoKonca(std::istream &plik, Funkcja &&naFragment) {
    // Large pieces, straight from the file into memory that is not cleared first (clearing
    // would cost more than reading a small file). Just under 128 KiB: a larger piece would make
    // the C library give its memory back to the system, and take it again, on every load.
    constexpr std::size_t rozmiar = std::size_t{112} * 1024;
    const std::unique_ptr<char[]> fragment(new char[rozmiar]);
    do {
        plik.read(fragment.get(), static_cast<std::streamsize>(rozmiar));
        if (plik.gcount() > 0) {
            naFragment(static_cast<const char *>(fragment.get()),
                       static_cast<std::size_t>(plik.gcount()));
        }
    } while (plik);
}

// White space as the C locale has it: what ends a typed word.
bool jestBialy(char znak);

// Reads one word as `wejscie >> slowo` does (white space before it skipped, the white space
// after it left in the stream, the stream tied to the prompt flushed first; at the end of the
// input nothing is read and `slowo` is kept), but keeps at most `najwiecej` bytes of it: the
// rest of the word is read past.
void czytajSlowo(std::istream &wejscie, std::string &slowo, std::size_t najwiecej);

// The letter a to z as A to Z; every other byte as it is.
char wielkaLitera(char znak);

// The letters a to z become A to Z; every other byte stays as it is.
void naWielkieLitery(std::string &tekst);

// The correct-answer line without the spaces, tabs and carriage returns around it.
std::string_view bezOdstepowWokol(std::string_view liniaPoprawna);

// The word that a correct-answer line asks for: spaces, tabs and carriage returns around it
// dropped, a to z upper-cased.
std::string oczekiwanaOdpowiedz(const std::string &liniaPoprawna);

// Whether the user's word (as typed, one word) matches the correct-answer line. No word, as
// when input has ended, never matches.
bool pasuje(const std::string &odpowiedzUzytkownika, const std::string &liniaPoprawna);

// Whether any typed word can match the correct-answer line: a word is never empty and never
// holds white space.
bool moznaTrafic(const std::string &liniaPoprawna);

// A line of the question file as it is shown on a terminal, written to `wyjscie`: as it is, but
// for what a terminal would take for an order instead of text, which a file from anywhere must
// never give it (a new window title, the clipboard, the screen cleared, text overwritten).
// Each control character is shown as a visible placeholder, as pagers show text they did not
// write: C0 characters but the tab, escape and DEL in caret notation ("^[", "^G", "^M", "^?"),
// C1 characters, in UTF-8 or as single bytes, as U+FFFD. With `kolory`, colour sequences (SGR,
// "ESC [ … m") that an author may have put in on purpose pass as they are; true when one did,
// so that the caller can end the colour with the line.
bool pokaz(std::ostream &wyjscie, std::string_view tekst, bool kolory);

} // namespace plikPytan

#endif
