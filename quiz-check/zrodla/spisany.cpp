// A test typed, or copied from Word or a PDF: numbered questions, answers "a) …" (Word's
// automatic numbering writes "1.<TAB>" and "<TAB>a)<TAB>"), a key under each question or a key
// at the end ("Klucz: 1-B, 2-C"), teacher's notes between the questions.
#include "dialekty.h"
#include "klucze.h"

namespace quizCheck::zrodla {

const Dialekt spisany = {
    "test w innym układzie", slowaKlucza,          znaczniki, slowaWyjasnien, false,
    "tekst przed pytaniami",          "tekst za pytaniami",
};

} // namespace quizCheck::zrodla
