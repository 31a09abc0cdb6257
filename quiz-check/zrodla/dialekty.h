// The sources of tests the reader knows, each a table of its own marks in a file of its own.
// A new source is one file and one row of `dialekty`.
#ifndef ZRODLA_DIALEKTY_H
#define ZRODLA_DIALEKTY_H

#include "../czytnik.h"

#include <array>

namespace quizCheck::zrodla {

extern const Dialekt czat;
extern const Dialekt przegladMoodle;
extern const Dialekt spisany;

// In the order they are tried: a source that shows itself by marks of its own first.
inline const std::array<const Dialekt *, 3> dialekty = {&czat, &przegladMoodle, &spisany};

} // namespace quizCheck::zrodla

#endif
