// The names a spreadsheet's header row gives its columns, in small letters: the quiz
// platforms' templates (Kahoot's "Question - max 120 characters", "Answer 1", "Correct
// answer(s)"; Quizizz's "Question Text", "Option 1", "Correct Answer"), and a teacher's own
// ("Pytanie", "A", "Poprawna"). A name is read up to " - " or " – ", where a template describes
// its column.
#ifndef ZRODLA_KOLUMNY_H
#define ZRODLA_KOLUMNY_H

#include <string_view>
#include <vector>

namespace quizCheck::zrodla {

inline const std::vector<std::string_view> kolumnyPytania = {
    "pytanie", "treść pytania", "treść", "question", "question text", "pytania", "polecenie",
};

// Before an answer's letter or number: "Odpowiedź A", "Answer 1", "Option 2", "A".
inline const std::vector<std::string_view> przedOdpowiedzia = {
    "", "odpowiedź ", "odpowiedz ", "odp. ", "odp ", "answer ", "option ", "opcja ", "wariant ",
};

inline const std::vector<std::string_view> kolumnyKlucza = {
    "poprawna",
    "poprawna odpowiedź",
    "prawidłowa",
    "prawidłowa odpowiedź",
    "odpowiedź poprawna",
    "odpowiedź prawidłowa",
    "właściwa odpowiedź",
    "dobra odpowiedź",
    "klucz",
    "odpowiedź",
    "correct",
    "correct answer",
    "correct answer(s)",
    "correct answers",
    "answer",
    "key",
};

inline const std::vector<std::string_view> kolumnyTypu = {
    "typ", "typ pytania", "rodzaj", "rodzaj pytania", "question type", "type",
};

// The types a type column may give a question of one right answer out of four.
inline const std::vector<std::string_view> typyWyboru = {
    "",
    "multiple choice",
    "multiple-choice",
    "quiz",
    "mcq",
    "single choice",
    "jednokrotnego wyboru",
    "jednokrotny wybór",
    "wybór",
    "test",
};

} // namespace quizCheck::zrodla

#endif
