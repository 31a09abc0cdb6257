// One reader of multiple-choice tests written as text: numbered questions with labelled answers
// and a key, as a chat assistant answers, as Word or a PDF viewer copies a worksheet, as a
// teacher types one. It reads the lines into questions, each with its answers and its key, and
// sets aside what is not a question (a chat's opening and closing lines, explanations under a
// key, headers that only number the questions), saying which lines it set aside and why.
//
// What tells a source's key and what stands outside its questions is the source's dialect: a
// table of words and marks (zrodla/), one file a source.
#ifndef CZYTNIK_H
#define CZYTNIK_H

#include "pominiete.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quizCheck {

struct Dialekt {
    // The source in a teacher's words, as in "plik wygląda na odpowiedź czatu".
    std::string_view nazwa;
    // Words a key line begins with, before ":" or a dash, in small letters: "odpowiedź".
    std::vector<std::string_view> slowaKlucza;
    // Marks of the right answer written beside it: "✅", "(poprawna)".
    std::vector<std::string_view> znaczniki;
    // Words an explanation under a key begins with: "wyjaśnienie".
    std::vector<std::string_view> slowaWyjasnien;
    // Words the source's opening line begins with ("oczywiście", "oto"), in small letters: the
    // source shows itself by one of them or by markdown. A dialect without them takes any test
    // it can read.
    std::vector<std::string_view> slowaWstepu;
    // Lines of the source's own that stand beside its questions, by how they begin, in small
    // letters ("uzyskane punkty", "oflaguj pytanie"): left out, under `nazwaPoza`. A dialect with
    // them takes only a file that holds one.
    std::vector<std::string_view> poza;
    std::string_view nazwaPoza;
    // What the lines set aside are called: "wstęp czatu", "zakończenie czatu".
    std::string_view wstep;
    std::string_view zakonczenie;
};

struct PytanieTestu {
    std::string tresc;
    std::vector<std::string> odpowiedzi; // without their labels, marks or markdown
    char klucz = 0;                      // 'A' to 'D'; 0 where the key is missing or cannot be told
};

struct Test {
    const Dialekt *dialekt = nullptr;
    std::vector<PytanieTestu> pytania;
    std::vector<Pominiete> pominiete;
    long long zlaLinia = 0; // the first place a question cannot be converted (0: none)
    std::string brak;       // and what it lacks there, in Polish: "brak klucza"
    std::vector<std::pair<long long, std::string>> dalszeBledy; // the other such places
};

// The test the lines `surowe` hold in `dialekt`; nothing where they hold none, or hold the quiz's
// own blocks (a letter alone under the answers is the quiz's key, not this reader's).
std::optional<Test> przeczytajTest(const std::vector<std::string_view> &surowe,
                                   const Dialekt &dialekt);

} // namespace quizCheck

#endif
