// A question file as the quiz will read it, and what the quiz will make of questions 1 to 5:
// the lines of the five questions whole, the start of the lines after them, how many lines
// follow, and which questions come out broken.
#ifndef ODCZYT_H
#define ODCZYT_H

#include "plik_pytan.h"
#include "rodzaj_pliku.h"

#include <array>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quizCheck {

// The lines of the five blocks the quiz asks.
using plikPytan::liniiPytan;
// Lines after them whose start is kept: blocks pushed down by lines too many, however many
// empty lines pushed them, are still found there.
inline constexpr long long liniiZapasu = 1000;
// Of those lines, and of the separator lines, only the start is kept: enough to tell their
// shape and to quote them.
inline constexpr std::size_t poczatekLiniiZapasu = 256;
// A line of a question longer than this is kept short, as skrotLinii says, so that the memory of
// a check does not grow with the file: only what a message can show of it, and what tells its
// verdict and its shape.
inline constexpr std::size_t najdluzszaCala = std::size_t{64} * 1024;
// A line of a question longer than this is not read to its end (a file that never ends, such
// as a device, would be read for ever): wczytajWidok throws ZaDlugaLinia.
inline constexpr unsigned long long najdluzszaLinia = 1ULL << 30U;

class ZaDlugaLinia : public std::runtime_error {
public:
    ZaDlugaLinia() : std::runtime_error("a question line over 1 GiB") {}
};

struct WidokPliku {
    RodzajPliku rodzaj = RodzajPliku::Tekst;
    // Lines 1 to 35 (or fewer) as the quiz reads them, the line end dropped: the lines of the
    // questions whole (a long one kept short), of each separator line its start.
    std::vector<std::string> linie;
    // Of each of those lines kept short, its length (0 for a line kept whole).
    std::vector<unsigned long long> dlugoscSkroconej;
    // The starts of lines 36 to 35 + liniiZapasu, where the file has them.
    std::vector<std::string> zapas;
    // All the lines of the file.
    long long liczbaLinii = 0;
    // The first line after the kept ones that holds more than white space; 0 when none does.
    long long tekstPoZapasie = 0;
    // The last line of the file that holds more than white space; 0 when none does.
    long long ostatniaZTekstem = 0;
    // Line ends of the file: line feeds alone, and carriage returns with line feeds (but for
    // those of long lines after the questions, of which only the start is read).
    long long konceLf = 0;
    long long konceCrLf = 0;

    // The line end most of the file's lines have ("\n" when none has one, or as many have
    // each): the end of a line inserted.
    std::string typowyKoniec() const {
        return konceCrLf > konceLf ? "\r\n" : "\n";
    }

    // Line numer (counted from 1), or its start; nullptr if the file has no such line or its
    // start is not kept.
    const std::string *linia(long long numer) const;
    // The lines kept: 1 to liczbaZachowanych().
    long long liczbaZachowanych() const;
    // Line i (0 to 5) of question numerPytania as the quiz stores it: empty where the file
    // has no such line.
    std::string_view pole(int numerPytania, int i) const;
};

// A line longer than najdluzszaCala as it is kept: its start and its end, each cut where a
// character begins, and between them a few characters that stand for its middle, so that the
// line kept shows something exactly where the line does, is the one letter the quiz compares it
// as exactly where the line is, is UTF-8 exactly where the line is, and has as many spaces (up
// to three) and the same decorations as the line. A line no longer is kept as it is.
std::string skrotLinii(std::string_view linia);

// Reads the stream to its end. False when reading failed.
bool wczytajWidok(std::istream &plik, WidokPliku &widok);

// The same for a file's whole text, held in memory.
WidokPliku widokTekstu(const std::string &tresc);

// What makes a question broken: the quiz shows it so that it makes no sense, or so that
// nobody can score it.
struct Werdykt {
    bool niepelne = false;          // the file ends before its six lines
    bool pustaTresc = false;        // its question line shows nothing
    bool pusteOdpowiedzi = false;   // none of its four answer lines shows anything
    bool niepoprawnaLitera = false; // its correct-answer line, as the quiz compares it, is
                                    // not one of A, B, C and D

    bool zepsute() const {
        return niepelne || pustaTresc || pusteOdpowiedzi || niepoprawnaLitera;
    }
};

// Question numerPytania (1 to 5) as the quiz reads it.
Werdykt ocen(const WidokPliku &widok, int numerPytania);

// The verdicts of questions 1 to 5, by question number (element 0 unused).
using Werdykty = std::array<Werdykt, plikPytan::liczbaPytan + 1>;
Werdykty ocenWszystkie(const WidokPliku &widok);

// Whether a file changed from `przed` to `po` costs no question its point: each question that
// the quiz scores (it takes a letter for it, whatever else the question shows, an empty question
// line among them) still scores, and the same question (its question line the same) the same
// letter. Another question's lines that stood in its place and go back to their own give way to
// its own, which must score too.
bool nicNieTraciPunktu(const WidokPliku &przed, const WidokPliku &po);

// The letter the quiz accepts for this correct-answer line, 'A' to 'D'; 0 when it is none of
// them (the screen asks for A, B, C or D, so nobody types anything else).
char literaPoprawnej(std::string_view liniaPoprawna);

} // namespace quizCheck

#endif
