/*
 * Builds the Polish wording of messages: numbers with the right form of the noun, ranges and
 * lists, quotations, and names for characters that do not show. The number helpers build on one
 * another, so that pytania chooses between zakres and wyliczenie, and linie leans on forma. The
 * functions that look into text walk it mostly by utf8::dlugosc, treating 0 as a byte that starts
 * no proper character and stepping over it alone, so the walk always moves on. Nothing is kept
 * between calls, so their order does not matter.
 */
#include "polszczyzna.h"

#include "plik_pytan.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace quizCheck {

namespace {

// Spaces that look like spaces but are other characters than the space bar gives.
bool innaSpacja(char32_t kod) {
    return kod == 0xA0 || (kod >= 0x2000 && kod <= 0x200A) || kod == 0x202F || kod == 0x205F ||
           kod == 0x3000;
}

// These three also pass innaSpacja (0x2007 lies within 0x2000–0x200A), so whoever tells the two
// kinds apart must ask here first.
bool twardaSpacja(char32_t kod) {
    return kod == 0xA0 || kod == 0x202F || kod == 0x2007;
}

// The name of a character that does not show.
const char *nazwaNiewidocznego(char32_t kod) {
    if (twardaSpacja(kod)) {
        return "twarda spacja";
    }
    if (innaSpacja(kod)) {
        return "nietypowa spacja";
    }
    return "niewidoczny znak";
}

} // namespace

// The singular is for exactly 1, so 21 takes wiele. Endings 2 to 4 take kilka unless the tens
// digit is 1: 22 and 104 give kilka, while 12 and 112 give wiele (112 % 100 / 10 is 1).
const char *forma(long long ile, const char *jeden, const char *kilka, const char *wiele) {
    if (ile == 1) {
        return jeden;
    }
    const long long jednosci = ile % 10;
    const long long dziesiatki = ile % 100 / 10;
    return jednosci >= 2 && jednosci <= 4 && dziesiatki != 1 ? kilka : wiele;
}

std::string liczba(long long ile) {
    return std::to_string(ile);
}

std::string zakres(long long od, long long doLinii) {
    return od == doLinii ? liczba(od) : liczba(od) + "–" + liczba(doLinii);
}

// The last item is joined with " i " and the others with commas: "1, 2 i 5". An empty list gives
// an empty text.
std::string wyliczenie(const std::vector<std::string> &czesci) {
    std::string tekst;
    for (std::size_t i = 0; i < czesci.size(); ++i) {
        if (i > 0) {
            tekst += i + 1 == czesci.size() ? " i " : ", ";
        }
        tekst += czesci[i];
    }
    return tekst;
}

// numery must not be empty, and must be ascending without repeats, since the test for a range
// compares only the ends with the count. {3, 4, 5} gives 5 - 3 + 1 = 3, so "pytania 3–5"; {1, 2,
// 5} gives 5 against 3, so "pytania 1, 2 i 5".
std::string pytania(const std::vector<int> &numery) {
    if (numery.size() == 1) {
        return "pytanie " + liczba(numery[0]);
    }
    const bool ciagle = numery.back() - numery.front() + 1 == static_cast<int>(numery.size());
    if (ciagle) {
        return "pytania " + zakres(numery.front(), numery.back());
    }
    std::vector<std::string> czesci;
    czesci.reserve(numery.size());
    for (const int n : numery) {
        czesci.push_back(liczba(n));
    }
    return "pytania " + wyliczenie(czesci);
}

std::string linie(long long ile) {
    if (ile == 1) {
        return "jedną linię";
    }
    return liczba(ile) + forma(ile, " linię", " linie", " linii");
}

// Counts characters, not bytes, with a broken byte as one. Unlike in cytat, those that take no
// place count too.
std::size_t znaki(std::string_view tekst) {
    std::size_t ile = 0;
    for (std::size_t i = 0; i < tekst.size(); ++ile) {
        const std::size_t dlugosc = utf8::dlugosc(tekst, i);
        i += dlugosc == 0 ? 1 : dlugosc;
    }
    return ile;
}

namespace {

// Whether text holds only characters that take no place (nothing is cut off where it ends so).
bool tylkoNiewidoczne(std::string_view tekst) {
    for (std::size_t i = 0; i < tekst.size();) {
        const std::size_t dlugosc = utf8::dlugosc(tekst, i);
        // ASCII, even a plain space, and broken bytes count as something that shows.
        if (dlugosc <= 1 || !utf8::niewidoczny(utf8::kod(tekst, i, dlugosc))) {
            return false;
        }
        i += dlugosc;
    }
    return true;
}

} // namespace

// The limit counts characters of the source that take a place; the quotation marks and "…" come on
// top of it. A control character counts once though it is written as two.
std::string cytat(std::string_view tekst, std::size_t najwiecejZnakow) {
    // Text that holds quotation marks of its own is quoted with the other Polish ones, so
    // that its end shows: «„B”», not „„B””.
    const bool wCudzyslowie =
        tekst.find("„") != std::string_view::npos || tekst.find("”") != std::string_view::npos;
    std::string wynik = wCudzyslowie ? "«" : "„";
    std::size_t znaki = 0;
    for (std::size_t i = 0; i < tekst.size(); ++znaki) {
        if (znaki == najwiecejZnakow && !tylkoNiewidoczne(tekst.substr(i))) {
            // Cut after a word: "Która…", not "Która …".
            while (wynik.size() > 3 && wynik.back() == ' ') {
                wynik.pop_back();
            }
            wynik += "…";
            break;
        }
        const auto bajt = static_cast<unsigned char>(tekst[i]);
        const std::size_t dlugosc = utf8::dlugosc(tekst, i);
        if (bajt == '\t') {
            wynik += ' ';
        } else if (bajt < 0x20 || bajt == 0x7F) {
            wynik += '^';
            // Caret notation: 0x1B + 0x40 is 0x5B, so Escape shows as "^[", and 0x7F shows as
            // "^?".
            wynik += static_cast<char>(bajt == 0x7F ? '?' : bajt + 0x40);
        } else if (dlugosc == 0) {
            wynik += "\xEF\xBF\xBD"; // U+FFFD, as the quiz shows such a byte
        } else {
            const char32_t kod = utf8::kod(tekst, i, dlugosc);
            // Asked before niewidoczny, so that an unusual space still parts two words instead of
            // vanishing.
            if (dlugosc > 1 && innaSpacja(kod)) {
                wynik += ' ';
            } else if (dlugosc > 1 && utf8::niewidoczny(kod)) {
                // Undoes the ++znaki that the continue below leads to. At 0 the unsigned counter
                // wraps round and the loop brings it back to 0.
                --znaki; // takes no place
            } else if (dlugosc > 1 && kod < 0xA0) {
                // U+0080 to U+009F are control characters too, on which a terminal might act.
                wynik += "\xEF\xBF\xBD";
            } else {
                wynik.append(tekst, i, dlugosc);
            }
            i += dlugosc;
            continue;
        }
        ++i;
    }
    return wynik + (wCudzyslowie ? "»" : "”");
}

// Plain white space changes nothing here, and a broken byte counts as showing. If nothing shows at
// all, whatever was found is reported as standing before. co must be in the instrumental case, as
// both "przed" and "za" need it.
std::string niewidoczne(std::string_view tekst, const std::string &co, bool bylo) {
    const char *const stoi = bylo ? " stała " : " stoi ";
    const char *przed = nullptr; // the first that does not show, before all that does
    const char *za = nullptr;    // the first after all that does
    bool widac = false;
    for (std::size_t i = 0; i < tekst.size();) {
        const std::size_t dlugosc = utf8::dlugosc(tekst, i);
        const char32_t kod = dlugosc > 1 ? utf8::kod(tekst, i, dlugosc) : 0;
        if (dlugosc > 1 && utf8::niewidoczny(kod)) {
            const char *&gdzie = widac ? za : przed;
            // Keeps the first name found on each side; later ones are not reported.
            gdzie = gdzie == nullptr ? nazwaNiewidocznego(kod) : gdzie;
        } else if (dlugosc != 1 || !plikPytan::jestBialy(tekst[i])) {
            za = nullptr; // one inside the text is not around it
            widac = true;
        }
        i += dlugosc == 0 ? 1 : dlugosc;
    }
    // The verb agrees with the name: "stała twarda spacja", "stał niewidoczny znak".
    const auto czasownik = [&](const char *nazwa) {
        // Only the past tense depends on gender; "stoi" fits both.
        return bylo && std::string_view(nazwa).find("znak") != std::string_view::npos
                   ? std::string(" stał ")
                   : std::string(stoi);
    };
    if (przed != nullptr && za != nullptr) {
        return "przed " + co + czasownik(przed) + przed + ", a za " + co + " " + za;
    }
    if (przed != nullptr) {
        return "przed " + co + czasownik(przed) + przed;
    }
    if (za != nullptr) {
        return "za " + co + czasownik(za) + za;
    }
    return {};
}

// The first such character decides the phrase, given in the instrumental; text without one gives
// an empty string.
std::string zNiewidocznym(std::string_view tekst) {
    for (std::size_t i = 0; i < tekst.size();) {
        const std::size_t dlugosc = utf8::dlugosc(tekst, i);
        if (dlugosc > 1) {
            const char32_t kod = utf8::kod(tekst, i, dlugosc);
            if (utf8::niewidoczny(kod)) {
                return twardaSpacja(kod) ? "z twardą spacją"
                       : innaSpacja(kod) ? "z nietypową spacją"
                                         : "z niewidocznym znakiem";
            }
        }
        i += dlugosc == 0 ? 1 : dlugosc;
    }
    return {};
}

std::string bezpiecznie(std::string_view tekst) {
    // pokaz writes to a stream, so a stream in memory collects its output.
    std::ostringstream wynik;
    (void)plikPytan::pokaz(wynik, tekst, false);
    return wynik.str();
}

// Each pair in the table has two bytes on both sides, so these letters keep their length and later
// positions do not shift.
std::string maleLitery(std::string_view tekst) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> polskie = {{
        {"Ą", "ą"},
        {"Ć", "ć"},
        {"Ę", "ę"},
        {"Ł", "ł"},
        {"Ń", "ń"},
        {"Ó", "ó"},
        {"Ś", "ś"},
        {"Ź", "ź"},
        {"Ż", "ż"},
    }};
    std::string wynik;
    wynik.reserve(tekst.size());
    for (std::size_t i = 0; i < tekst.size();) {
        const auto bajt = static_cast<unsigned char>(tekst[i]);
        if (bajt < 0x80) {
            wynik += static_cast<char>(std::tolower(bajt)); // ASCII: no capital of Polish begins so
            ++i;
            continue;
        }
        const auto duza = std::find_if(polskie.begin(), polskie.end(), [&](const auto &p) {
            return tekst.compare(i, p.first.size(), p.first) == 0;
        });
        if (duza != polskie.end()) {
            wynik += duza->second;
            i += duza->first.size();
        } else {
            // A byte of some other character, copied on its own. In the "C" locale tolower leaves
            // it as it is, so "É" stays a capital.
            wynik += static_cast<char>(std::tolower(static_cast<unsigned char>(tekst[i])));
            ++i;
        }
    }
    return wynik;
}

} // namespace quizCheck
