// The words and marks of a key that every source shares: Polish and English, longer phrases
// before the words they begin with.
#ifndef ZRODLA_KLUCZE_H
#define ZRODLA_KLUCZE_H

#include <string_view>
#include <vector>

namespace quizCheck::zrodla {

inline const std::vector<std::string_view> slowaKlucza = {
    "poprawna odpowiedź to",
    "prawidłowa odpowiedź to",
    "the correct answer is",
    "poprawna odpowiedź",
    "prawidłowa odpowiedź",
    "właściwa odpowiedź",
    "dobra odpowiedź",
    "poprawne odpowiedzi",
    "prawidłowe odpowiedzi",
    "klucz odpowiedzi",
    "odpowiedź",
    "odpowiedzi",
    "odp.",
    "odp",
    "klucz",
    "correct answer",
    "answer key",
    "answers",
    "answer",
};

inline const std::vector<std::string_view> znaczniki = {
    "✅",
    "✔️",
    "✔",
    "✓",
    "☑️",
    "☑",
    "(poprawna)",
    "(prawidłowa)",
    "(poprawna odpowiedź)",
    "(prawidłowa odpowiedź)",
    "← poprawna",
    "<- poprawna",
    "(correct)",
};

inline const std::vector<std::string_view> slowaWyjasnien = {
    "wyjaśnienie", "uzasadnienie", "komentarz", "dlaczego", "explanation", "💡",
};

} // namespace quizCheck::zrodla

#endif
