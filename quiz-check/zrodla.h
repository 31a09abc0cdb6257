// Where a file came from, when it is not yet in the quiz's format at all: rows of a spreadsheet
// (copied with tabs between the columns, or saved as CSV), Moodle's Aiken and GIFT, lines ended
// by a carriage return alone (an old Mac, Excel for Mac), every line quoted with ">" (e-mail).
// Each is told apart by its lines, and turned into the quiz's blocks of seven lines only where
// its structure says which text is the question, which are the four answers and which letter
// is right: nothing is guessed, and every piece of the author's text is kept, in its order.
#ifndef ZRODLA_H
#define ZRODLA_H

#include "pominiete.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quizCheck {

struct WidokPliku;

enum class Format {
    KonceCr,   // lines ended by CR alone: the quiz sees one line
    Cytat,     // every line begins with ">", as quoted in an e-mail
    Tabulator, // spreadsheet rows, columns between tabs
    Srednik,   // a spreadsheet saved as CSV, columns between semicolons (Excel in Polish)
    Przecinek, // the same with commas
    Kreski,    // a markdown table, as a chat assistant writes one: "| Pytanie | A | … |"
    Aiken,     // Moodle's Aiken format: a question, "A. …" to "D. …", "ANSWER: B"
    Gift,      // Moodle's GIFT: "::tytuł:: Pytanie { =dobra ~zła ~zła ~zła }"
    MoodleXml, // Moodle's XML export: <question type="multichoice"> with its <answer>s
    Test,      // a test in another layout, as the reader of tests reads it (czytnik.h)
};

// A file, or the run of its lines, in another format than the quiz's.
struct Rozpoznany {
    Format format = Format::KonceCr;
    long long od = 1; // the lines it takes
    long long doLinii = 1;
    int pytan = 0;          // the questions it holds, as far as they could be read
    long long zlaLinia = 0; // where a question cannot be turned into a block (0: none)
    std::string brak;       // and what is wrong there, in Polish: "3 odpowiedzi zamiast 4"
    // The other questions that cannot be converted, after the first: their lines, and why.
    std::vector<std::pair<long long, std::string>> dalszeBledy{};
    // Format::Test: the source in words ("odpowiedź czatu"), and what a conversion leaves out
    // ("wstęp czatu: linie 1–2").
    std::string zrodlo{};
    std::vector<Pominiete> pominiete{};
};

// The format of the file whose view is `widok`; nothing where it is (or looks like) the quiz's
// own.
std::optional<Rozpoznany> rozpoznajFormat(const WidokPliku &widok);

// The text in `format` as the quiz's blocks: for each question its line, the four answers
// (labelled "A) " to "D) " where the source gives them without labels), the letter and an
// empty line; what stands outside the questions (a header row, empty lines) left out; nothing
// where any question of it cannot be read so.
std::optional<std::string> jakoBloki(std::string_view tekst, Format format);

} // namespace quizCheck

#endif
