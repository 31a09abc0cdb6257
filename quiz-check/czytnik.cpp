#include "czytnik.h"

#include "ksztalty.h"
#include "plik_pytan.h"
#include "polszczyzna.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

namespace quizCheck {

namespace {

constexpr std::size_t odpowiedzi = 4;

enum class Typ {
    Pusta,     // nothing, or a decoration such as "---"
    Odpowiedz, // "A) 3", "- b. 4", "**C) 5**"
    Klucz,     // "Odpowiedź: B", "**Poprawna odpowiedź – b)**", "✅ C", "Odp: Warszawa"
    Lista,     // a key list, or its heading: "Odpowiedzi: 1-A, 2-B", "Klucz:", "3. C"
    Numer,     // a question's number, with its text or alone: "1. Ile…", "### Pytanie 2"
    Poza,      // a line that stands beside the questions: "Strona 2 z 3", "Oflaguj pytanie"
    Tekst,     // anything else
};

struct Linia {
    long long linia = 0; // in the file: the answers of one line share it
    Typ typ = Typ::Tekst;
    std::string tekst;      // without blanks, markdown, marks and labels
    char litera = 0;        // Odpowiedz: its label; Klucz: the letter named (0: an answer's text)
    bool oznaczona = false; // Odpowiedz: a mark of the right answer beside it
    bool pogrubiona = false;
    bool markdown = false;
    bool wyjasnienie = false; // Tekst: "Wyjaśnienie: …"
    bool literaQuizu = false; // a letter alone, as the quiz's own key is written
    std::vector<std::pair<long long, char>> pary; // Lista: question and letter
    bool numerStrony = false; // Poza: a page's number, not a line of the dialect's own
};

// Whether a line, in small letters, is one the dialect names beside its questions: it begins
// with `wzor`, or, for a `wzor` ending with "$", it is that word alone ("Poprawne", "Poprawne.").
bool linijaPoza(std::string_view male, std::string_view wzor) {
    if (!wzor.empty() && wzor.back() == '$') {
        wzor.remove_suffix(1);
        while (!male.empty() && (male.back() == '.' || male.back() == ' ')) {
            male.remove_suffix(1);
        }
        return male == wzor;
    }
    return male.substr(0, wzor.size()) == wzor;
}

// "Strona 2 z 3", "Str. 2", "Page 2 of 3": a page's number, as a PDF copies it.
bool numerStrony(const std::string &male) {
    std::size_t i = 0;
    for (const std::string_view slowo : {"strona ", "str. ", "page "}) {
        if (male.compare(0, slowo.size(), slowo) == 0) {
            i = slowo.size();
            break;
        }
    }
    if (i == 0) {
        return false;
    }
    const auto liczba = [&] {
        const std::size_t od = i;
        while (i < male.size() && std::isdigit(static_cast<unsigned char>(male[i])) != 0) {
            ++i;
        }
        return i > od;
    };
    if (!liczba()) {
        return false;
    }
    const std::string_view reszta = std::string_view(male).substr(i);
    for (const std::string_view dalej : {" z ", " of ", " / ", "/"}) {
        if (reszta.substr(0, dalej.size()) == dalej) {
            i += dalej.size();
            return liczba() && i == male.size();
        }
    }
    return reszta.empty() || reszta == " -";
}

bool litera(unsigned char znak) {
    return std::isalpha(znak) != 0 || znak >= 0x80;
}

bool zaczynaSie(std::string_view tekst, std::string_view poczatek) {
    return tekst.substr(0, poczatek.size()) == poczatek;
}

bool konczySie(std::string_view tekst, std::string_view koniec) {
    return tekst.size() >= koniec.size() && tekst.substr(tekst.size() - koniec.size()) == koniec;
}

// Markdown's bold "**", wherever it stands in pairs.
std::string bezGwiazdek(std::string_view tekst, bool &byly) {
    std::string wynik;
    std::size_t ile = 0;
    for (std::size_t i = tekst.find("**"); i != std::string_view::npos;
         i = tekst.find("**", i + 2)) {
        ++ile;
    }
    if (ile == 0 || ile % 2 != 0) {
        return std::string(tekst);
    }
    byly = true;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (tekst.compare(i, 2, "**") == 0) {
            ++i;
        } else {
            wynik += tekst[i];
        }
    }
    return std::string(plikPytan::bezOdstepowWokol(wynik));
}

// "B", "b)", "C – Warszawa", "A. 3": the letter a key's text begins with; 0 where it begins
// with a word.
char literaKlucza(std::string_view tekst) {
    if (tekst.empty() || std::isalpha(static_cast<unsigned char>(tekst[0])) == 0) {
        return 0;
    }
    if (tekst.size() > 1 &&
        std::string_view(" \t).:,;-").find(tekst[1]) == std::string_view::npos &&
        !zaczynaSie(tekst.substr(1), "–")) {
        return 0;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(tekst[0])));
}

// "B i C", "B, C", "b lub d", "A/B": a key that names two letters, which is no key of one
// right answer.
bool dwieLitery(std::string_view tekst) {
    std::size_t i = std::min<std::size_t>(1, tekst.size());
    while (i < tekst.size() && (tekst[i] == ')' || tekst[i] == '.')) {
        ++i;
    }
    std::string_view reszta = plikPytan::bezOdstepowWokol(tekst.substr(i));
    bool polaczone = false;
    for (const std::string_view spojnik :
         {",", ";", "/", "&", "+", "i ", "oraz ", "lub ", "albo ", "and ", "or "}) {
        if (zaczynaSie(reszta, spojnik)) {
            reszta = plikPytan::bezOdstepowWokol(reszta.substr(spojnik.size()));
            polaczone = true;
            break;
        }
    }
    return polaczone && literaKlucza(reszta) != 0 && literaKlucza(reszta) <= 'D';
}

// "Odpowiedź: B", "Klucz – b)": the text after a key word and its separator; nothing where the
// line begins with none of the words.
std::optional<std::string_view> poSlowieKlucza(std::string_view tekst, const Dialekt &dialekt) {
    const std::string male = maleLitery(tekst);
    for (const std::string_view slowo : dialekt.slowaKlucza) {
        if (!zaczynaSie(male, slowo) || (male.size() > slowo.size() &&
                                         litera(static_cast<unsigned char>(male[slowo.size()])))) {
            continue;
        }
        // The small letters take as many bytes as the capitals in Polish and ASCII.
        std::string_view reszta = plikPytan::bezOdstepowWokol(tekst.substr(slowo.size()));
        bool zSeparatorem = false;
        for (const std::string_view separator : {":", "–", "—", "-", "=", "."}) {
            if (zaczynaSie(reszta, separator)) {
                reszta = plikPytan::bezOdstepowWokol(reszta.substr(separator.size()));
                zSeparatorem = true;
                break;
            }
        }
        // "Odpowiedź B" names a letter; "Klucz do sukcesu to:" is a question.
        const bool samaLitera = reszta.size() <= 2 && literaKlucza(reszta) != 0 &&
                                (reszta.size() == 1 || reszta[1] == ')' || reszta[1] == '.');
        if (zSeparatorem || reszta.empty() || samaLitera) {
            return reszta;
        }
    }
    return std::nullopt;
}

// "1-A, 2-B", "1B 2C", "1. B", "3) c": the questions and letters of a key list; nothing where the
// text is something else.
std::optional<std::vector<std::pair<long long, char>>> pary(std::string_view tekst) {
    std::vector<std::pair<long long, char>> wynik;
    std::size_t i = 0;
    const auto pomin = [&](std::string_view znaki) {
        while (i < tekst.size() && znaki.find(tekst[i]) != std::string_view::npos) {
            ++i;
        }
    };
    while (true) {
        pomin(" \t,;");
        if (i == tekst.size()) {
            break;
        }
        long long numer = 0;
        const std::size_t cyfry = i;
        while (i < tekst.size() && std::isdigit(static_cast<unsigned char>(tekst[i])) != 0 &&
               i - cyfry < 4) {
            numer = numer * 10 + (tekst[i++] - '0');
        }
        if (i == cyfry) {
            return std::nullopt;
        }
        pomin(" \t");
        for (const std::string_view separator : {"–", "—", "-", ".", ")", ":", "="}) {
            if (tekst.compare(i, separator.size(), separator) == 0) {
                i += separator.size();
                break;
            }
        }
        pomin(" \t");
        if (i == tekst.size() || std::isalpha(static_cast<unsigned char>(tekst[i])) == 0) {
            return std::nullopt;
        }
        const char l = static_cast<char>(std::toupper(static_cast<unsigned char>(tekst[i++])));
        pomin(").");
        if (i < tekst.size() &&
            std::string_view(" \t,;").find(tekst[i]) == std::string_view::npos) {
            return std::nullopt;
        }
        wynik.emplace_back(numer, l);
    }
    if (wynik.empty()) {
        return std::nullopt;
    }
    return wynik;
}

// "1. Ile…", "2) Ile…", "Pytanie 3: Ile…", "Zadanie 4", "Question 5.": the text after the number
// (perhaps none); nothing for another line.
std::optional<std::string_view> poNumerze(std::string_view tekst) {
    std::size_t i = 0;
    const std::string male = maleLitery(tekst.substr(0, 16));
    bool zeSlowem = false;
    for (const std::string_view slowo : {"pytanie", "zadanie", "question"}) {
        if (zaczynaSie(male, slowo)) {
            i = slowo.size();
            zeSlowem = true;
            while (i < tekst.size() && (tekst[i] == ' ' || tekst[i] == '\t')) {
                ++i;
            }
            break;
        }
    }
    const std::size_t cyfry = i;
    while (i < tekst.size() && std::isdigit(static_cast<unsigned char>(tekst[i])) != 0 &&
           i - cyfry < 3) {
        ++i;
    }
    if (i == cyfry) {
        return std::nullopt;
    }
    if (i < tekst.size() && (tekst[i] == '.' || tekst[i] == ')' || tekst[i] == ':')) {
        ++i;
    } else if (!zeSlowem) {
        return std::nullopt;
    }
    if (i < tekst.size() && tekst[i] != ' ' && tekst[i] != '\t') {
        return std::nullopt; // "1.5 litra", "3)x"
    }
    return plikPytan::bezOdstepowWokol(tekst.substr(i));
}

// Points written after a question: "(1 pkt)", "(2 punkty)", "[1p]".
std::string_view bezPunktow(std::string_view tekst) {
    tekst = plikPytan::bezOdstepowWokol(tekst);
    if (tekst.empty() || (tekst.back() != ')' && tekst.back() != ']')) {
        return tekst;
    }
    const std::size_t otwarcie = tekst.find_last_of(tekst.back() == ')' ? '(' : '[');
    if (otwarcie == std::string_view::npos) {
        return tekst;
    }
    const std::string srodek = maleLitery(tekst.substr(otwarcie + 1, tekst.size() - otwarcie - 2));
    std::size_t i = 0;
    while (i < srodek.size() && (std::isdigit(static_cast<unsigned char>(srodek[i])) != 0 ||
                                 srodek[i] == ',' || srodek[i] == '.')) {
        ++i;
    }
    const std::string_view jednostka =
        plikPytan::bezOdstepowWokol(std::string_view(srodek).substr(i));
    const bool punkty = i > 0 && (jednostka == "p" || jednostka == "pkt" || jednostka == "pkt." ||
                                  zaczynaSie(jednostka, "punkt"));
    return punkty ? plikPytan::bezOdstepowWokol(tekst.substr(0, otwarcie)) : tekst;
}

Linia przeanalizuj(std::string_view surowa, const Dialekt &dialekt) {
    Linia l;
    std::string_view tekst = bezOdstepow(surowa);
    const Ksztalt ksztalt = ksztaltLinii(tekst);
    if (ksztalt.rodzaj == RodzajLinii::Pusta || ksztalt.rodzaj == RodzajLinii::Ozdobna) {
        l.typ = Typ::Pusta;
        return l;
    }
    l.literaQuizu = ksztalt.literaOdpowiedzi();
    // Markdown: a heading's "#", a list's bullet, bold.
    if (zaczynaSie(tekst, "#")) {
        const std::size_t za = tekst.find_first_not_of('#');
        if (za != std::string_view::npos && za <= 6 && (tekst[za] == ' ' || tekst[za] == '\t')) {
            tekst = plikPytan::bezOdstepowWokol(tekst.substr(za));
            l.markdown = true;
        }
    }
    for (const std::string_view punktor : {"- ", "* ", "+ ", "• "}) {
        if (zaczynaSie(tekst, punktor)) {
            tekst = plikPytan::bezOdstepowWokol(tekst.substr(punktor.size()));
            l.markdown = l.markdown || punktor != "• ";
            break;
        }
    }
    bool gwiazdki = false;
    std::string czysty = bezGwiazdek(tekst, gwiazdki);
    l.pogrubiona = gwiazdki && zaczynaSie(tekst, "**") && konczySie(tekst, "**");
    l.markdown = l.markdown || gwiazdki;
    // A mark of the right answer, before the text or after it.
    bool oznaczona = false;
    for (bool dalej = true; dalej;) {
        dalej = false;
        const std::string male = maleLitery(czysty);
        for (const std::string_view znacznik : dialekt.znaczniki) {
            if (zaczynaSie(male, znacznik)) {
                czysty = std::string(
                    plikPytan::bezOdstepowWokol(std::string_view(czysty).substr(znacznik.size())));
            } else if (konczySie(male, znacznik)) {
                czysty = std::string(plikPytan::bezOdstepowWokol(
                    std::string_view(czysty).substr(0, czysty.size() - znacznik.size())));
            } else {
                continue;
            }
            oznaczona = dalej = true; // and the text, changed, looked at again
            break;
        }
    }
    if (oznaczona) {
        czysty = bezGwiazdek(czysty, gwiazdki);
    }
    if (czysty.empty()) {
        l.typ = Typ::Pusta;
        return l;
    }
    if (const auto reszta = poSlowieKlucza(czysty, dialekt)) {
        if (reszta->empty()) {
            l.typ = Typ::Lista; // "Odpowiedzi:", the list on the lines below
        } else if (const auto p = pary(*reszta);
                   p && std::isdigit(static_cast<unsigned char>(reszta->front())) != 0) {
            l.typ = Typ::Lista;
            l.pary = *p;
        } else {
            l.typ = Typ::Klucz;
            bool g = false;
            l.tekst = bezGwiazdek(*reszta, g);
            l.litera = literaKlucza(l.tekst);
        }
        return l;
    }
    if (const auto p = pary(czysty)) {
        l.typ = Typ::Lista;
        l.pary = *p;
        return l;
    }
    {
        const std::string male = maleLitery(czysty);
        if (numerStrony(male) ||
            std::any_of(dialekt.poza.begin(), dialekt.poza.end(),
                        [&](std::string_view p) { return linijaPoza(male, p); })) {
            l.typ = Typ::Poza;
            l.numerStrony = numerStrony(male);
            return l;
        }
    }
    char etykieta = 0;
    const Ksztalt k = ksztaltLinii(czysty);
    if (k.rodzaj == RodzajLinii::Etykieta) {
        etykieta = k.litera;
    }
    if (etykieta != 0) {
        l.typ = Typ::Odpowiedz;
        l.litera = etykieta;
        l.oznaczona = oznaczona;
        // "B) **4**": the answer's text in bold, its label not.
        const std::string_view pisana = plikPytan::bezOdstepowWokol(trescOdpowiedzi(tekst));
        l.pogrubiona = l.pogrubiona || (zaczynaSie(pisana, "**") && konczySie(pisana, "**"));
        l.tekst = std::string(plikPytan::bezOdstepowWokol(trescOdpowiedzi(czysty)));
        return l;
    }
    if (oznaczona && k.literaOdpowiedzi()) {
        l.typ = Typ::Klucz; // "✅ C"
        l.litera = k.litera;
        return l;
    }
    if (const auto poNr = poNumerze(czysty)) {
        l.typ = Typ::Numer;
        l.tekst = std::string(bezPunktow(*poNr));
        return l;
    }
    const std::string male = maleLitery(czysty);
    l.wyjasnienie = std::any_of(dialekt.slowaWyjasnien.begin(), dialekt.slowaWyjasnien.end(),
                                [&](std::string_view s) { return zaczynaSie(male, s); });
    l.tekst = std::move(czysty);
    return l;
}

// "E) …", "e. …": a fifth answer's label.
bool piataEtykieta(std::string_view tekst) {
    return tekst.size() > 2 && (tekst[0] == 'E' || tekst[0] == 'e') &&
           (tekst[1] == ')' || tekst[1] == '.') && tekst[2] == ' ';
}

struct Grupa {
    std::size_t od = 0;
    std::size_t doLinii = 0; // the last answer
    std::vector<std::size_t> odp;
};

// "A) 3 B) 4 C) 5 D) 22", as a PDF copies answers set side by side: the four answers, each with
// its label; nothing where the line is not so.
std::vector<std::string_view> odpowiedziWLinii(std::string_view linia) {
    std::string_view t = bezOdstepow(linia);
    if (t.substr(0, 2) == "- ") {
        t = plikPytan::bezOdstepowWokol(t.substr(2));
    }
    if (t.size() < 3 || (t[0] != 'A' && t[0] != 'a') || (t[1] != ')' && t[1] != '.')) {
        return {};
    }
    std::vector<std::string_view> wynik;
    std::size_t od = 0;
    for (char litera = 'B'; litera <= 'D'; ++litera) {
        const std::string etykieta = std::string(" ") +
                                     static_cast<char>(t[0] == 'a' ? litera - 'A' + 'a' : litera) +
                                     t[1] + " ";
        const std::size_t i = t.find(etykieta, od + 2);
        if (i == std::string_view::npos) {
            return {};
        }
        wynik.push_back(plikPytan::bezOdstepowWokol(t.substr(od, i - od)));
        od = i + 1;
    }
    wynik.push_back(plikPytan::bezOdstepowWokol(t.substr(od)));
    return wynik;
}

} // namespace

std::optional<Test> przeczytajTest(const std::vector<std::string_view> &surowe,
                                   const Dialekt &dialekt) {
    std::vector<Linia> linie;
    linie.reserve(surowe.size());
    for (std::size_t i = 0; i < surowe.size(); ++i) {
        const std::vector<std::string_view> wJednej = odpowiedziWLinii(surowe[i]);
        for (const std::string_view s : wJednej.empty() ? std::vector{surowe[i]} : wJednej) {
            linie.push_back(przeanalizuj(s, dialekt));
            linie.back().linia = static_cast<long long>(i) + 1;
        }
    }
    const std::size_t n = linie.size();
    Test test;
    test.dialekt = &dialekt;
    // What keeps questions from being converted: the first place of each question (or of a
    // line no question holds), in the order of the lines.
    struct Blad {
        long long linia;
        std::string brak;
        long long pytanie; // -1: none
    };
    std::vector<Blad> bledy;
    long long biezace = -1; // the question whose key is being read
    const auto blad = [&bledy, &linie, &biezace](std::size_t i, std::string brak) {
        bledy.push_back({linie[i].linia, std::move(brak), biezace});
    };
    const auto nastepnaZTekstem = [&](std::size_t i) {
        while (i < n && (linie[i].typ == Typ::Pusta || linie[i].typ == Typ::Poza)) {
            ++i;
        }
        return i;
    };

    // The answers, A to D in order, blank lines between them allowed.
    std::vector<Grupa> grupy;
    for (std::size_t i = 0; i < n;) {
        if (linie[i].typ != Typ::Odpowiedz) {
            ++i;
            continue;
        }
        if (linie[i].litera != 'A') {
            blad(i, "odpowiedź bez odpowiedzi A przed nią");
            ++i;
            continue;
        }
        Grupa g;
        g.od = i;
        std::size_t j = i;
        while (j < n && linie[j].typ == Typ::Odpowiedz &&
               linie[j].litera == static_cast<char>('A' + g.odp.size())) {
            g.odp.push_back(j);
            g.doLinii = j;
            j = nastepnaZTekstem(j + 1);
        }
        grupy.push_back(g);
        i = g.doLinii + 1;
    }
    if (grupy.empty() || std::none_of(grupy.begin(), grupy.end(),
                                      [](const Grupa &g) { return g.odp.size() >= 3; })) {
        return std::nullopt;
    }
    // A letter alone under the answers: the quiz's own blocks, which the shift search reads.
    for (const Grupa &g : grupy) {
        const std::size_t za = nastepnaZTekstem(g.doLinii + 1);
        if (za < n && linie[za].literaQuizu && linie[za].typ != Typ::Klucz) {
            return std::nullopt;
        }
    }

    std::vector<char> wlasne(n, 0); // the lines a question takes
    std::vector<std::size_t> poczatki;
    for (std::size_t gi = 0; gi < grupy.size(); ++gi) {
        const Grupa &g = grupy[gi];
        const std::size_t granica = gi == 0 ? 0 : grupy[gi - 1].doLinii + 1;
        // Its text: the lines above the answers, up to a blank line; from its number, if any.
        std::size_t k = g.od;
        while (k > granica && (linie[k - 1].typ == Typ::Pusta || linie[k - 1].typ == Typ::Poza)) {
            --k;
        }
        std::size_t gora = k;
        while (gora > granica &&
               (linie[gora - 1].typ == Typ::Tekst || linie[gora - 1].typ == Typ::Numer) &&
               !linie[gora - 1].wyjasnienie) {
            --gora;
        }
        std::size_t start = gora;
        for (std::size_t i = gora; i < k; ++i) {
            if (linie[i].typ == Typ::Numer) {
                start = i;
            }
        }
        PytanieTestu p;
        for (std::size_t i = start; i < k; ++i) {
            wlasne[i] = 1;
            if (!linie[i].tekst.empty()) {
                p.tresc += (p.tresc.empty() ? "" : " ") + linie[i].tekst;
            }
        }
        poczatki.push_back(start < k ? start : g.od);
        for (const std::size_t o : g.odp) {
            wlasne[o] = 1;
            p.odpowiedzi.push_back(linie[o].tekst);
        }
        test.pytania.push_back(std::move(p));
    }

    // The key list, wherever it stands.
    std::map<long long, char> lista;
    std::size_t liniaListy = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (linie[i].typ != Typ::Lista || wlasne[i] != 0) {
            continue;
        }
        wlasne[i] = 1;
        liniaListy = std::min(liniaListy, i);
        for (const auto &[numer, l] : linie[i].pary) {
            const std::size_t ile = test.pytania.size();
            if (numer < 1 || numer > static_cast<long long>(ile)) {
                blad(i, "w kluczu jest pytanie " + liczba(numer) + ", a pytań jest " +
                            liczba(static_cast<long long>(ile)));
            } else if (!lista.emplace(numer, l).second) {
                blad(i, "klucz podaje pytanie " + liczba(numer) + " dwa razy");
            }
        }
    }

    // Each question's key, and what lies between it and the next question.
    std::vector<long long> wyjasnienia;
    std::vector<long long> zakonczenie;
    bool zKluczem = false;
    for (std::size_t gi = 0; gi < grupy.size(); ++gi) {
        const Grupa &g = grupy[gi];
        PytanieTestu &p = test.pytania[gi];
        const std::size_t koniec = gi + 1 < grupy.size() ? poczatki[gi + 1] : n;
        biezace = static_cast<long long>(gi);
        const bool ostatnie = gi + 1 == grupy.size();
        std::set<char> litery;
        std::vector<std::string> teksty;
        long long oznaczonych = 0;
        long long pogrubionych = 0;
        for (std::size_t o = 0; o < g.odp.size(); ++o) {
            oznaczonych += linie[g.odp[o]].oznaczona ? 1 : 0;
            pogrubionych += linie[g.odp[o]].pogrubiona ? 1 : 0;
        }
        for (std::size_t o = 0; o < g.odp.size(); ++o) {
            const Linia &l = linie[g.odp[o]];
            if (l.oznaczona || (oznaczonych == 0 && pogrubionych == 1 && l.pogrubiona)) {
                litery.insert(static_cast<char>('A' + o));
            }
        }
        if (oznaczonych > 1) {
            blad(g.od, "kilka odpowiedzi oznaczonych jako poprawne");
        }
        bool poKluczu = false;
        bool poPustej = false;
        bool zlyKlucz = false;
        for (std::size_t i = g.doLinii + 1; i < koniec; ++i) {
            const Linia &l = linie[i];
            if (l.typ == Typ::Pusta || l.typ == Typ::Poza) {
                poPustej = true;
                continue;
            }
            if (wlasne[i] != 0) {
                continue;
            }
            if (l.typ == Typ::Klucz) {
                wlasne[i] = 1;
                poKluczu = true;
                // A key that names an answer by its text: the one answer written so; else the
                // letter it begins with.
                std::size_t ktora = g.odp.size();
                long long ile = 0;
                for (std::size_t o = 0; o < g.odp.size(); ++o) {
                    if (maleLitery(linie[g.odp[o]].tekst) ==
                        maleLitery(plikPytan::bezOdstepowWokol(std::string_view(l.tekst)))) {
                        ktora = o;
                        ++ile;
                    }
                }
                if (ile == 1) {
                    litery.insert(static_cast<char>('A' + ktora));
                } else if (l.litera != 0 && dwieLitery(l.tekst)) {
                    blad(i, "klucz " + cytat(l.tekst, 30) + " podaje kilka liter");
                    zlyKlucz = true;
                } else if (l.litera != 0) {
                    litery.insert(l.litera);
                } else {
                    blad(i, "klucz " + cytat(l.tekst, 30) + " nie wskazuje jednej odpowiedzi");
                    zlyKlucz = true;
                }
                continue;
            }
            if (!poKluczu && !poPustej && piataEtykieta(l.tekst)) {
                blad(g.od, "5 odpowiedzi zamiast 4");
            }
            if (l.typ == Typ::Numer && l.tekst.empty()) {
                wlasne[i] = 1; // a header that only numbers the next question
                continue;
            }
            if (!poKluczu && !poPustej && !l.wyjasnienie) {
                blad(i, "nie wiadomo, czy to dalszy ciąg odpowiedzi " +
                            std::string(1, static_cast<char>('A' + g.odp.size() - 1)));
            }
            (ostatnie && !l.wyjasnienie ? zakonczenie : wyjasnienia).push_back(linie[i].linia);
            wlasne[i] = 1;
        }
        if (const auto z = lista.find(static_cast<long long>(gi) + 1); z != lista.end()) {
            litery.insert(z->second);
        }
        zKluczem = zKluczem || !litery.empty();
        if (g.odp.size() != odpowiedzi) {
            blad(g.od, liczba(static_cast<long long>(g.odp.size())) + " odpowiedzi zamiast 4");
        } else if (p.tresc.empty()) {
            blad(g.od, "brak treści pytania nad odpowiedziami");
        } else if (litery.size() > 1) {
            blad(g.od, "klucz wskazuje kilka odpowiedzi");
        } else if (litery.empty() && !zlyKlucz) {
            blad(liniaListy < n ? liniaListy : g.doLinii,
                 liniaListy < n ? "w kluczu brak pytania " + liczba(static_cast<long long>(gi) + 1)
                                : "brak poprawnej odpowiedzi");
        } else if (litery.empty()) {
            // said at the key's line
        } else if (*litery.begin() < 'A' || *litery.begin() > 'D') {
            blad(g.od,
                 std::string("klucz wskazuje odpowiedź ") + *litery.begin() + ", której nie ma");
        } else {
            p.klucz = *litery.begin();
        }
    }
    biezace = -1;
    std::stable_sort(bledy.begin(), bledy.end(),
                     [](const Blad &a, const Blad &b) { return a.linia < b.linia; });
    std::set<long long> nazwane;
    for (Blad &b : bledy) {
        if (b.pytanie >= 0 && !nazwane.insert(b.pytanie).second) {
            continue; // one place a question: what follows from the first
        }
        if (test.zlaLinia == 0) {
            test.zlaLinia = b.linia;
            test.brak = std::move(b.brak);
        } else if (b.linia != test.zlaLinia &&
                   (test.dalszeBledy.empty() || test.dalszeBledy.back().first != b.linia)) {
            test.dalszeBledy.emplace_back(b.linia, std::move(b.brak));
        }
    }
    if (!zKluczem) {
        // No key anywhere: a test to be typed, perhaps the quiz's own blocks without letters.
        return std::nullopt;
    }

    // What is left: before the first question, its opening.
    std::vector<long long> wstep;
    std::string pierwszyWstep; // its first line, in small letters
    for (std::size_t i = 0; i < poczatki.front(); ++i) {
        if (linie[i].typ == Typ::Pusta || linie[i].typ == Typ::Poza || wlasne[i] != 0) {
            continue;
        }
        if (linie[i].typ == Typ::Numer && linie[i].tekst.empty()) {
            continue;
        }
        wlasne[i] = 1;
        if (wstep.empty()) {
            pierwszyWstep = maleLitery(linie[i].tekst);
        }
        wstep.push_back(linie[i].linia);
    }
    std::vector<long long> strony;
    std::vector<long long> poza;
    bool zMarkdownem = false; // "**", "###", "- A)"
    for (std::size_t i = 0; i < n; ++i) {
        if (linie[i].typ == Typ::Poza) {
            (linie[i].numerStrony ? strony : poza).push_back(linie[i].linia);
        } else if (wlasne[i] == 0 && linie[i].typ != Typ::Pusta &&
                   !(linie[i].typ == Typ::Numer && linie[i].tekst.empty())) {
            wyjasnienia.push_back(linie[i].linia);
        }
        zMarkdownem = zMarkdownem || linie[i].markdown;
    }
    std::sort(wyjasnienia.begin(), wyjasnienia.end());
    // The source shows itself: by its opening words or markdown, or by its own lines.
    const bool zeWstepem =
        zMarkdownem ||
        std::any_of(dialekt.slowaWstepu.begin(), dialekt.slowaWstepu.end(),
                    [&](std::string_view s) { return pierwszyWstep.rfind(s, 0) == 0; });
    if ((!dialekt.slowaWstepu.empty() && !zeWstepem) || (!dialekt.poza.empty() && poza.empty())) {
        return std::nullopt;
    }
    dodaj(test.pominiete, std::string(dialekt.nazwaPoza), std::move(poza));
    dodaj(test.pominiete, "numery stron", std::move(strony));
    dodaj(test.pominiete, std::string(dialekt.wstep), std::move(wstep));
    dodaj(test.pominiete, "wyjaśnienia", std::move(wyjasnienia));
    dodaj(test.pominiete, std::string(dialekt.zakonczenie), std::move(zakonczenie));
    poKolei(test.pominiete);
    return test;
}

} // namespace quizCheck
