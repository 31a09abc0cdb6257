// What quiz-check finds in a question file, as data: each finding says what is wrong and
// where, whether it is an error or a warning, and carries at most one mend (naprawa.h). Its
// Polish words are made from it in komunikaty.cpp; --popraw and the window's question make the
// mends that apply by themselves.
#ifndef USTALENIA_H
#define USTALENIA_H

#include "naprawa.h"
#include "przesuniecia.h"
#include "rodzaj_pliku.h"
#include "zrodla.h"

#include <string>
#include <variant>
#include <vector>

namespace quizCheck {

// What a finding is: an error, where the quiz will show a broken question, or a warning, where
// the quiz works but this is probably a mistake. Each kind of finding says it of itself, in
// `waga`.
enum class Waga { Blad, Ostrzezenie };

// ----- errors: the quiz will show a broken question ---------------------------------------------

// The file is not question text: UTF-16, a document of a word processor.
struct InnyPlik {
    static constexpr Waga waga = Waga::Blad;
    RodzajPliku rodzaj;
};

// The file, or a run of its lines, is in another format than the quiz's: spreadsheet rows,
// Aiken, lines ended by CR alone, quoted as in an e-mail.
struct ObcyFormat {
    static constexpr Waga waga = Waga::Blad;
    Rozpoznany rozpoznany;
};

// Another question of a file in another format that cannot be converted, after the first one,
// which the ObcyFormat finding names: "brak poprawnej odpowiedzi".
struct NieDoZamiany {
    static constexpr Waga waga = Waga::Blad;
    long long linia;
    std::string brak;
};

// The file is empty, or holds empty lines only.
struct PustyPlik {
    static constexpr Waga waga = Waga::Blad;
    bool samePuste; // lines, but all of them empty
};

// The file ends before the lines of these questions.
struct Niepelne {
    static constexpr Waga waga = Waga::Blad;
    long long liczbaLinii;
    std::vector<int> pytania; // begun, but not ended
    long long brakOd;         // the first line of those that the file lacks
    std::vector<int> brak;    // not begun at all
};

// What a line too many looks like, which tells what the author meant by it.
enum class Wyglad { Zwykly, Tytul, Naglowek, Komentarz, Ozdobna, Odpowiedz, Litera };

// A line of a slip, as its message shows it.
struct LiniaPoslizgu {
    long long numer;
    std::string cytat; // its start, quoted; empty for a line that shows nothing
};

// Lines missing, lines too many, or a line wrapped onto the next, that put the questions
// after them out of place: the slip the shift search found, and what its message says of it.
struct Poslizg {
    static constexpr Waga waga = Waga::Blad;
    Przesuniecie przesuniecie;
    bool etykiety = false;            // the answers of the file are labelled
    std::vector<LiniaPoslizgu> linie; // Nadmiar: the lines too many; Zawiniecie: the second
    Wyglad wyglad = Wyglad::Zwykly;   // Nadmiar of one line: what it looks like
    long long pusteOd = 0;            // Nadmiar of empty lines: the run of empty lines they
    long long pusteDo = 0;            // stand in, any of which may go
    std::vector<int> popsute;         // the broken questions it puts out of place
    std::vector<long long> razemZ;    // the other slips it must be mended with (their lines)
    long long wJednejLinii = 0;       // Brak of answers: the line that holds them all
    bool niepewny = false;            // its lines can be read more ways than one: no hint
    bool litery = false;              // niepewny, as its answers are letters themselves
    long long poprawnaStoi = 0;       // where the first of them has its correct answer,
    long long poprawnaCzytana = 0;    // and where the quiz reads it (0: nothing to say)
    bool zadnegoPunktu = false;       // none of them can be scored
};

// The letter of the correct answer written above the answers, not after them: one slip, two
// lines put out of place.
struct PrzeniesionaLitera {
    static constexpr Waga waga = Waga::Blad;
    int pytanie;
    char litera;
    long long z;       // where it stands
    long long doLinii; // where it belongs, once it is moved
};

struct PustaTresc {
    static constexpr Waga waga = Waga::Blad;
    int pytanie;
};

struct PusteOdpowiedzi {
    static constexpr Waga waga = Waga::Blad;
    int pytanie;
};

// A correct-answer line that is not A, B, C or D as the quiz compares it.
struct ZlaPoprawna {
    static constexpr Waga waga = Waga::Blad;
    enum Jak {
        Pusta,       // nothing in it
        Ozdobiona,   // a letter with marks or invisible characters around it: "B)", " B"
        Podobna,     // a character that only looks like a Latin letter
        InnaLitera,  // a letter other than A to D
        ZEtykieta,   // a whole answer with its label: "B) Warszawa"
        ZOdpowiedzi, // the text of one of the answers: "Warszawa"
        ZOpisem,     // a letter after a word that says what it is: "Odp: B"
        KilkaLiter,  // letters of more than one answer: "A C", "B, C", "CD"
        KilkaSlow,   // words with blanks between them: "tak i nie"
        Inna,        // anything else: "tak", "2"
    } jak = Inna;
    int pytanie = 0;
    long long linia = 0; // where it stands
    std::string cytat;   // the line as the quiz compares it, quoted
    char litera = 0;     // the letter probably meant, 0: none is clear
    char32_t kod = 0;    // Podobna: the code point of the character
};

// ----- warnings: the quiz works, but this is probably a mistake ----------------------------------

// The answer line of the correct letter is empty.
struct PustaOdpowiedzPoprawna {
    static constexpr Waga waga = Waga::Ostrzezenie;
    int pytanie;
    char litera;
    long long liniaOdpowiedzi;
};

struct TekstWOdstepie {
    static constexpr Waga waga = Waga::Ostrzezenie;
    int pytanie;
    std::string cytat;
    // The text goes on in the next question's line (in small letters, or after a word no
    // sentence ends in): the start of that question, wrapped by a mail program onto the line of
    // the separator. Its second part, quoted, is all the quiz shows of the question.
    std::string reszta;
};

// Markdown's bold ("**Stolica** Polski") in a question's line, as a chat assistant writes it:
// the quiz shows the asterisks.
struct Gwiazdki {
    static constexpr Waga waga = Waga::Ostrzezenie;
    int pytanie;
    long long linia;
    std::string cytat;
};

struct NieUtf8 {
    static constexpr Waga waga = Waga::Ostrzezenie;
    int pytanie;
    long long ile;    // lines of the questions with such bytes, this one among them
    StaryZapis zapis; // the old code page their bytes are plainly in, if any
    bool zUtf8;       // other lines of the questions are UTF-8, with letters beyond ASCII
};

struct Bom {
    static constexpr Waga waga = Waga::Ostrzezenie;
};

// A slip that puts sound questions out of place, so that they score but show the wrong lines:
// a heading shown as the question, the question as answer A.
struct PomieszanePytania {
    static constexpr Waga waga = Waga::Ostrzezenie;
    Poslizg poslizg;
    std::vector<int> pytania;
};

// Answers labelled out of order ("A)", "B)", "D)", "C)"): the student types the letter shown,
// the quiz scores the place.
struct ZleEtykiety {
    static constexpr Waga waga = Waga::Ostrzezenie;
    int pytanie;
    std::string litery;       // the labels in their order: "ABDC"
    char poprawna;            // the letter of the correct-answer line
    long long liniaPoprawnej; // the answer line the quiz takes for that letter
    std::string cytatPoprawnej;
};

// Questions after the fifth, which the quiz never asks, or lines of text there.
struct DalszePytania {
    static constexpr Waga waga = Waga::Ostrzezenie;
    long long od;
    long long doLinii;
    long long pytan;
    bool jakPytania; // they look like questions (answers, letters), not notes
};

using TrescUstalenia = std::variant<InnyPlik, ObcyFormat, NieDoZamiany, PustyPlik, Niepelne,
                                    Poslizg, PrzeniesionaLitera, PustaTresc, PusteOdpowiedzi,
                                    ZlaPoprawna, PustaOdpowiedzPoprawna, TekstWOdstepie, NieUtf8,
                                    Bom, PomieszanePytania, ZleEtykiety, DalszePytania, Gwiazdki>;

struct Ustalenie {
    long long linia; // counted from 1
    TrescUstalenia tresc;
    Naprawa naprawa;
};

// Whether a finding is an error (the quiz will show a broken question) or a warning.
inline bool blad(const TrescUstalenia &tresc) {
    return std::visit([](const auto &t) { return t.waga == Waga::Blad; }, tresc);
}

inline bool blad(const Ustalenie &ustalenie) {
    return blad(ustalenie.tresc);
}

} // namespace quizCheck

#endif
