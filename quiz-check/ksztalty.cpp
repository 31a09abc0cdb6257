/*
 * Sorts a single line of text into a shape: blank, lone letter, labelled answer, decoration,
 * heading, comment or ordinary text. ksztaltLinii trims the line with bezOdstepow, then runs its
 * tests in a fixed order and returns at the first that fits, so the later helpers can count on
 * non-empty text. trescOdpowiedzi reads labels with the same etykieta, and literaZOpisem peels
 * descriptive words off a line and hands the rest back to ksztaltLinii. Nothing is remembered
 * between calls, and the views returned point into the caller's text, which must outlive them.
 */
#include "ksztalty.h"

#include "plik_pytan.h"
#include "utf8.h"

#include <algorithm>
#include <array>

namespace quizCheck {

namespace {

// Both dashes take three bytes in UTF-8; etykieta relies on this when it uses the size of one for
// either.
constexpr std::string_view myslnikSredni = "\xE2\x80\x93"; // –
constexpr std::string_view myslnikDlugi = "\xE2\x80\x94";  // —

using plikPytan::wielkaLitera;

bool literaLacinska(char znak) {
    const char litera = wielkaLitera(znak);
    return litera >= 'A' && litera <= 'Z';
}

bool literaOdpowiedzi(char znak) {
    const char litera = wielkaLitera(znak);
    return litera >= 'A' && litera <= 'D';
}

// The length of a blank or a character that does not show at tekst[i]; 0 for any other.
std::size_t odstepPrzed(std::string_view tekst, std::size_t i) {
    // tekst[i] is read at once, so i must be inside the text.
    if (plikPytan::jestBialy(tekst[i])) {
        return 1;
    }
    const std::size_t dlugosc = utf8::dlugosc(tekst, i);
    // A character of one byte is settled by the blank test above, so only longer ones are decoded.
    return dlugosc > 1 && utf8::niewidoczny(utf8::kod(tekst, i, dlugosc)) ? dlugosc : 0;
}

// The same for the character that ends at tekst[koniec - 1].
std::size_t odstepZa(std::string_view tekst, std::size_t koniec) {
    // koniec must be at least 1; the loop in bezOdstepow sees to that.
    if (plikPytan::jestBialy(tekst[koniec - 1])) {
        return 1;
    }
    // The length of a UTF-8 character is read from its start, which is unknown when coming from
    // the end. So starts 2, 3 and 4 bytes back are tried, and the one whose character ends exactly
    // at koniec is taken.
    for (std::size_t dlugosc = 2; dlugosc <= 4 && dlugosc <= koniec; ++dlugosc) {
        const std::size_t poczatek = koniec - dlugosc;
        if (utf8::dlugosc(tekst, poczatek) == dlugosc) {
            return utf8::niewidoczny(utf8::kod(tekst, poczatek, dlugosc)) ? dlugosc : 0;
        }
    }
    return 0;
}

// The Latin letter, upper-cased, that a Cyrillic, Greek or full-width letter looks like.
char podobnaLitera(char32_t kod) {
    struct Para {
        char32_t kod;
        char litera;
    };
    // Both cases map to the capital where both are listed. E, O and P are here although no answer
    // has them, because ksztaltLinii reports a lone letter outside A–D as well.
    static constexpr std::array<Para, 16> pary = {{{0x0410, 'A'},
                                                   {0x0430, 'A'},
                                                   {0x0412, 'B'},
                                                   {0x0421, 'C'},
                                                   {0x0441, 'C'},
                                                   {0x0415, 'E'},
                                                   {0x0435, 'E'},
                                                   {0x041E, 'O'},
                                                   {0x043E, 'O'},
                                                   {0x0420, 'P'},
                                                   {0x0440, 'P'},
                                                   {0x0391, 'A'},
                                                   {0x0392, 'B'},
                                                   {0x0395, 'E'},
                                                   {0x03BF, 'O'},
                                                   {0x039F, 'O'}}};
    for (const Para &para : pary) {
        if (para.kod == kod) {
            return para.litera;
        }
    }
    // Full-width capitals run in alphabetical order, so the distance from the first gives the
    // letter: 0xFF22 - 0xFF21 = 1, which is 'B'.
    if (kod >= 0xFF21 && kod <= 0xFF3A) {
        return static_cast<char>('A' + (kod - 0xFF21));
    }
    if (kod >= 0xFF41 && kod <= 0xFF5A) {
        return static_cast<char>('A' + (kod - 0xFF41));
    }
    // 0 means that nothing similar was found; ksztaltLinii tests for it.
    return 0;
}

// compare shortens the compared part at the end of the text, so a prefix that doesn't fit is
// simply unequal. It throws when i is past the end; i equal to the size is allowed.
bool zaczynaSieOd(std::string_view tekst, std::size_t i, std::string_view przedrostek) {
    return tekst.compare(i, przedrostek.size(), przedrostek) == 0;
}

// Whether tekst starts with an answer label; `koniec` is then where the label ends.
bool etykieta(std::string_view tekst, char &litera, std::size_t &koniec) {
    std::size_t i = 0;
    char nawias = 0;
    // An opening bracket commits the label to its own closing one: "(B)" and "[B]" pass, "(B]" and
    // "(B." do not.
    if (!tekst.empty() && (tekst[0] == '(' || tekst[0] == '[')) {
        nawias = tekst[0] == '(' ? ')' : ']';
        i = 1;
    }
    if (i >= tekst.size() || !literaOdpowiedzi(tekst[i])) {
        return false;
    }
    // Set before the label is confirmed, so callers may use litera and koniec only after a true
    // result.
    litera = wielkaLitera(tekst[i]);
    ++i;
    if (nawias != 0) {
        if (i >= tekst.size() || tekst[i] != nawias) {
            return false;
        }
        koniec = i + 1;
        return true;
    }
    // No blank is asked for after these marks, so "A.Kraków" is labelled too.
    if (i < tekst.size() && (tekst[i] == ')' || tekst[i] == '.' || tekst[i] == ':')) {
        koniec = i + 1;
        return true;
    }
    // "A - Kraków", "A – Kraków": a dash after a blank, and a blank (or nothing) after it.
    std::size_t j = i;
    while (j < tekst.size() && (tekst[j] == ' ' || tekst[j] == '\t')) {
        ++j;
    }
    // Without a blank before the dash this is a hyphenated word such as "C-dur", not a label.
    if (j == i) {
        return false;
    }
    std::size_t myslnik = 0;
    if (zaczynaSieOd(tekst, j, "-")) {
        myslnik = 1;
    } else if (zaczynaSieOd(tekst, j, myslnikSredni) || zaczynaSieOd(tekst, j, myslnikDlugi)) {
        myslnik = myslnikSredni.size();
    }
    if (myslnik == 0) {
        return false;
    }
    j += myslnik;
    // A dash joined to what follows belongs to the text: "A -5" has no label.
    if (j < tekst.size() && tekst[j] != ' ' && tekst[j] != '\t') {
        return false;
    }
    koniec = j;
    return true;
}

// What stands between the decorations around a single letter: "(B)" and " B. " give "B", and
// so do markdown's "**B**", "`B`" and a chat's "✅ B".
std::string_view rdzen(std::string_view tekst, bool &obcieta) {
    constexpr std::string_view przed = "([\"'*_`";
    constexpr std::string_view za = ")].:,;-\"'*_`";
    const std::string_view cudzyslowy[] = {
        "\xE2\x80\x9E", "\xE2\x80\x9D", myslnikSredni,  myslnikDlugi,   // „ ” – —
        "\xE2\x9C\x85", "\xE2\x9C\x93", "\xE2\x9C\x94", "\xE2\x98\x91", // ✅ ✓ ✔ ☑
        "\xEF\xB8\x8F"};                                                // an emoji's variation
    // Each pass trims blanks or takes decorations off the ends, and the loop stops after a pass
    // that removes nothing. "**B**" loses its two front stars, then the two at the back. Text made
    // only of decorations comes back empty.
    obcieta = false;
    bool dalej = true;
    while (dalej && !tekst.empty()) {
        dalej = false;
        const std::string_view bez = bezOdstepow(tekst);
        // Also protects front() and back() below: if only blanks were left, the sizes differ and
        // the loop ends on the empty text.
        if (bez.size() != tekst.size()) {
            tekst = bez;
            obcieta = true;
            dalej = true;
            continue;
        }
        if (przed.find(tekst.front()) != std::string_view::npos) {
            tekst.remove_prefix(1);
            dalej = true;
        } else if (za.find(tekst.back()) != std::string_view::npos) {
            tekst.remove_suffix(1);
            dalej = true;
        } else {
            // These take several bytes each, so the single-byte searches above can't find them.
            // The variation mark comes last, so that in "✔️ B" it is reached in the same pass,
            // once the tick before it is gone. The size checks matter as the text shrinks within
            // this loop.
            for (const std::string_view c : cudzyslowy) {
                if (tekst.size() >= c.size() && tekst.substr(0, c.size()) == c) {
                    tekst.remove_prefix(c.size());
                    dalej = true;
                } else if (tekst.size() >= c.size() && tekst.substr(tekst.size() - c.size()) == c) {
                    tekst.remove_suffix(c.size());
                    dalej = true;
                }
            }
        }
        obcieta = obcieta || dalej;
    }
    return tekst;
}

bool ozdobna(std::string_view tekst) {
    constexpr std::string_view znaki = "-*=_~#.+ \t";
    const std::string_view wieloBajtowe[] = {myslnikSredni, myslnikDlugi, "\xE2\x80\xA2",
                                             "\xC2\xB7"}; // – — • ·
    // Each character must be a decoration, and a multi-byte one is stepped over whole. Empty text
    // would pass, but ksztaltLinii has returned for it earlier.
    for (std::size_t i = 0; i < tekst.size();) {
        if (znaki.find(tekst[i]) != std::string_view::npos) {
            ++i;
            continue;
        }
        const auto znak =
            std::find_if(std::begin(wieloBajtowe), std::end(wieloBajtowe),
                         [&](std::string_view z) { return zaczynaSieOd(tekst, i, z); });
        if (znak == std::end(wieloBajtowe)) {
            return false;
        }
        i += znak->size();
    }
    return true;
}

bool cyfra(char znak) {
    return znak >= '0' && znak <= '9';
}

bool zaczynaSieOdBezWielkosci(std::string_view tekst, std::size_t i, std::string_view slowo) {
    // i must not exceed the text's size, or this unsigned subtraction wraps round and the loop
    // reads past the end.
    if (tekst.size() - i < slowo.size()) {
        return false;
    }
    for (std::size_t k = 0; k < slowo.size(); ++k) {
        if (wielkaLitera(tekst[i + k]) != wielkaLitera(slowo[k])) {
            return false;
        }
    }
    return true;
}

// What a test platform or a worksheet writes after a question's number, from `i`: "z 10",
// "/10", then points, "(1 pkt)", "[2 pkt.]", "– 3 punkty", "(1 p.)"; `i` where there is none.
std::size_t zaPunktami(std::string_view tekst, std::size_t i) {
    const auto odstepy = [&tekst](std::size_t j) {
        while (j < tekst.size() && (tekst[j] == ' ' || tekst[j] == '\t')) {
            ++j;
        }
        return j;
    };
    const auto liczba = [&tekst](std::size_t j) {
        const std::size_t od = j;
        // A comma counts only after a digit, so "1,5" is one number and ",5" is none.
        while (j < tekst.size() && (cyfra(tekst[j]) || (j > od && tekst[j] == ','))) {
            ++j;
        }
        return j > od ? j : std::string_view::npos;
    };
    std::size_t j = i;
    // "z 10", "/10": of how many.
    if (zaczynaSieOdBezWielkosci(tekst, j, "z ") || zaczynaSieOdBezWielkosci(tekst, j, "/")) {
        const std::size_t k = liczba(odstepy(j + (tekst[j] == '/' ? 1 : 2)));
        if (k == std::string_view::npos) {
            return i;
        }
        j = odstepy(k);
        // Moving i keeps the count even if no points follow: for "z 10" every later return gives
        // the place after "10", not the start.
        i = j;
    }
    // The points, in brackets or after a dash.
    for (const std::string_view przed : {"(", "[", "- ", "– "}) {
        if (zaczynaSieOdBezWielkosci(tekst, j, przed)) {
            j += przed.size();
            break;
        }
    }
    const std::size_t k = liczba(odstepy(j));
    if (k == std::string_view::npos) {
        return i;
    }
    j = odstepy(k);
    // A longer unit stands before any that it begins with. With "p" first, "pkt" would match by
    // its first letter and leave "kt" behind, and naglowek would then reject the line.
    static constexpr std::array<std::string_view, 8> jednostki = {
        "punktów", "punkty", "punkt", "pkt.", "pkt", "p.", "pts", "p"};
    for (const std::string_view jednostka : jednostki) {
        if (zaczynaSieOdBezWielkosci(tekst, j, jednostka)) {
            j += jednostka.size();
            return j < tekst.size() && (tekst[j] == ')' || tekst[j] == ']') ? j + 1 : j;
        }
    }
    // A number with no unit is not points, so it is left unread.
    return i;
}

// Whether the text ends in a word no sentence ends in (a preposition, a conjunction, "jest"):
// the rest of it is on the next line, as a mail program wraps a long line.
bool urwana(std::string_view tekst) {
    static constexpr std::array<std::string_view, 33> slowa = {
        "w",   "we",   "z",   "ze",  "na",  "do",    "od",     "o",   "po",    "za",    "przez",
        "dla", "przy", "u",   "nad", "pod", "przed", "między", "bez", "i",     "a",     "oraz",
        "lub", "albo", "czy", "że",  "ale", "jest",  "są",     "się", "który", "która", "które"};
    const std::size_t spacja = tekst.find_last_of(" \t");
    if (spacja == std::string_view::npos) {
        return false; // one word: a wrapped line or not, its end tells nothing
    }
    const std::string_view ostatnie = tekst.substr(spacja + 1);
    return std::any_of(slowa.begin(), slowa.end(), [ostatnie](std::string_view slowo) {
        // The sizes are compared first because the other test checks only a beginning; without it
        // "za" would match the word "zamek".
        return ostatnie.size() == slowo.size() && zaczynaSieOdBezWielkosci(ostatnie, 0, slowo);
    });
}

// "Pytanie 1:", "pyt. 2", "Zadanie nr 3.", "Q4", and a bare number with a mark: "1.", "2)";
// after a word, the platform's count and points too: "Pytanie 1 (1 pkt)", "Pytanie 4 z 10".
bool naglowek(std::string_view tekst) {
    // "pytanie" must come before "pyt", and "question" before "q": the first match wins, and "pyt"
    // would leave "anie" where the number is expected.
    static constexpr std::array<std::string_view, 7> slowa = {
        "pytanie", "pyt.", "pyt", "zadanie", "zad.", "question", "q"};
    std::size_t i = 0;
    for (const std::string_view slowo : slowa) {
        if (zaczynaSieOdBezWielkosci(tekst, 0, slowo)) {
            i = slowo.size();
            break;
        }
    }
    const bool zeSlowem = i > 0;
    const auto pominOdstepy = [&] {
        while (i < tekst.size() && (tekst[i] == ' ' || tekst[i] == '\t')) {
            ++i;
        }
    };
    pominOdstepy();
    if (zeSlowem && zaczynaSieOdBezWielkosci(tekst, i, "nr")) {
        i += 2;
        i += i < tekst.size() && tekst[i] == '.' ? 1U : 0U;
        pominOdstepy();
    }
    const std::size_t cyfry = i;
    while (i < tekst.size() && cyfra(tekst[i])) {
        ++i;
    }
    if (i == cyfry) {
        return false;
    }
    // Remembered so that a bare number can be told from one with a mark: "12" is no heading, as it
    // may be an answer, while "12." is.
    const std::size_t poCyfrach = i;
    const auto pominZnaki = [&](std::string_view znaki) {
        while (i < tekst.size() && znaki.find(tekst[i]) != std::string_view::npos) {
            ++i;
        }
    };
    pominZnaki(".:) \t");
    // Points are read only after a word, so "1. (2 pkt)" is not a heading. In "Pytanie 4 z 10" the
    // blank after 4 is skipped above, and zaPunktami then takes "z 10" to the end.
    if (zeSlowem && i < tekst.size()) {
        i = zaPunktami(tekst, i);
        pominZnaki(".:) \t");
    }
    // The heading must fill the line: "1. Kto napisał Lalkę?" has text left over and stays
    // ordinary text.
    return i == tekst.size() && (zeSlowem || i > poCyfrach);
}

bool komentarz(std::string_view tekst) {
    // front() needs non-empty text, which ksztaltLinii ensures.
    return tekst.front() == '#' || zaczynaSieOd(tekst, 0, "//");
}

bool zMalejLitery(std::string_view tekst) {
    if (tekst.front() >= 'a' && tekst.front() <= 'z') {
        return true;
    }
    // ą ć ę ł ń ó ś ź ż
    static constexpr std::array<std::string_view, 9> polskie = {"\xC4\x85", "\xC4\x87", "\xC4\x99",
                                                                "\xC5\x82", "\xC5\x84", "\xC3\xB3",
                                                                "\xC5\x9B", "\xC5\xBA", "\xC5\xBC"};
    return std::any_of(polskie.begin(), polskie.end(),
                       [&](std::string_view litera) { return zaczynaSieOd(tekst, 0, litera); });
}

} // namespace

// Takes one whole character, not a line. The set is the same as in ozdobna and the two must be
// changed together; unlike there, empty input gives false.
bool znakOzdobny(std::string_view znak) {
    constexpr std::string_view znaki = "-*=_~#.+ \t";
    return (znak.size() == 1 && znaki.find(znak[0]) != std::string_view::npos) ||
           znak == myslnikSredni || znak == myslnikDlugi || znak == "\xE2\x80\xA2" ||
           znak == "\xC2\xB7";
}

// Trims blanks and characters that don't show from both ends and leaves those inside alone. If
// nothing else is there, the first loop reaches the end, the second doesn't run and the result is
// empty.
std::string_view bezOdstepow(std::string_view linia) {
    std::size_t poczatek = 0;
    std::size_t koniec = linia.size();
    while (poczatek < koniec) {
        const std::size_t dlugosc = odstepPrzed(linia, poczatek);
        if (dlugosc == 0) {
            break;
        }
        poczatek += dlugosc;
    }
    while (koniec > poczatek) {
        const std::size_t dlugosc = odstepZa(linia, koniec);
        if (dlugosc == 0) {
            break;
        }
        koniec -= dlugosc;
    }
    return linia.substr(poczatek, koniec - poczatek);
}

bool pustaLinia(std::string_view linia) {
    return bezOdstepow(linia).empty();
}

// "B) Kraków" gives "Kraków", and a line without a label comes back trimmed but whole. A label
// alone, "B)", gives empty text.
std::string_view trescOdpowiedzi(std::string_view linia) {
    const std::string_view tekst = bezOdstepow(linia);
    char litera = 0;
    std::size_t koniec = 0;
    return etykieta(tekst, litera, koniec) ? bezOdstepow(tekst.substr(koniec)) : tekst;
}

Ksztalt ksztaltLinii(std::string_view linia) {
    Ksztalt ksztalt;
    const std::string_view tekst = bezOdstepow(linia);
    if (tekst.empty()) {
        ksztalt.rodzaj = RodzajLinii::Pusta;
        return ksztalt;
    }
    // Set before the shape is chosen, so these two describe every non-empty line, not just
    // ordinary text.
    ksztalt.zakonczona = std::string_view(".?!:").find(tekst.back()) != std::string_view::npos;
    ksztalt.pytajaca = tekst.back() == '?' || tekst.back() == ':';

    bool obcieta = false;
    const std::string_view srodek = rdzen(tekst, obcieta);
    // Tested before the label, so "B." and "(B)" are lone letters and not answers with no text.
    if (srodek.size() == 1 && literaLacinska(srodek[0])) {
        ksztalt.rodzaj = RodzajLinii::Litera;
        ksztalt.litera = wielkaLitera(srodek[0]);
        // True for a bare "B", false for "(B)" or "B.", where rdzen took something off.
        ksztalt.samaLitera = srodek.size() == tekst.size();
        return ksztalt;
    }
    // Holds when one multi-byte character is all that is left, such as a Cyrillic В, which is
    // reported as 'B' and marked podobna.
    if (!srodek.empty() && utf8::dlugosc(srodek, 0) == srodek.size() && srodek.size() > 1) {
        const char litera = podobnaLitera(utf8::kod(srodek, 0, srodek.size()));
        if (litera != 0) {
            ksztalt.rodzaj = RodzajLinii::Litera;
            ksztalt.litera = litera;
            ksztalt.podobna = true;
            return ksztalt;
        }
    }

    char litera = 0;
    std::size_t koniec = 0;
    // The order matters: koniec is set by etykieta before substr uses it.
    if (etykieta(tekst, litera, koniec) && !bezOdstepow(tekst.substr(koniec)).empty()) {
        ksztalt.rodzaj = RodzajLinii::Etykieta;
        ksztalt.litera = litera;
        return ksztalt;
    }
    // Comes before the comment test, so a rule such as "####" is decoration although it starts
    // with '#'.
    if (ozdobna(tekst)) {
        ksztalt.rodzaj = RodzajLinii::Ozdobna;
        return ksztalt;
    }
    if (naglowek(tekst)) {
        ksztalt.rodzaj = RodzajLinii::Naglowek;
        return ksztalt;
    }
    if (komentarz(tekst)) {
        ksztalt.rodzaj = RodzajLinii::Komentarz;
        return ksztalt;
    }
    // Only ordinary text gets this far; the flags below are not set for the other shapes.
    ksztalt.zMalej = zMalejLitery(tekst);
    // Measured in bytes, not letters: "Rzym" has 4, "Łódź" has 7.
    ksztalt.krotka = tekst.size() <= 5;
    // Two spaces at most, so up to three words with single spaces between them.
    ksztalt.kilkaSlow = std::count(tekst.begin(), tekst.end(), ' ') <= 2;
    ksztalt.urwana = !ksztalt.zakonczona && urwana(tekst);
    return ksztalt;
}

// "Odp: B", "Odpowiedź - b", "Poprawna: (C)", "**Odpowiedź prawidłowa: B**": words that say
// what the letter is, then it.
char literaZOpisem(std::string_view tekst, int slow) {
    static constexpr std::array<std::string_view, 9> slowa = {
        "odpowiedź",  "odpowiedz",  "odp.",   "odp",    "poprawna",
        "prawidłowa", "prawidlowa", "answer", "correct"};
    while (!tekst.empty() &&
           std::string_view("*_`").find(tekst.front()) != std::string_view::npos) {
        tekst.remove_prefix(1);
    }
    for (const std::string_view slowo : slowa) {
        // Something must follow the word, so "Odp" alone gives no letter. This also keeps the
        // comparison below inside the text.
        if (tekst.size() <= slowo.size()) {
            continue;
        }
        bool pasuje = true;
        for (std::size_t i = 0; i < slowo.size() && pasuje; ++i) {
            pasuje = plikPytan::wielkaLitera(tekst[i]) == plikPytan::wielkaLitera(slowo[i]);
        }
        if (!pasuje) {
            continue;
        }
        std::string_view reszta = tekst.substr(slowo.size());
        while (!reszta.empty() &&
               std::string_view(" \t:.-=").find(reszta.front()) != std::string_view::npos) {
            reszta.remove_prefix(1);
        }
        // Going through ksztaltLinii lets the letter carry its own decorations, as in "(C)" or
        // "B**". In "**Odpowiedź prawidłowa: B**" the rest after the first word is no letter, so
        // the function calls itself once with "prawidłowa: B**" and finds B there. slow counts
        // these calls: one that starts at 0 goes no deeper than a second word.
        const Ksztalt k = ksztaltLinii(reszta);
        if (k.literaOdpowiedzi()) {
            return k.litera;
        }
        // A second word of the same kind: "Odpowiedź prawidłowa: B".
        if (const char litera = slow < 1 ? literaZOpisem(reszta, slow + 1) : '\0'; litera != 0) {
            return litera;
        }
    }
    return 0;
}

} // namespace quizCheck
