/*
 * Reads a Moodle question export by searching for tags in the joined text, without building a
 * tree. The elements found are offsets and views into that one string, so it has to stay alive and
 * unchanged while they are in use. czytajXmlMoodle walks the questions from first to last, sorts
 * them by their type, and looks for inner elements only within the range of the question at hand.
 * Their texts go through tekstElementu, which undoes CDATA and entities and, for some formats,
 * hands the result to bezHtml. wygladaNaXmlMoodle is a separate test that the reader does not run
 * itself.
 */
#include "moodle_xml.h"

#include "../../utf8.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace quizCheck::zrodla {

namespace {

// Serves both as "not found" and, given to substr as a length, as "to the end".
constexpr std::size_t brak = std::string_view::npos;

std::string_view bezBialych(std::string_view tekst) {
    const auto bialy = [](char z) { return z == ' ' || z == '\t' || z == '\r' || z == '\n'; };
    while (!tekst.empty() && bialy(tekst.front())) {
        tekst.remove_prefix(1);
    }
    while (!tekst.empty() && bialy(tekst.back())) {
        tekst.remove_suffix(1);
    }
    return tekst;
}

// The entity at tekst[i] ("&amp;", "&#243;", "&#xF3;") as the character it stands for, and its
// length; 0 for anything else, which then stays as it is.
std::size_t encja(std::string_view tekst, std::size_t i, std::string &wynik) {
    // Each name includes its semicolon, so none begins another and their order does not matter.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> nazwane = {{
        {"&amp;", "&"},
        {"&lt;", "<"},
        {"&gt;", ">"},
        {"&quot;", "\""},
        {"&apos;", "'"},
        {"&#39;", "'"},
        {"&nbsp;", " "},
    }};
    for (const auto &[nazwa, znak] : nazwane) {
        // compare shortens its range at the end of the text, so an entity cut off there is unequal
        // and nothing past the end is read.
        if (tekst.compare(i, nazwa.size(), nazwa) == 0) {
            wynik += znak;
            return nazwa.size();
        }
    }
    if (tekst.compare(i, 2, "&#") != 0) {
        return 0;
    }
    const bool szesnastkowo = i + 2 < tekst.size() && (tekst[i + 2] == 'x' || tekst[i + 2] == 'X');
    // For "&#xF3;" at i = 0 the digits start at 3 and the semicolon is at 5: 15 * 16 + 3 = 243,
    // "ó", and the length returned is 6.
    const std::size_t cyfry = i + (szesnastkowo ? 3 : 2);
    const std::size_t koniec = tekst.find(';', cyfry);
    // At most six digits: even 0xFFFFFF fits char32_t, so the sum below cannot overflow before the
    // range is checked.
    if (koniec == brak || koniec == cyfry || koniec - cyfry > 6) {
        return 0;
    }
    char32_t kod = 0;
    for (std::size_t k = cyfry; k < koniec; ++k) {
        const char z = tekst[k];
        const int wartosc = z >= '0' && z <= '9'                   ? z - '0'
                            : szesnastkowo && z >= 'a' && z <= 'f' ? z - 'a' + 10
                            : szesnastkowo && z >= 'A' && z <= 'F' ? z - 'A' + 10
                                                                   : -1;
        if (wartosc < 0) {
            return 0;
        }
        kod = kod * (szesnastkowo ? 16 : 10) + static_cast<char32_t>(wartosc);
    }
    // A character of Unicode, and none that would end a line or the text.
    if (kod < 0x20 || kod > 0x10FFFF || (kod >= 0xD800 && kod <= 0xDFFF)) {
        return 0;
    }
    utf8::dopisz(wynik, kod);
    return koniec + 1 - i;
}

// One pass, and what an entity gave is not read again: "&amp;lt;" becomes "&lt;", not "<". An
// ampersand that begins no known entity is copied as it is.
std::string zEncjami(std::string_view tekst) {
    std::string wynik;
    for (std::size_t i = 0; i < tekst.size();) {
        if (tekst[i] == '&') {
            if (const std::size_t dlugosc = encja(tekst, i, wynik); dlugosc != 0) {
                i += dlugosc;
                continue;
            }
        }
        wynik += tekst[i++];
    }
    return wynik;
}

// Where `czesc`, a view into `calosc`, begins in it.
std::size_t polozenie(std::string_view calosc, std::string_view czesc) {
    return static_cast<std::size_t>(czesc.data() - calosc.data());
}

// An element <nazwa …>…</nazwa> found first in xml[od, doPozycji): where it begins and ends,
// its attributes and what it holds.
struct Element {
    // This field alone tells whether the element was found; while it is brak, the others mean
    // nothing.
    std::size_t poczatek = brak;
    std::size_t koniec = brak; // past its end tag
    std::string_view atrybuty;
    std::string_view tresc;
};

// The text is cut only at its end, never at its start, so the positions returned hold in `caly` as
// well. The first end tag of that name closes the element; elements of one name inside each other
// are not counted.
Element element(std::string_view caly, std::string_view nazwa, std::size_t od,
                std::size_t doPozycji) {
    // Searched in the range alone: a tag a file lacks costs the range, not the file.
    const std::string_view xml = caly.substr(0, doPozycji);
    Element e;
    const std::string otwarcie = "<" + std::string(nazwa);
    const std::string zamkniecie = "</" + std::string(nazwa) + ">";
    for (std::size_t p = xml.find(otwarcie, od); p != brak; p = xml.find(otwarcie, p + 1)) {
        const std::size_t za = p + otwarcie.size();
        if (za >= xml.size() || std::string_view(" \t\r\n>/").find(xml[za]) == brak) {
            continue; // "<questiontext" is no "<question"
        }
        const std::size_t zamkniety = xml.find('>', za);
        if (zamkniety == brak) {
            return e;
        }
        e.poczatek = p;
        if (xml[zamkniety - 1] == '/') {
            e.atrybuty = xml.substr(za, zamkniety - 1 - za);
            // An empty view that still points into the text, because polozenie subtracts pointers;
            // a default view would have none to subtract.
            e.tresc = xml.substr(zamkniety, 0); // nothing, where it stands
            e.koniec = zamkniety + 1;
            return e;
        }
        e.atrybuty = xml.substr(za, zamkniety - za);
        const std::size_t konca = xml.find(zamkniecie, zamkniety + 1);
        if (konca == brak) {
            // Set before the end tag was looked for, so it is taken back here; otherwise callers
            // would take an unclosed element for a found one.
            e.poczatek = brak;
            return e;
        }
        e.tresc = xml.substr(zamkniety + 1, konca - zamkniety - 1);
        e.koniec = konca + zamkniecie.size();
        return e;
    }
    return e;
}

// The value of an attribute: type="multichoice" gives "multichoice".
std::string atrybut(std::string_view atrybuty, std::string_view nazwa) {
    // The name must begin a word and be followed at once by "=" and a quote, so "type" is not
    // found within "subtype=". A missing attribute, an empty one and one with no closing quote all
    // give an empty string.
    for (std::size_t p = atrybuty.find(nazwa); p != brak; p = atrybuty.find(nazwa, p + 1)) {
        const bool poczatek = p == 0 || atrybuty[p - 1] == ' ' || atrybuty[p - 1] == '\t' ||
                              atrybuty[p - 1] == '\n' || atrybuty[p - 1] == '\r';
        std::size_t i = p + nazwa.size();
        if (!poczatek || i + 1 >= atrybuty.size() || atrybuty[i] != '=' ||
            (atrybuty[i + 1] != '"' && atrybuty[i + 1] != '\'')) {
            continue;
        }
        const char cudzyslow = atrybuty[i + 1];
        i += 2;
        const std::size_t koniec = atrybuty.find(cudzyslow, i);
        return koniec == brak ? std::string() : zEncjami(atrybuty.substr(i, koniec - i));
    }
    return {};
}

// The text an element holds in its <text>: CDATA as it stands, the rest with its entities
// undone; then, for the format "html", without its tags.
std::string tekstElementu(std::string_view xml, const Element &e) {
    // Lets callers pass on what element() returned without checking that it was found.
    if (e.poczatek == brak) {
        return {};
    }
    const std::size_t od = polozenie(xml, e.tresc);
    const Element t = element(xml, "text", od, od + e.tresc.size());
    std::string_view surowy = t.poczatek == brak ? std::string_view() : t.tresc;
    std::string tekst;
    // Each turn takes the text before a CDATA section, then the section: "a &amp;
    // <![CDATA[<b>x</b>]]>" gives "a & <b>x</b>". A section that is never closed runs to the end.
    while (!surowy.empty()) {
        const std::size_t cdata = surowy.find("<![CDATA[");
        tekst += zEncjami(surowy.substr(0, cdata));
        if (cdata == brak) {
            break;
        }
        const std::size_t koniec = surowy.find("]]>", cdata + 9);
        tekst += surowy.substr(cdata + 9, koniec == brak ? brak : koniec - cdata - 9);
        surowy = koniec == brak ? std::string_view() : surowy.substr(koniec + 3);
    }
    // The format stands on the outer element, not on its <text>. HTML written with entities is
    // undone twice: "&lt;p&gt;Ile?&lt;/p&gt;" is "<p>Ile?</p>" by now, and bezHtml makes it
    // "Ile?".
    const std::string format = atrybut(e.atrybuty, "format");
    return format == "html" || format == "moodle_auto_format" || format == "markdown"
               ? bezHtml(tekst)
               : std::string(bezBialych(tekst));
}

// Moodle's kinds of questions, in a teacher's words.
std::string rodzajPytania(const std::string &typ) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> rodzaje = {{
        {"truefalse", "prawda/fałsz"},
        {"shortanswer", "z krótką odpowiedzią"},
        {"essay", "otwarte"},
        {"matching", "na dopasowanie"},
        {"numerical", "liczbowe"},
        {"multianswer", "z lukami (cloze)"},
        {"calculated", "obliczeniowe"},
        {"ddwtos", "przeciągnij i upuść"},
    }};
    for (const auto &[nazwa, slowa] : rodzaje) {
        if (typ == nazwa) {
            return "pytanie " + std::string(slowa) + ", nie wyboru";
        }
    }
    // A type outside the table is quoted from the file, so its length is limited to keep the
    // message short.
    return "pytanie typu „" + typ.substr(0, 30) + "”, nie wyboru";
}

} // namespace

// Tags are recognised before entities are undone, so "&lt;b&gt;" ends as the visible text "<b>". A
// "<" with no ">" after it is kept as a character.
std::string bezHtml(std::string_view tekst) {
    std::string wynik;
    for (std::size_t i = 0; i < tekst.size();) {
        if (tekst[i] == '<') {
            const std::size_t koniec = tekst.find('>', i);
            if (koniec != brak) {
                wynik += ' '; // a tag that ends a paragraph or a line stands between words
                i = koniec + 1;
                continue;
            }
        }
        if (tekst[i] == '&') {
            if (const std::size_t dlugosc = encja(tekst, i, wynik); dlugosc != 0) {
                i += dlugosc;
                continue;
            }
        }
        const char z = tekst[i++];
        wynik += z == '\n' || z == '\r' || z == '\t' ? ' ' : z;
    }
    // Blanks that the tags and line breaks left, one between words.
    std::string zwarty;
    // "<p>Ile</p> <p>to</p>" has become " Ile   to " here; the loop drops the leading blank and
    // shortens each run, and the trim below removes the last one.
    for (const char znak : wynik) {
        if (znak != ' ' || (!zwarty.empty() && zwarty.back() != ' ')) {
            zwarty += znak;
        }
    }
    return std::string(bezBialych(zwarty));
}

bool wygladaNaXmlMoodle(const std::vector<std::string_view> &linie) {
    bool quiz = false;
    for (const std::string_view l : linie) {
        // Stays true once set, so a question counts only on the line of "<quiz>" or after it.
        quiz = quiz || l.find("<quiz>") != brak;
        if (quiz && l.find("<question type=") != brak) {
            return true;
        }
    }
    return false;
}

EksportMoodle czytajXmlMoodle(const std::vector<std::string_view> &linie) {
    EksportMoodle wynik;
    std::string xml;
    std::vector<std::size_t> poczatki; // where each line begins in `xml`
    for (const std::string_view l : linie) {
        // Recorded before the line is appended, which keeps the starts ascending, as the binary
        // search below needs.
        poczatki.push_back(xml.size());
        xml.append(l);
        xml += '\n';
    }
    const auto linia = [&poczatki](std::size_t pozycja) {
        return static_cast<long long>(std::upper_bound(poczatki.begin(), poczatki.end(), pozycja) -
                                      poczatki.begin());
    };
    const std::string_view caly = xml;
    for (std::size_t od = 0;;) {
        const Element q = element(caly, "question", od, caly.size());
        if (q.poczatek == brak) {
            break;
        }
        // Moved on before any `continue` below; otherwise a skipped question would be found again
        // without end.
        od = q.koniec;
        const long long numer = linia(q.poczatek);
        const std::string typ = atrybut(q.atrybuty, "type");
        const std::size_t wnetrze = polozenie(caly, q.tresc);
        const std::size_t koniec = wnetrze + q.tresc.size();
        if (typ == "category") {
            wynik.kategorie.push_back(numer);
            continue;
        }
        if (typ == "description") {
            wynik.opisy.push_back(numer);
            continue;
        }
        if (typ != "multichoice") {
            wynik.bledy.emplace_back(numer, rodzajPytania(typ));
            continue;
        }
        // Feedback of every kind, which the quiz has no place for: said where it has text.
        for (const std::string_view rodzaj :
             {"generalfeedback", "correctfeedback", "partiallycorrectfeedback", "incorrectfeedback",
              "feedback"}) {
            // Runs before the check of <single>, so a question refused there still has its
            // feedback lines listed. Feedback inside answers is found too, as the whole question
            // is searched.
            for (std::size_t p = wnetrze;;) {
                const Element f = element(caly, rodzaj, p, koniec);
                if (f.poczatek == brak) {
                    break;
                }
                p = f.koniec;
                if (!tekstElementu(caly, f).empty()) {
                    wynik.zwrotne.push_back(linia(f.poczatek));
                }
            }
        }
        const Element pojedyncze = element(caly, "single", wnetrze, koniec);
        // Only the word "false" refuses the question; one without <single> is taken as having one
        // right answer.
        if (pojedyncze.poczatek != brak && bezBialych(pojedyncze.tresc) == "false") {
            wynik.bledy.emplace_back(numer, "pytanie wielokrotnego wyboru (kilka poprawnych)");
            continue;
        }
        PytanieMoodle p;
        p.linia = numer;
        // A name or text the question lacks comes out empty, and the question is still kept.
        p.nazwa = tekstElementu(caly, element(caly, "name", wnetrze, koniec));
        p.tresc = tekstElementu(caly, element(caly, "questiontext", wnetrze, koniec));
        for (std::size_t a = wnetrze;;) {
            const Element odp = element(caly, "answer", a, koniec);
            if (odp.poczatek == brak) {
                break;
            }
            a = odp.koniec;
            // Its own text, not its feedback's: the <text> before any <feedback>.
            Element tylkoOdp = odp;
            const std::size_t odpOd = polozenie(caly, odp.tresc);
            const Element f = element(caly, "feedback", odpOd, odpOd + odp.tresc.size());
            if (f.poczatek != brak) {
                // Without this cut, an answer with no <text> of its own would be given its
                // feedback's.
                tylkoOdp.tresc = odp.tresc.substr(0, f.poczatek - odpOd);
            }
            p.odpowiedzi.push_back(tekstElementu(caly, tylkoOdp));
            const std::string fraction = atrybut(odp.atrybuty, "fraction");
            // Pushed once for each answer, so `pelne` and `odpowiedzi` share their indexes. "100"
            // and "100.00000" pass, "33.33333" does not, and a missing fraction counts as not
            // full.
            p.pelne.push_back(!fraction.empty() && std::strtod(fraction.c_str(), nullptr) >= 99.99);
        }
        wynik.pytania.push_back(std::move(p));
    }
    // The lines were gathered kind by kind, not in file order, and one line may hold several;
    // unique drops only neighbours, so the sort has to come first.
    std::sort(wynik.zwrotne.begin(), wynik.zwrotne.end());
    wynik.zwrotne.erase(std::unique(wynik.zwrotne.begin(), wynik.zwrotne.end()),
                        wynik.zwrotne.end());
    return wynik;
}

} // namespace quizCheck::zrodla
