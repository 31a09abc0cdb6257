// A review of a quiz attempt in Moodle, copied from the browser: each question under "Pytanie 1"
// with the page's own lines about it ("Poprawne", "Uzyskane punkty 1,00 z 1,00", "Oflaguj
// pytanie", "Wybierz jedną odpowiedź:"), answers "a. …", and the key Moodle shows under it:
// "Poprawna odpowiedź to: Warszawa". In Polish and in English.
#include "dialekty.h"
#include "klucze.h"

namespace quizCheck::zrodla {

const Dialekt przegladMoodle = {
    "przegląd testu z Moodle",
    slowaKlucza,
    znaczniki,
    slowaWyjasnien,
    {},
    // The page's lines beside each question; "$": the word alone.
    {"poprawne$",
     "niepoprawne$",
     "częściowo poprawne$",
     "nie udzielono odpowiedzi",
     "uzyskane punkty",
     "punkty:",
     "oflaguj pytanie",
     "usuń flagę",
     "tekst pytania$",
     "treść pytania$",
     "wybierz jedną odpowiedź",
     "wybierz jedną lub więcej",
     "zaznacz jedną",
     "odpowiedź poprawna$",
     "odpowiedź niepoprawna$",
     "odpowiedź częściowo poprawna$",
     "twoja odpowiedź jest",
     "correct$",
     "incorrect$",
     "partially correct$",
     "not answered",
     "mark ",
     "flag question",
     "remove flag",
     "question text$",
     "select one",
     "your answer is"},
    "wiersze strony Moodle",
    "tekst przed pytaniami",
    "tekst za pytaniami",
};

} // namespace quizCheck::zrodla
