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

// A kind of lines left out, where there are any.
void dodaj(std::vector<Pominiete> &pominiete, std::string co, std::vector<long long> linie);

// The kinds in the order of their first lines, as a reader meets them.
void poKolei(std::vector<Pominiete> &pominiete);

// The words of lines left out, without a verb: "wstęp czatu: linie 1–2"; of several kinds,
// "wstęp czatu: linie 1–2; wyjaśnienia: linie 9, 17"; empty where none were.
std::string opisPominietych(const Pominiete &pominiete);
std::string opisPominietych(const std::vector<Pominiete> &pominiete);

} // namespace quizCheck

#endif
