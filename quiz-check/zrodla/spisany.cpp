// A test typed, or copied from Word or a PDF: numbered questions, answers "a) …" (Word's
// automatic numbering writes "1.<TAB>" and "<TAB>a)<TAB>"; a PDF may set the four answers on
// one line), a key under each question or a key at the end ("Klucz: 1-B, 2-C"), a title and
// teacher's notes around the questions.
#include "dialekty.h"
#include "klucze.h"

namespace quizCheck::zrodla {

const Dialekt spisany = {
    "test w innym układzie",
    slowaKlucza,
    znaczniki,
    slowaWyjasnien,
    {}, // any test it can read
    {},
    {},
    "tekst przed pytaniami",
    "tekst za pytaniami",
};

} // namespace quizCheck::zrodla
