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
    true, // markdown, or a line that opens the answer
    "wstęp czatu",
    "zakończenie czatu",
};

} // namespace quizCheck::zrodla
