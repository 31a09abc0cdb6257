// A chat assistant's answer: "Oczywiście! Oto 5 pytań…", numbered questions ("### Pytanie 1",
// "**1. Ile…**"), answers "A) …" or "- A) …", a key under each ("Odpowiedź: A", "✅ C", an
// answer marked ✅ or in bold) or a key at the end ("Odpowiedzi: 1-A, 2-B"), and a closing line.
#include "dialekty.h"
#include "klucze.h"

namespace quizCheck::zrodla {

const Dialekt czat = {
    "odpowiedź czatu",
    slowaKlucza,
    znaczniki,
    slowaWyjasnien,
    // An opening line as assistants write them; else markdown shows the source.
    {"oczywiście", "jasne", "oto", "świetnie", "chętnie", "proszę", "poniżej", "przygotowałem",
     "przygotowałam", "sure", "here are", "here is", "certainly", "of course"},
    {},
    {},
    "wstęp czatu",
    "zakończenie czatu",
};

} // namespace quizCheck::zrodla
