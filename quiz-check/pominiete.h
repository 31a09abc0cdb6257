// Lines a conversion of another format leaves out, and what they are: "wstęp czatu",
// "wyjaśnienia". Nothing goes without a word: each kind is told with its lines.
#ifndef POMINIETE_H
#define POMINIETE_H

#include <string>
#include <vector>

namespace quizCheck {

struct Pominiete {
    std::string co;
    std::vector<long long> linie;
};

bool operator==(const Pominiete &a, const Pominiete &b);

} // namespace quizCheck

#endif
