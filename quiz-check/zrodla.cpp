#include "zrodla.h"

#include "czytnik.h"
#include "ksztalty.h"
#include "odczyt.h"
#include "polszczyzna.h"
#include "zrodla/dialekty.h"
#include "zrodla/kolumny.h"
#include "zrodla/moodle_xml.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quizCheck {

namespace {

constexpr std::size_t odpowiedzi = 4;
constexpr std::size_t kolumnWiersza = odpowiedzi + 2; // the question, four answers, the letter

std::string_view bezBialych(std::string_view tekst) {
    const auto bialy = [](char znak) { return znak == ' ' || znak == '\t' || znak == '\r'; };
    while (!tekst.empty() && bialy(tekst.front())) {
        tekst.remove_prefix(1);
    }
    while (!tekst.empty() && bialy(tekst.back())) {
        tekst.remove_suffix(1);
    }
    return tekst;
}

// The lines of a text, without their line ends.
std::vector<std::string_view> linieTekstu(std::string_view tekst) {
    std::vector<std::string_view> linie;
    while (!tekst.empty()) {
        const std::size_t koniec = tekst.find('\n');
        std::string_view linia = tekst.substr(0, koniec);
        if (!linia.empty() && linia.back() == '\r') {
            linia.remove_suffix(1);
        }
        linie.push_back(linia);
        if (koniec == std::string_view::npos) {
            break;
        }
        tekst.remove_prefix(koniec + 1);
    }
    return linie;
}

// The letter a cell or a line names alone, "B", "b", "B)", "B.": 'A' to 'D'; 0 for anything
// else.
char samaLitera(std::string_view tekst) {
    tekst = bezBialych(tekst);
    if (tekst.size() == 2 && (tekst[1] == ')' || tekst[1] == '.' || tekst[1] == ':')) {
        tekst.remove_suffix(1);
    }
    if (tekst.size() != 1) {
        return 0;
    }
    const char litera = static_cast<char>(std::toupper(static_cast<unsigned char>(tekst[0])));
    return litera >= 'A' && litera <= 'D' ? litera : '\0';
}

// Whether an answer's text begins with its own label: "A) ", "a. ", "A: ".
bool zEtykieta(std::string_view tekst, char litera) {
    tekst = bezBialych(tekst);
    return tekst.size() >= 2 &&
           std::toupper(static_cast<unsigned char>(tekst[0])) ==
               static_cast<unsigned char>(litera) &&
           (tekst[1] == ')' || tekst[1] == '.' || tekst[1] == ':');
}

// The cells of a spreadsheet row: between tabs, or for CSV between separators outside quotes
// ("a ""b""" is a "b"); nothing where a quote is left open.
std::optional<std::vector<std::string>> komorki(std::string_view linia, char separator) {
    std::vector<std::string> wynik(1);
    if (separator == '|') {
        // A markdown table's row: "| a | b |", "\|" a bar in a cell's text.
        linia = bezBialych(linia);
        if (linia.empty() || linia.front() != '|') {
            return std::nullopt;
        }
        linia.remove_prefix(1);
        if (!linia.empty() && linia.back() == '|' &&
            (linia.size() < 2 || linia[linia.size() - 2] != '\\')) {
            linia.remove_suffix(1);
        }
        for (std::size_t i = 0; i < linia.size(); ++i) {
            if (linia[i] == '\\' && i + 1 < linia.size() && linia[i + 1] == '|') {
                wynik.back() += '|';
                ++i;
            } else if (linia[i] == '|') {
                wynik.emplace_back();
            } else {
                wynik.back() += linia[i];
            }
        }
        for (std::string &k : wynik) {
            k = std::string(bezBialych(k));
        }
        return wynik;
    }
    if (separator == '\t') {
        for (const char znak : linia) {
            if (znak == '\t') {
                wynik.emplace_back();
            } else {
                wynik.back() += znak;
            }
        }
    } else {
        bool wCudzyslowie = false;
        for (std::size_t i = 0; i < linia.size(); ++i) {
            const char znak = linia[i];
            if (wCudzyslowie) {
                if (znak == '"' && i + 1 < linia.size() && linia[i + 1] == '"') {
                    wynik.back() += '"';
                    ++i;
                } else if (znak == '"') {
                    wCudzyslowie = false;
                } else {
                    wynik.back() += znak;
                }
            } else if (znak == '"' && bezBialych(wynik.back()).empty()) {
                wynik.back().clear();
                wCudzyslowie = true;
            } else if (znak == separator) {
                wynik.emplace_back();
            } else {
                wynik.back() += znak;
            }
        }
        if (wCudzyslowie) {
            return std::nullopt;
        }
    }
    // Empty cells at the end of a row are the spreadsheet's, not the author's.
    while (wynik.size() > 1 && bezBialych(wynik.back()).empty()) {
        wynik.pop_back();
    }
    return wynik;
}

// One question as the quiz's block.
void dopiszBlok(std::string &wynik, std::string_view pytanie,
                const std::vector<std::string_view> &odp, char litera) {
    wynik.append(bezBialych(pytanie));
    wynik += '\n';
    for (std::size_t i = 0; i < odp.size(); ++i) {
        const char etykieta = static_cast<char>('A' + i);
        const std::string_view tekst = bezBialych(odp[i]);
        if (!zEtykieta(tekst, etykieta)) {
            wynik += etykieta;
            wynik += ") ";
        }
        wynik.append(tekst);
        wynik += '\n';
    }
    wynik += litera;
    wynik += "\n\n";
}

struct Wiersze {
    std::string bloki;
    long long zlaLinia = 0;
    std::string brak;
    std::vector<std::pair<long long, std::string>> dalszeBledy{};
    int pytan = 0;
    std::vector<Pominiete> pominiete{};
    std::string zrodlo{}; // Format::Test: the source in words, where a dialect reads it

    // A question that cannot be converted: the first is the finding's, the others follow it.
    void zla(long long linia, std::string co) {
        if (zlaLinia == 0) {
            zlaLinia = linia;
            brak = std::move(co);
        } else {
            dalszeBledy.emplace_back(linia, std::move(co));
        }
    }
};

// ----- spreadsheet rows ----------------------------------------------------------------------

bool naLiscie(const std::vector<std::string_view> &lista, std::string_view nazwa) {
    return std::find(lista.begin(), lista.end(), nazwa) != lista.end();
}

// Which cells of a row hold what.
struct Kolumny {
    std::size_t pytanie = 0;
    std::array<std::size_t, odpowiedzi> odp = {1, 2, 3, 4};
    std::optional<std::size_t> klucz; // none: the row's last cell
    std::optional<std::size_t> piata; // a fifth answer's column, which must stay empty
    std::optional<std::size_t> typ;   // the question's type
    std::vector<std::pair<std::size_t, std::string>> inne; // other columns, and their names
    // The answers' columns numbered ("Answer 1", "Option 2"): a key is an answer's number too.
    bool numerowane = false;
};

// A header cell's name: small letters, up to a template's description of its column.
std::string nazwaKolumny(std::string_view komorka) {
    std::string nazwa = maleLitery(bezBialych(komorka));
    for (const std::string_view opis : {" - ", " – ", " — "}) {
        if (const std::size_t i = nazwa.find(opis); i != std::string::npos) {
            nazwa.resize(i);
        }
    }
    while (!nazwa.empty() && (nazwa.back() == ':' || nazwa.back() == ' ')) {
        nazwa.pop_back();
    }
    return nazwa;
}

// An answer column's place, 0 to 4 ("A" to "E", "Answer 1" to "Answer 5"); nothing for a name
// of another column.
std::optional<std::size_t> kolumnaOdpowiedzi(const std::string &nazwa) {
    for (const std::string_view przed : zrodla::przedOdpowiedzia) {
        if (nazwa.size() != przed.size() + 1 || nazwa.compare(0, przed.size(), przed) != 0) {
            continue;
        }
        const char znak = nazwa.back();
        if (znak >= 'a' && znak <= 'e') {
            return static_cast<std::size_t>(znak - 'a');
        }
        if (!przed.empty() && znak >= '1' && znak <= '5') {
            return static_cast<std::size_t>(znak - '1');
        }
    }
    return std::nullopt;
}

// The columns a header row names; nothing where it is no header of a test, which names the
// question, the four answers and the key.
std::optional<Kolumny> kolumnyNaglowka(const std::vector<std::string> &k) {
    Kolumny c;
    bool pytanie = false;
    bool klucz = false;
    std::array<bool, odpowiedzi> odp{};
    for (std::size_t i = 0; i < k.size(); ++i) {
        const std::string nazwa = nazwaKolumny(k[i]);
        if (const std::optional<std::size_t> o = kolumnaOdpowiedzi(nazwa)) {
            if (*o == odpowiedzi) {
                c.piata = i;
            } else if (odp[*o]) {
                return std::nullopt;
            } else {
                c.odp[*o] = i;
                odp[*o] = true;
                c.numerowane = std::isdigit(static_cast<unsigned char>(nazwa.back())) != 0;
            }
        } else if (!pytanie && naLiscie(zrodla::kolumnyPytania, nazwa)) {
            c.pytanie = i;
            pytanie = true;
        } else if (!klucz && naLiscie(zrodla::kolumnyKlucza, nazwa)) {
            c.klucz = i;
            klucz = true;
        } else if (!c.typ && naLiscie(zrodla::kolumnyTypu, nazwa)) {
            c.typ = i;
        } else {
            const std::string_view nazwana = bezBialych(k[i]);
            c.inne.emplace_back(i, nazwana.empty() ? std::to_string(i + 1) : std::string(nazwana));
        }
    }
    if (!pytanie || !klucz || std::find(odp.begin(), odp.end(), false) != odp.end()) {
        return std::nullopt;
    }
    return c;
}

// Only digits: "1", "12".
bool liczbaKomorki(std::string_view komorka) {
    komorka = bezBialych(komorka);
    return !komorka.empty() && std::all_of(komorka.begin(), komorka.end(), [](char z) {
        return std::isdigit(static_cast<unsigned char>(z)) != 0;
    });
}

// The letter a key cell names: "B", "b)", "Odpowiedź B", a number 1 to 4 (where the answers'
// columns are numbered, as a template numbers them), or the text of exactly one answer; 0 where it
// names none, '?' where it names several ("1,3", "A, C").
char literaKomorki(std::string_view komorka, const std::array<std::string_view, odpowiedzi> &odp,
                   bool liczby) {
    const std::string_view t = bezBialych(komorka);
    if (const char l = samaLitera(t); l != 0) {
        return l;
    }
    if (const char l = literaZOpisem(t); l != 0) {
        return l; // "Odpowiedź B", as a quiz file's correct-answer line may say it
    }
    const std::string male = maleLitery(t);
    if (liczby && t.size() == 1 && t[0] >= '1' && t[0] <= '4') {
        return static_cast<char>('A' + (t[0] - '1'));
    }
    // Several letters or numbers, as a template allows for a question of more right answers.
    if (t.find_first_of(",;") != std::string_view::npos) {
        bool same = true;
        std::size_t od = 0;
        while (same && od <= t.size()) {
            const std::size_t koniec = std::min(t.find_first_of(",;", od), t.size());
            const std::string_view czesc = bezBialych(t.substr(od, koniec - od));
            same = samaLitera(czesc) != 0 || (liczby && liczbaKomorki(czesc));
            od = koniec + 1;
        }
        if (same) {
            return '?';
        }
    }
    char litera = 0;
    for (std::size_t o = 0; o < odp.size(); ++o) {
        if (!t.empty() && maleLitery(bezBialych(odp[o])) == male) {
            litera = litera == 0 ? static_cast<char>('A' + o) : '?';
        }
    }
    return litera == '?' ? '\0' : litera;
}

// A cell's text on one line: a line break inside a quoted cell as a space.
std::string jednaLinia(std::string_view komorka) {
    std::string wynik(bezBialych(komorka));
    std::replace(wynik.begin(), wynik.end(), '\n', ' ');
    return wynik;
}

// Spreadsheet rows as blocks. A header row, where the first rows have one, tells the columns
// (text above it, as a template has, left out); without one, a row is the question, four
// answers and the letter, perhaps after the question's number, or with the letter first.
Wiersze zWierszy(const std::vector<std::string_view> &linie, char separator) {
    Wiersze w;
    std::optional<Kolumny> naglowek;
    bool przedTabela = true;
    std::vector<long long> nadTabela; // rows of a cell or two above the header
    std::vector<long long> podTabela; // lines after a markdown table
    std::vector<std::vector<long long>> inneLinie;
    std::vector<long long> numery; // a first column of the questions' numbers
    const auto zla = [&w](long long numer, std::string brak) { w.zla(numer, std::move(brak)); };
    for (std::size_t i = 0; i < linie.size(); ++i) {
        if (bezBialych(linie[i]).empty()) {
            continue;
        }
        const long long numer = static_cast<long long>(i) + 1;
        // A quoted cell may hold line breaks: its row goes on in the lines after it.
        std::string wiersz(linie[i]);
        std::optional<std::vector<std::string>> k = komorki(wiersz, separator);
        for (std::size_t j = i + 1;
             !k && separator != '\t' && separator != '|' && j < linie.size() && j < i + 50; ++j) {
            wiersz += '\n';
            wiersz.append(linie[j]);
            if ((k = komorki(wiersz, separator))) {
                i = j;
            }
        }
        if (!k && separator == '|') {
            // Text around a markdown table: a chat's lines above it and below it.
            (przedTabela ? nadTabela : podTabela).push_back(numer);
            continue;
        }
        if (!k) {
            zla(numer, "cudzysłów bez pary");
            return w;
        }
        // The line under a markdown table's header: "|---|:---:|".
        if (separator == '|' && std::all_of(k->begin(), k->end(), [](const std::string &c) {
                return !c.empty() && c.find_first_not_of("-: ") == std::string::npos;
            })) {
            continue;
        }
        if (przedTabela) {
            if ((naglowek = kolumnyNaglowka(*k))) {
                przedTabela = false;
                dodaj(w.pominiete, "tekst nad tabelą", nadTabela);
                w.pominiete.push_back(
                    {separator == '|' ? "nagłówek tabeli" : "nagłówek arkusza", {numer}});
                inneLinie.resize(naglowek->inne.size());
                continue;
            }
            const auto zTekstem = std::count_if(
                k->begin(), k->end(), [](const std::string &c) { return !bezBialych(c).empty(); });
            if (zTekstem <= 2 && nadTabela.size() < 10) {
                nadTabela.push_back(numer); // perhaps a template's title above its header
                continue;
            }
            if (!nadTabela.empty()) {
                zla(nadTabela.front(), "bez litery poprawnej odpowiedzi na końcu");
                return w;
            }
            przedTabela = false;
        }
        Kolumny c;
        if (naglowek) {
            c = *naglowek;
        } else if (k->size() == kolumnWiersza + 1 && liczbaKomorki(k->front()) &&
                   samaLitera(k->back()) != 0) {
            c.pytanie = 1; // "1;Pytanie;a;b;c;d;B": the question's number first
            c.odp = {2, 3, 4, 5};
            numery.push_back(numer);
        } else if (k->size() == kolumnWiersza && samaLitera(k->front()) != 0 &&
                   samaLitera(k->back()) == 0) {
            c.klucz = 0; // "B;Pytanie;a;b;c;d": the letter first
            c.pytanie = 1;
            c.odp = {2, 3, 4, 5};
        } else if (samaLitera(k->back()) == 0) {
            zla(numer, "bez litery poprawnej odpowiedzi na końcu");
            continue;
        } else if (k->size() != kolumnWiersza) {
            const long long ile = static_cast<long long>(k->size()) - 2;
            zla(numer, std::to_string(std::max(ile, 0LL)) + " odpowiedzi zamiast 4");
            continue;
        }
        const auto komorka = [&k](std::size_t ktora) -> std::string_view {
            return ktora < k->size() ? std::string_view((*k)[ktora]) : std::string_view();
        };
        std::array<std::string_view, odpowiedzi> odp{};
        long long ileOdp = 0;
        for (std::size_t o = 0; o < odpowiedzi; ++o) {
            odp[o] = komorka(c.odp[o]);
            ileOdp += pustaLinia(odp[o]) ? 0 : 1;
        }
        const std::string_view typ = c.typ ? bezBialych(komorka(*c.typ)) : std::string_view();
        const std::string_view kluczKomorka = komorka(c.klucz ? *c.klucz : k->size() - 1);
        const char litera = literaKomorki(kluczKomorka, odp, c.numerowane);
        std::string brak;
        if (!naLiscie(zrodla::typyWyboru, maleLitery(typ))) {
            brak = "pytanie typu " + cytat(typ, 20) + ", nie jednokrotnego wyboru";
        } else if (c.piata && !bezBialych(komorka(*c.piata)).empty()) {
            brak = "5 odpowiedzi zamiast 4";
        } else if (ileOdp != static_cast<long long>(odpowiedzi)) {
            brak = std::to_string(ileOdp) + " odpowiedzi zamiast 4";
        } else if (pustaLinia(komorka(c.pytanie))) {
            brak = "brak treści pytania";
        } else if (litera == '?') {
            brak = "kilka poprawnych odpowiedzi";
        } else if (litera == 0) {
            brak = bezBialych(kluczKomorka).empty()
                       ? "brak poprawnej odpowiedzi"
                       : cytat(bezBialych(kluczKomorka), 20) + " nie wskazuje odpowiedzi";
        }
        if (!brak.empty()) {
            zla(numer, std::move(brak));
            continue; // this row named, the rest read on
        }
        for (std::size_t n = 0; n < c.inne.size() && n < inneLinie.size(); ++n) {
            if (!bezBialych(komorka(c.inne[n].first)).empty()) {
                inneLinie[n].push_back(numer);
            }
        }
        const std::string pytanie = jednaLinia(komorka(c.pytanie));
        std::array<std::string, odpowiedzi> teksty;
        for (std::size_t o = 0; o < odpowiedzi; ++o) {
            teksty[o] = jednaLinia(odp[o]);
        }
        dopiszBlok(w.bloki, pytanie, {teksty[0], teksty[1], teksty[2], teksty[3]}, litera);
        ++w.pytan;
    }
    if (przedTabela && !nadTabela.empty()) {
        zla(nadTabela.front(), "bez litery poprawnej odpowiedzi na końcu");
        return w;
    }
    dodaj(w.pominiete, "numery pytań", std::move(numery));
    dodaj(w.pominiete, "tekst pod tabelą", std::move(podTabela));
    for (std::size_t n = 0; naglowek && n < naglowek->inne.size(); ++n) {
        dodaj(w.pominiete, "kolumnę " + cytat(naglowek->inne[n].second, 24),
              std::move(inneLinie[n]));
    }
    poKolei(w.pominiete);
    return w;
}

// "A. tekst", "A) tekst": the label's letter; 0 for another line.
char etykietaAiken(std::string_view linia) {
    linia = bezBialych(linia);
    if (linia.size() < 3 || (linia[1] != '.' && linia[1] != ')') || linia[2] != ' ') {
        return 0;
    }
    const char litera = linia[0];
    return litera >= 'A' && litera <= 'Z' ? litera : '\0';
}

// "ANSWER: B": the letter; 0 for another line.
char odpowiedzAiken(std::string_view linia) {
    linia = bezBialych(linia);
    constexpr std::string_view answer = "ANSWER:";
    if (linia.size() <= answer.size()) {
        return 0;
    }
    for (std::size_t i = 0; i < answer.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(linia[i])) != answer[i]) {
            return 0;
        }
    }
    const std::string_view litera = bezBialych(linia.substr(answer.size()));
    return litera.size() == 1
               ? static_cast<char>(std::toupper(static_cast<unsigned char>(litera[0])))
               : '?';
}

Wiersze zAiken(const std::vector<std::string_view> &linie) {
    Wiersze w;
    for (std::size_t i = 0; i < linie.size();) {
        if (bezBialych(linie[i]).empty()) {
            ++i;
            continue;
        }
        const long long numer = static_cast<long long>(i) + 1;
        const std::string_view pytanie = linie[i++];
        std::vector<std::string_view> odp;
        while (i < linie.size() && etykietaAiken(linie[i]) != 0) {
            odp.push_back(bezBialych(linie[i++]));
        }
        while (i < linie.size() && bezBialych(linie[i]).empty()) {
            ++i;
        }
        const char litera = i < linie.size() ? odpowiedzAiken(linie[i]) : '\0';
        if (litera == 0) {
            w.zla(numer, "po odpowiedziach brak linii „ANSWER:”");
            continue;
        }
        ++i;
        std::string brak;
        if (odp.size() != odpowiedzi) {
            brak = std::to_string(odp.size()) + " odpowiedzi zamiast 4";
        } else if (litera < 'A' || litera > 'D') {
            brak = "poprawna odpowiedź to nie A, B, C ani D";
        } else {
            for (std::size_t k = 0; k < odp.size() && brak.empty(); ++k) {
                if (etykietaAiken(odp[k]) != static_cast<char>('A' + k)) {
                    brak = "odpowiedzi nie po kolei";
                }
            }
        }
        if (!brak.empty()) {
            w.zla(numer, brak);
            continue;
        }
        // The answers as written, their labels "A." or "A)" with them.
        w.bloki.append(bezBialych(pytanie));
        w.bloki += '\n';
        for (const std::string_view o : odp) {
            w.bloki.append(o);
            w.bloki += '\n';
        }
        w.bloki += litera;
        w.bloki += "\n\n";
        ++w.pytan;
    }
    return w;
}

// "[html]", "[moodle]", "[plain]", "[markdown]": the text format Moodle writes before a text.
std::string_view bezFormatuTekstu(std::string_view tekst, bool &html) {
    tekst = bezBialych(tekst);
    for (const std::string_view format : {"[html]", "[moodle]", "[plain]", "[markdown]"}) {
        if (tekst.substr(0, format.size()) == format) {
            html = format == "[html]";
            return bezBialych(tekst.substr(format.size()));
        }
    }
    return tekst;
}

// Lines of a GIFT file left out of its questions, by kind.
struct PominieteGift {
    std::vector<long long> komentarze; // "// question: 12 name: …"
    std::vector<long long> kategorie;  // "$CATEGORY: $course$/top/Geografia"
    std::vector<long long> zwrotne;    // "#Dobrze!" after an answer
    std::vector<long long> wagi;       // "~%50%" before one

    // A line of a kind once, however many marks of the kind it holds.
    static void wLinii(std::vector<long long> &gdzie, long long linia) {
        if (gdzie.empty() || gdzie.back() != linia) {
            gdzie.push_back(linia);
        }
    }

    std::vector<Pominiete> wszystkie() && {
        std::vector<Pominiete> wynik;
        dodaj(wynik, "komentarze Moodle", std::move(komentarze));
        dodaj(wynik, "kategorie Moodle", std::move(kategorie));
        dodaj(wynik, "informacje zwrotne", std::move(zwrotne));
        dodaj(wynik, "wagi odpowiedzi", std::move(wagi));
        return wynik;
    }
};

// What kind of question the text between GIFT's braces makes when it has no "=" or "~" answers,
// in words; empty where it makes none of them.
std::string innyTypGift(std::string_view wnetrze) {
    const std::string_view w = bezBialych(wnetrze);
    if (w.empty()) {
        return "pytanie otwarte (puste { }), nie wyboru";
    }
    if (w == "T" || w == "F" || w == "TRUE" || w == "FALSE" || w == "PRAWDA" || w == "FAŁSZ") {
        return "pytanie prawda/fałsz, nie wyboru";
    }
    if (w.front() == '#') {
        return "pytanie liczbowe, nie wyboru";
    }
    return {};
}

// GIFT: questions separated by empty lines, each "::tytuł:: text { =right ~wrong … }" on one
// line or several, as Moodle exports it ("{" at a line's end, one answer a line, "}" alone);
// "//" begins a comment line and "$CATEGORY:" a category's; "\" escapes = ~ { } # : and "\n"
// is a line break. What Moodle adds around the questions (comments, categories, feedback after
// "#", weights "%50%") is left out and said.
Wiersze zGift(const std::vector<std::string_view> &linie) {
    Wiersze w;
    PominieteGift pominiete;
    for (std::size_t i = 0; i < linie.size();) {
        const std::string_view pierwsza = bezBialych(linie[i]);
        if (pierwsza.empty()) {
            ++i;
            continue;
        }
        if (pierwsza.substr(0, 2) == "//") {
            pominiete.komentarze.push_back(static_cast<long long>(i) + 1);
            ++i;
            continue;
        }
        if (pierwsza.substr(0, 10) == "$CATEGORY:") {
            pominiete.kategorie.push_back(static_cast<long long>(i) + 1);
            ++i;
            continue;
        }
        const long long numer = static_cast<long long>(i) + 1;
        std::string pytanie;               // the question's lines, joined by spaces
        std::vector<long long> liniaZnaku; // the line each of its bytes stands in
        for (; i < linie.size() && !bezBialych(linie[i]).empty(); ++i) {
            const std::string_view l = bezBialych(linie[i]);
            if (l.substr(0, 2) == "//") {
                pominiete.komentarze.push_back(static_cast<long long>(i) + 1);
                continue;
            }
            if (!pytanie.empty()) {
                pytanie += ' ';
                liniaZnaku.push_back(static_cast<long long>(i) + 1);
            }
            pytanie.append(l);
            liniaZnaku.resize(pytanie.size(), static_cast<long long>(i) + 1);
        }
        // Its parts, escapes undone: the title, the text before "{", the answers.
        std::string tytul;
        std::string tresc;
        std::string wnetrze; // between the braces, as written
        std::vector<std::string> odp;
        std::vector<bool> dobra;
        std::string brak;
        bool zwrotna = false; // inside an answer's feedback, after "#"
        bool przedOdpowiedzia = false;
        int czesc = 0; // 0 the text, 1 inside the title, 2 the answers, 3 past "}"
        for (std::size_t k = 0; k < pytanie.size() && brak.empty(); ++k) {
            char znak = pytanie[k];
            const bool ucieczka = znak == '\\' && k + 1 < pytanie.size();
            if (ucieczka) {
                znak = pytanie[++k];
                znak = znak == 'n' ? ' ' : znak; // a line break, where a line cannot have one
            }
            if (czesc == 2 && !(!ucieczka && znak == '}')) {
                wnetrze += znak;
            }
            if (!ucieczka && czesc == 0 && tresc.empty() && tytul.empty() &&
                pytanie.compare(k, 2, "::") == 0) {
                czesc = 1; // the title, from "::" to "::"
                ++k;
            } else if (!ucieczka && czesc == 1 && pytanie.compare(k, 2, "::") == 0) {
                czesc = 0;
                ++k;
            } else if (!ucieczka && czesc == 0 && znak == '{') {
                czesc = 2;
            } else if (!ucieczka && czesc == 2 && (znak == '=' || znak == '~')) {
                odp.emplace_back();
                dobra.push_back(znak == '=');
                zwrotna = false;
                // "~%50%Kraków", "=%100%Warszawa": a weight stands first in its answer.
                std::size_t j = k + 1;
                while (j < pytanie.size() && pytanie[j] == ' ') {
                    ++j;
                }
                if (j < pytanie.size() && pytanie[j] == '%') {
                    const std::size_t koniec = pytanie.find('%', j + 1);
                    if (koniec != std::string::npos) {
                        const std::string waga = pytanie.substr(j + 1, koniec - j - 1);
                        dobra.back() = dobra.back() || waga == "100";
                        PominieteGift::wLinii(pominiete.wagi, liniaZnaku[j]);
                        wnetrze += pytanie.substr(k + 1, koniec - k);
                        k = koniec;
                    }
                }
            } else if (!ucieczka && czesc == 2 && znak == '}') {
                czesc = 3;
                zwrotna = false;
            } else if (!ucieczka && czesc == 2 && znak == '#') {
                zwrotna = true; // "=Warszawa#Dobrze!", and "####" the question's own
                PominieteGift::wLinii(pominiete.zwrotne, liniaZnaku[k]);
            } else if (czesc == 2 && zwrotna) {
                continue;
            } else if (czesc == 1) {
                tytul += znak;
            } else if (czesc == 0) {
                tresc += znak;
            } else if (czesc == 2 && !odp.empty()) {
                odp.back() += znak;
            } else if (czesc == 3 && znak != ' ') {
                brak = "tekst za „}”";
            } else if (czesc == 2 && znak != ' ') {
                przedOdpowiedzia = true; // "{T}", "{#3:1}": told by what the braces hold
            }
        }
        const long long ileDobrych = std::count(dobra.begin(), dobra.end(), true);
        if (brak.empty() && czesc != 3) {
            brak = "brak nawiasów { } z odpowiedziami";
        }
        if (brak.empty() && odp.empty()) {
            brak = innyTypGift(wnetrze);
        }
        if (brak.empty() && przedOdpowiedzia) {
            brak = "tekst przed pierwszą odpowiedzią";
        }
        if (brak.empty() && wnetrze.find("->") != std::string::npos) {
            brak = "pytanie na dopasowanie, nie wyboru";
        }
        if (brak.empty() && odp.size() != odpowiedzi) {
            brak = std::to_string(odp.size()) + " odpowiedzi zamiast 4";
        }
        if (brak.empty() && ileDobrych != 1) {
            brak = ileDobrych == 0 ? "żadna odpowiedź nie jest oznaczona „=”"
                                   : "kilka odpowiedzi oznaczonych „=”";
        }

        if (!brak.empty()) {
            w.zla(numer, brak);
            continue;
        }
        // The title is the author's text too: before the question, as its heading.
        bool html = false;
        const std::string_view bezFormatu = bezFormatuTekstu(tresc, html);
        const std::string tekstPytania =
            html ? zrodla::bezHtml(bezFormatu) : std::string(bezFormatu);
        const std::string_view t = bezBialych(tytul);
        const std::string linia =
            t.empty() || std::string_view(tekstPytania).substr(0, t.size()) == t
                ? tekstPytania
                : std::string(t) + ": " + tekstPytania;
        if (pustaLinia(linia)) {
            w.zla(numer, "brak treści pytania przed { }");
            continue;
        }
        std::vector<std::string> teksty;
        teksty.reserve(odp.size());
        for (const std::string &o : odp) {
            teksty.push_back(html ? zrodla::bezHtml(o) : std::string(bezBialych(o)));
        }
        const auto dobraOdp = std::find(dobra.begin(), dobra.end(), true) - dobra.begin();
        dopiszBlok(w.bloki, linia, {teksty[0], teksty[1], teksty[2], teksty[3]},
                   static_cast<char>('A' + dobraOdp));
        ++w.pytan;
    }
    w.pominiete = std::move(pominiete).wszystkie();
    return w;
}

// Moodle's XML export: each question of one right answer (fraction="100") as a block, its name
// before it where the text does not begin with it; categories, descriptions and feedback left
// out and said.
Wiersze zMoodleXml(const std::vector<std::string_view> &linie) {
    Wiersze w;
    const zrodla::EksportMoodle eksport = zrodla::czytajXmlMoodle(linie);
    std::vector<std::pair<long long, std::string>> bledy = eksport.bledy;
    for (const zrodla::PytanieMoodle &p : eksport.pytania) {
        const long long pelnych = std::count(p.pelne.begin(), p.pelne.end(), true);
        if (p.odpowiedzi.size() != odpowiedzi) {
            bledy.emplace_back(p.linia,
                               std::to_string(p.odpowiedzi.size()) + " odpowiedzi zamiast 4");
        } else if (pustaLinia(p.tresc)) {
            bledy.emplace_back(p.linia, "brak treści pytania");
        } else if (std::any_of(p.odpowiedzi.begin(), p.odpowiedzi.end(),
                               [](const std::string &o) { return pustaLinia(o); })) {
            bledy.emplace_back(p.linia, "pusta odpowiedź");
        } else if (pelnych != 1) {
            bledy.emplace_back(p.linia, pelnych == 0 ? "żadna odpowiedź nie ma 100% punktów"
                                                     : "kilka odpowiedzi ma 100% punktów");
        } else {
            const std::string_view t = bezBialych(p.nazwa);
            const std::string linia =
                t.empty() || std::string_view(p.tresc).substr(0, t.size()) == t
                    ? p.tresc
                    : std::string(t) + ": " + p.tresc;
            const auto dobra = std::find(p.pelne.begin(), p.pelne.end(), true) - p.pelne.begin();
            dopiszBlok(w.bloki, linia,
                       {p.odpowiedzi[0], p.odpowiedzi[1], p.odpowiedzi[2], p.odpowiedzi[3]},
                       static_cast<char>('A' + dobra));
            ++w.pytan;
        }
    }
    std::stable_sort(bledy.begin(), bledy.end());
    for (auto &[linia, brak] : bledy) {
        w.zla(linia, std::move(brak));
    }
    if (w.pytan == 0 && w.zlaLinia == 0) {
        w.zla(1, "żadnego pytania wyboru");
    }
    dodaj(w.pominiete, "kategorie Moodle", eksport.kategorie);
    dodaj(w.pominiete, "opisy Moodle", eksport.opisy);
    dodaj(w.pominiete, "informacje zwrotne", eksport.zwrotne);
    poKolei(w.pominiete);
    return w;
}

// The line a mail program writes above a quoted message: "W dniu 12.03.2026 o 10:15, Anna
// Nowak pisze:", "Anna Nowak <anna@szkola.pl> napisał(a):", "On Mon, … Anna wrote:".
bool naglowekCytatu(std::string_view linia) {
    const std::string male = maleLitery(bezBialych(linia));
    for (const std::string_view koniec :
         {"pisze:", "napisał:", "napisała:", "napisał(a):", "wrote:", "écrit :", "schrieb:"}) {
        if (male.size() >= koniec.size() &&
            male.compare(male.size() - koniec.size(), koniec.size(), koniec) == 0) {
            return true;
        }
    }
    return false;
}

// The first source whose dialect reads the lines as a test.
std::optional<Test> test(const std::vector<std::string_view> &linie) {
    for (const Dialekt *dialekt : zrodla::dialekty) {
        if (std::optional<Test> t = przeczytajTest(linie, *dialekt)) {
            return t;
        }
    }
    return std::nullopt;
}

Wiersze zTestu(const std::vector<std::string_view> &linie) {
    Wiersze w;
    std::optional<Test> t = test(linie);
    if (!t) {
        w.zlaLinia = 1; // no source's: no conversion, and no source named
        w.brak = "nie wygląda już na test";
        return w;
    }
    w.zrodlo = std::string(t->dialekt->nazwa);
    w.pominiete = std::move(t->pominiete);
    w.zlaLinia = t->zlaLinia;
    w.brak = std::move(t->brak);
    w.dalszeBledy = std::move(t->dalszeBledy);
    if (w.zlaLinia != 0) {
        return w;
    }
    for (const PytanieTestu &p : t->pytania) {
        // Labelled here: an answer's own text may begin as a label does ("A. Mickiewicz").
        std::array<std::string, odpowiedzi> zEtykietami;
        for (std::size_t i = 0; i < odpowiedzi; ++i) {
            zEtykietami[i] = std::string(1, static_cast<char>('A' + i)) + ") " + p.odpowiedzi[i];
        }
        dopiszBlok(w.bloki, p.tresc,
                   {zEtykietami[0], zEtykietami[1], zEtykietami[2], zEtykietami[3]}, p.klucz);
        ++w.pytan;
    }
    return w;
}

// The lines (without their ends) of a format read line by line, as the quiz's blocks.
Wiersze zLinii(const std::vector<std::string_view> &linie, Format format) {
    Wiersze w;
    switch (format) {
    case Format::KonceCr:
        break; // its lines are the file's bytes: przeksztalcone
    case Format::Cytat:
        for (std::size_t i = 0; i < linie.size(); ++i) {
            std::string_view bez = linie[i];
            if (!bez.empty() && bez.front() != '>' && naglowekCytatu(bez)) {
                w.pominiete.push_back(
                    {"nagłówek cytatu z e-maila", {static_cast<long long>(i) + 1}});
                continue;
            }
            if (!bez.empty() && bez.front() == '>') {
                bez.remove_prefix(bez.size() > 1 && bez[1] == ' ' ? 2 : 1);
            }
            w.bloki.append(bez);
            w.bloki += '\n';
        }
        return w;
    case Format::Tabulator:
        return zWierszy(linie, '\t');
    case Format::Srednik:
        return zWierszy(linie, ';');
    case Format::Przecinek:
        return zWierszy(linie, ',');
    case Format::Kreski:
        return zWierszy(linie, '|');
    case Format::MoodleXml:
        return zMoodleXml(linie);
    case Format::Aiken:
        return zAiken(linie);
    case Format::Gift:
        return zGift(linie);
    case Format::Test:
        return zTestu(linie);
    }
    return w;
}

Wiersze przeksztalcone(std::string_view tekst, Format format) {
    if (format != Format::KonceCr) {
        return zLinii(linieTekstu(tekst), format);
    }
    Wiersze w;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const bool sameCr = tekst[i] == '\r' && (i + 1 == tekst.size() || tekst[i + 1] != '\n');
        w.bloki += sameCr ? '\n' : tekst[i];
    }
    return w;
}

// The kept lines of a view.
std::vector<std::string_view> linieWidoku(const WidokPliku &widok) {
    std::vector<std::string_view> linie;
    for (long long l = 1; l <= widok.liczbaZachowanych(); ++l) {
        linie.emplace_back(*widok.linia(l));
    }
    return linie;
}

} // namespace

std::optional<Rozpoznany> rozpoznajFormat(const WidokPliku &widok) {
    const std::vector<std::string_view> linie = linieWidoku(widok);
    if (linie.empty()) {
        return std::nullopt;
    }
    // Lines ended by CR alone: the quiz reads the whole file as a line or two.
    if (widok.liczbaLinii <= 2) {
        const std::string_view pierwsza = linie.front();
        long long same = 0;
        for (std::size_t i = 0; i + 1 < pierwsza.size(); ++i) {
            same += pierwsza[i] == '\r' && pierwsza[i + 1] != '\n' ? 1 : 0;
        }
        if (same >= 2) {
            Rozpoznany r;
            r.format = Format::KonceCr;
            r.pytan = static_cast<int>((same + 1) / 7);
            return r;
        }
    }
    long long zTekstem = 0;
    long long cytowane = 0;
    long long naglowkiCytatu = 0; // "… pisze:" above the quote
    long long aiken = 0;
    long long gift = 0;
    long long pierwsza = 0;
    long long ostatnia = 0;
    std::array<long long, 4> wiersze{};     // lines that are rows of so many cells
    std::array<long long, 4> zLitera{};     // and of them, rows that end with a letter
    std::array<bool, 4> naglowki{};         // a header row among the first
    std::array<long long, 4> dalszeCiagi{}; // lines a quoted cell of the line before goes on in
    // A markdown table's bars first: its rows begin with one, and may hold the others.
    const std::array<char, 4> separatory = {'|', '\t', ';', ','};
    for (std::size_t i = 0; i < linie.size(); ++i) {
        const std::string_view linia = linie[i];
        if (bezBialych(linia).empty()) {
            continue;
        }
        const long long numer = static_cast<long long>(i) + 1;
        ++zTekstem;
        pierwsza = pierwsza == 0 ? numer : pierwsza;
        ostatnia = numer;
        cytowane += linia.front() == '>' ? 1 : 0;
        naglowkiCytatu += linia.front() != '>' && cytowane == 0 && naglowekCytatu(linia) ? 1 : 0;
        aiken += odpowiedzAiken(linia) != 0 ? 1 : 0;
        // GIFT's answers: "{" then "=" or "~" after it on the line, or a line of "=…"/"~…".
        const std::size_t klamra = linia.find('{');
        const std::string_view poKlamrze =
            klamra == std::string_view::npos ? std::string_view() : linia.substr(klamra + 1);
        bool odpowiedziGift = poKlamrze.find_first_of("=~") != std::string_view::npos;
        // As Moodle exports it: "{" ending the line, an answer "=…" or "~…" on the next.
        if (!odpowiedziGift && klamra != std::string_view::npos && bezBialych(poKlamrze).empty() &&
            i + 1 < linie.size()) {
            const std::string_view nastepna = bezBialych(linie[i + 1]);
            odpowiedziGift = !nastepna.empty() && (nastepna[0] == '=' || nastepna[0] == '~');
        }
        gift += odpowiedziGift ? 1 : 0;
        for (std::size_t s = 0; s < separatory.size(); ++s) {
            const auto k = komorki(linia, separatory[s]);
            const std::size_t najmniej = separatory[s] == '\t' ? 3 : 4;
            dalszeCiagi[s] += k || separatory[s] == '|' ? 0 : 1;
            if (k && k->size() >= najmniej) {
                ++wiersze[s];
                // A letter last, or first before the question and its four answers.
                zLitera[s] += samaLitera(k->back()) != 0 ||
                                      (k->size() == kolumnWiersza && samaLitera(k->front()) != 0)
                                  ? 1
                                  : 0;
                // A header that names the key's column: the key may be a number, or a word.
                naglowki[s] = naglowki[s] || (zTekstem <= 12 && kolumnyNaglowka(*k).has_value());
            }
        }
    }
    const auto rozpoznany = [&](Format format) {
        Rozpoznany r;
        r.format = format;
        r.od = pierwsza;
        r.doLinii = ostatnia;
        Wiersze w = zLinii(linie, format);
        r.pytan = w.pytan;
        r.zlaLinia = w.zlaLinia;
        r.brak = std::move(w.brak);
        r.dalszeBledy = std::move(w.dalszeBledy);
        r.pominiete = std::move(w.pominiete);
        r.zrodlo = std::move(w.zrodlo);
        return r;
    };
    // A test in another layout: numbered questions, labelled answers, a key in words; the
    // whole file is its source.
    const auto jakoTest = [&]() -> std::optional<Rozpoznany> {
        Rozpoznany r = rozpoznany(Format::Test);
        if (r.zrodlo.empty()) {
            return std::nullopt; // no dialect reads it
        }
        r.od = 1;
        return r;
    };
    // Moodle's marks where a test reads whole in another way ("{x = 2}" in a question, a line
    // "ANSWER:" as a chat's key): that reading.
    const auto alboTest = [&](Format format) {
        Rozpoznany r = rozpoznany(format);
        if (r.zlaLinia != 0) {
            if (std::optional<Rozpoznany> t = jakoTest(); t && t->zlaLinia == 0) {
                return *t;
            }
        }
        return r;
    };
    if (zrodla::wygladaNaXmlMoodle(linie)) {
        return rozpoznany(Format::MoodleXml);
    }
    if (cytowane + std::min(naglowkiCytatu, 1LL) == zTekstem && cytowane >= 4) {
        return rozpoznany(Format::Cytat);
    }
    if (aiken > 0) {
        return alboTest(Format::Aiken);
    }
    if (gift > 0) {
        return alboTest(Format::Gift);
    }
    // Rows: most lines with text hold at least three cells; tabs before semicolons before
    // commas, as a row copied from a spreadsheet or saved in Polish has them.
    const std::array<Format, 4> formaty = {Format::Kreski, Format::Tabulator, Format::Srednik,
                                           Format::Przecinek};
    for (std::size_t s = 0; s < separatory.size(); ++s) {
        if (wiersze[s] * 2 > zTekstem - dalszeCiagi[s] && (zLitera[s] >= 1 || naglowki[s])) {
            return rozpoznany(formaty[s]);
        }
    }
    return jakoTest();
}

std::optional<std::string> jakoBloki(std::string_view tekst, Format format) {
    Wiersze w = przeksztalcone(tekst, format);
    if (w.zlaLinia != 0) {
        return std::nullopt;
    }
    // The blocks end their lines as most of the source's lines end, as every other mend does
    // (a CSV saved on Windows stays CR LF); lines ended by CR alone become LF, the quiz's own.
    long long konceCrLf = 0;
    long long konceLf = 0;
    for (std::size_t i = tekst.find('\n'); i != std::string_view::npos;
         i = tekst.find('\n', i + 1)) {
        ++(i > 0 && tekst[i - 1] == '\r' ? konceCrLf : konceLf);
    }
    if (format == Format::KonceCr || konceCrLf <= konceLf) {
        return std::move(w.bloki);
    }
    std::string zCrLf;
    zCrLf.reserve(w.bloki.size() + w.bloki.size() / 8);
    for (const char znak : w.bloki) {
        if (znak == '\n') {
            zCrLf += '\r';
        }
        zCrLf += znak;
    }
    return zCrLf;
}

} // namespace quizCheck
