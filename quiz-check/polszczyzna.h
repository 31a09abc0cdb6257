// The Polish that quiz-check's messages are written with: numbers and the forms of nouns after
// them, ranges, lists, and text quoted as a teacher sees it in Notepad.
#ifndef POLSZCZYZNA_H
#define POLSZCZYZNA_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quizCheck {

// The form of a noun after a number: 1 takes the first, 2–4 (but not 12–14), 22–24 and so on
// the second, everything else the third: forma(5, "linia", "linie", "linii").
const char *forma(long long ile, const char *jeden, const char *kilka, const char *wiele);

std::string liczba(long long ile);

// "8", "8–11"
std::string zakres(long long od, long long doLinii);

// "a", "a i b", "a, b i c"
std::string wyliczenie(const std::vector<std::string> &czesci);

// "pytanie 3", "pytania 3–5", "pytania 2, 4 i 5"
std::string pytania(const std::vector<int> &numery);

// The forms of "linia" after a number, as in "o jedną linię", "o 2 linie", "o 5 linii".
std::string linie(long long ile);

// Text as it may stand inside a one-line message, in Polish quotes, as Notepad shows it: a
// space that does not look like one (a no-break space) as a space, a character that takes no
// place on screen left out, a control character as the quiz shows it ("^G"), bytes that are not
// UTF-8 as "�"; text longer than `najwiecejZnakow` characters cut short (where a character
// begins) with "…". Text with quotation marks of its own in «» instead.
std::string cytat(std::string_view tekst, std::size_t najwiecejZnakow = 40);

// The characters of a text, as a reader counts them (a character of UTF-8 is one, however
// many bytes it takes; a byte that is not UTF-8 is one too).
std::size_t znaki(std::string_view tekst);

// The characters of the text that do not show, in words, and where they stand about what does
// show: "przed literą stoi twarda spacja", "za literą stoi niewidoczny znak"; empty when it has
// none. `co` names what shows: "literą", "tekstem". With `bylo`, of a text that was: "za literą
// stała twarda spacja".
std::string niewidoczne(std::string_view tekst, const std::string &co, bool bylo = false);

// The first character of the text that does not show, as what the text is written with: "z
// twardą spacją", "z niewidocznym znakiem"; empty when it has none.
std::string zNiewidocznym(std::string_view tekst);

// The text in small letters: those of ASCII and the nine capitals of Polish ("ODPOWIEDŹ" gives
// "odpowiedź"); every other byte as it is, so that the text keeps its length.
std::string maleLitery(std::string_view tekst);

// Text from outside (a file name, an argument) as it may stand in a message: a control
// character in it shown as a placeholder, never given to the terminal (a line feed in a file
// name would make a second message line of its own).
std::string bezpiecznie(std::string_view tekst);

} // namespace quizCheck

#endif
