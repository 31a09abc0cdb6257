// Moodle's XML export of a question bank ("Moodle XML format"): each <question type="…"> with
// its name, its text and its answers, each answer's share of the points in `fraction`. Read as
// text, never as a document of its own: no DTD, no entity but XML's five and numbered
// characters, nothing fetched.
#ifndef ZRODLA_MOODLE_XML_H
#define ZRODLA_MOODLE_XML_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quizCheck::zrodla {

struct PytanieMoodle {
    long long linia = 0; // of its <question>
    std::string nazwa;
    std::string tresc;
    std::vector<std::string> odpowiedzi;
    std::vector<bool> pelne; // each answer worth all the points (fraction="100")
};

struct EksportMoodle {
    std::vector<PytanieMoodle> pytania;                   // of one right answer, as the quiz's are
    std::vector<std::pair<long long, std::string>> bledy; // questions of other kinds, and why
    std::vector<long long> kategorie;                     // <question type="category">
    std::vector<long long> opisy;                         // <question type="description">
    std::vector<long long> zwrotne; // lines with feedback text, which the quiz has no place for
};

// Whether the lines are Moodle's XML export: "<quiz>" and a "<question type=" in them.
bool wygladaNaXmlMoodle(const std::vector<std::string_view> &linie);

EksportMoodle czytajXmlMoodle(const std::vector<std::string_view> &linie);

// HTML as Moodle stores a text of format "html": its tags left out (a space between the words
// they stood between), its entities as the characters they stand for.
std::string bezHtml(std::string_view tekst);

} // namespace quizCheck::zrodla

#endif
