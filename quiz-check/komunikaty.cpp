#include "komunikaty.h"

#include "ksztalty.h"
#include "plik_pytan.h"
#include "pominiete.h"
#include "przesuniecia.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace quizCheck {

namespace {

using plikPytan::liniiWBloku;

// The most characters of a finding's first line after "błąd: ", and of its note after
// "uwaga: ": what a teacher takes in at a glance.
constexpr std::size_t najdluzszyOpis = 100;
constexpr std::size_t najdluzszaUwaga = 120;

// How long quoted text may be, tried from the first on until the line fits.
constexpr std::array<std::size_t, 9> dlugosciCytatu = {40, 30, 24, 20, 16, 12, 10, 8, 6};

// The words of one finding, its quotes cut to `q` characters: what is wrong, the hint when it
// is not made from edits, and the note, the fullest first and then shorter ones that leave out
// what matters least.
struct Slowa {
    std::string opis;
    std::string wskazowka;
    std::vector<std::string> uwagi;
    std::string zaimek{}; // the lines to write, in a hint made from edits: "ją", "je"
};

bool odpowiedz(Rola r) {
    return r >= Rola::OdpowiedzA && r <= Rola::OdpowiedzD;
}

// What the quiz takes line `numer` for, as in "quiz weźmie ją za …"; empty past the five
// questions.
std::string rolaLinii(long long numer) {
    if (numer < 1 || numer > liniiPytan) {
        return {};
    }
    const int r = static_cast<int>(numer - 1);
    const std::string pytanie = liczba(pytanieRoli(r));
    switch (rola(r)) {
    case Rola::Tresc:
        return "treść pytania " + pytanie;
    case Rola::Poprawna:
        return "literę poprawnej odpowiedzi pytania " + pytanie;
    case Rola::Odstep:
        return "pustą linię po pytaniu " + pytanie;
    default:
        return std::string("odpowiedź ") + literaRoli(rola(r)) + " pytania " + pytanie;
    }
}

const char *const bezPunktu = "quiz nie przyzna za to pytanie punktu";
const char *const zadnegoPytania = "za żadne pytanie nie przyzna punktu";
const char *const nikt = "nikt tego nie wpisze, więc quiz nie przyzna za to pytanie punktu";
const char *const krzaki = "quiz pokaże z niego same krzaki i za żadne pytanie nie przyzna punktu";

// "pytanie 4", "pytań 4–5": the questions after "w środku", "nie ma".
std::string dopelniacz(const std::vector<int> &numery) {
    const std::string nazwa = pytania(numery);
    return (numery.size() == 1 ? "pytania" : "pytań") + nazwa.substr(nazwa.find(' '));
}

// That the questions will not score: " i nie przyzna za nie punktu", " i za żadne nie przyzna
// punktu".
std::string bezPunktow(std::size_t ile) {
    return ile == 1 ? " i nie przyzna za nie punktu" : " i za żadne nie przyzna punktu";
}

// ----- slips ----------------------------------------------------------------------------------

// What is missing, as in "brakuje odpowiedzi C".
std::string czegoBrakuje(const std::vector<int> &role, bool etykiety) {
    static const std::array<const char *, liniiWBloku> nazwy = {
        "treści pytania", "odpowiedzi", "odpowiedzi",
        "odpowiedzi",     "odpowiedzi", "litery poprawnej odpowiedzi",
        "pustej linii"};
    static const std::array<const char *, 5> ileOdpowiedzi = {
        "", "jednej odpowiedzi", "dwóch odpowiedzi", "trzech odpowiedzi", "czterech odpowiedzi"};
    std::vector<std::string> czesci;
    for (std::size_t i = 0; i < role.size();) {
        const Rola r = rola(role[i]);
        if (!odpowiedz(r)) {
            czesci.emplace_back(nazwy[static_cast<std::size_t>(r)]);
            ++i;
            continue;
        }
        // Answers that follow each other: "odpowiedzi A, B i C", or without labels to tell
        // which of them is missing, "dwóch odpowiedzi".
        std::vector<std::string> litery;
        std::size_t j = i;
        for (; j < role.size() && odpowiedz(rola(role[j])) &&
               pytanieRoli(role[j]) == pytanieRoli(role[i]);
             ++j) {
            litery.emplace_back(1, literaRoli(rola(role[j])));
        }
        czesci.push_back(etykiety ? "odpowiedzi " + wyliczenie(litery)
                                  : ileOdpowiedzi[std::min<std::size_t>(litery.size(), 4)]);
        i = j;
    }
    return wyliczenie(czesci);
}

// Where a slip stands: "pytanie 2", "między pytaniem 1 a 2", "przed pytaniem 1".
std::string gdzie(int pozycja) {
    if (pozycja % liniiWBloku == 0 && pozycja < liczbaRol) {
        const int nastepne = pytanieRoli(pozycja);
        return nastepne == 1 ? std::string("przed pytaniem 1")
                             : "między pytaniem " + liczba(nastepne - 1) + " a " + liczba(nastepne);
    }
    return "pytanie " + liczba(pytanieRoli(std::min(pozycja, liczbaRol - 1)));
}

std::string wygladaNa(Wyglad wyglad) {
    switch (wyglad) {
    case Wyglad::Tytul:
        return " (wygląda na tytuł)";
    case Wyglad::Naglowek:
        return " (wygląda na nagłówek)";
    case Wyglad::Komentarz:
        return " (wygląda na komentarz)";
    case Wyglad::Ozdobna:
        return " (wygląda na linię oddzielającą pytania)";
    case Wyglad::Odpowiedz:
        return " (wygląda na odpowiedź)";
    case Wyglad::Litera:
        return " (wygląda na literę)";
    case Wyglad::Zwykly:
        break;
    }
    return {};
}

// "pusta linia za dużo", "3 puste linie za dużo", "linia za dużo (wygląda na tytuł)"
std::string zaDuzo(const Poslizg &poslizg) {
    const Przesuniecie &p = poslizg.przesuniecie;
    if (poslizg.pusteOd != 0) {
        return p.ile == 1 ? std::string("pusta linia za dużo")
                          : liczba(p.ile) +
                                forma(p.ile, " pusta linia", " puste linie", " pustych linii") +
                                " za dużo";
    }
    if (p.ile == 1) {
        return "linia za dużo" + wygladaNa(poslizg.wyglad);
    }
    return liczba(p.ile) + forma(p.ile, " linia", " linie", " linii") + " za dużo";
}

// Which questions come out garbled, and whether any of them can be scored: "quiz pokaże
// pomieszane pytania 2–5 i za żadne nie przyzna punktu".
std::string pomieszane(const Poslizg &poslizg) {
    const std::vector<int> &popsute = poslizg.popsute;
    if (popsute.empty()) {
        return {};
    }
    return "pokaże pomieszane " + pytania(popsute) +
           (poslizg.zadnegoPunktu ? bezPunktow(popsute.size()) : std::string());
}

// The note of a slip: what the quiz takes the lines for (`czyta`, "weźmie ją za treść pytania
// 1"), the questions garbled, and the slips it must be mended with; with less and less of it.
std::vector<std::string> uwagiPoslizgu(const Poslizg &poslizg, const std::string &czyta) {
    const std::string skutek = pomieszane(poslizg);
    std::string razem;
    if (!poslizg.razemZ.empty()) {
        std::vector<std::string> linie;
        for (const long long l : poslizg.razemZ) {
            linie.push_back(liczba(l));
        }
        razem = std::string("popraw to razem z ") +
                (poslizg.razemZ.size() == 1 ? "linią " : "liniami ") + wyliczenie(linie) +
                ", bo jedno bez drugiego pomiesza dalsze pytania";
    }
    const auto zlozone = [&](bool zCzyta, bool zeSkutkiem) {
        std::string tekst;
        if (zCzyta && !czyta.empty()) {
            tekst = "quiz " + czyta + (zeSkutkiem && !skutek.empty() ? ", " + skutek : "");
        } else if (zeSkutkiem && !skutek.empty()) {
            tekst = "quiz " + skutek;
        }
        if (!razem.empty()) {
            tekst += (tekst.empty() ? "" : "; ") + razem;
        }
        return tekst;
    };
    std::vector<std::string> uwagi = {zlozone(true, true), zlozone(false, true),
                                      zlozone(false, false)};
    if (uwagi.front().empty()) {
        return {};
    }
    return uwagi;
}

Slowa slowa(const Poslizg &poslizg, std::size_t q) {
    const Przesuniecie &p = poslizg.przesuniecie;
    Slowa s;
    if (poslizg.niepewny) {
        // What the lines are meant for cannot be told (answers that are letters themselves):
        // which lines are suspect, and no guess at which of them is missing or too many.
        const int n = pytanieRoli(std::min(p.pozycja, liczbaRol - 1));
        const long long koniecBloku = plikPytan::pierwszaLiniaBloku(n) + liniiWBloku - 1;
        s.opis = "pytanie " + liczba(n) +
                 (koniecBloku > p.linia ? ": w liniach " + zakres(p.linia, koniecBloku)
                                        : ": koło linii " + liczba(p.linia)) +
                 " jakiejś linii brakuje albo jest za dużo";
        s.wskazowka = "sprawdź je";
        const std::string skutek = pomieszane(poslizg);
        // Why: answers that are letters look like correct answers; else each way of lining
        // the lines up would make another question score another letter.
        const std::string dlaczego =
            poslizg.litery ? "odpowiedzi to litery, więc nie wiadomo, która linia jest którą"
                           : "wstawienie albo usunięcie linii zmieniłoby literę innego pytania";
        s.uwagi = {dlaczego + (skutek.empty() ? "" : "; quiz " + skutek),
                   dlaczego + (poslizg.popsute.empty()
                                   ? ""
                                   : "; quiz pokaże pomieszane " + pytania(poslizg.popsute)),
                   dlaczego};
        return s;
    }
    std::string czyta;
    switch (p.rodzaj) {
    case Przesuniecie::Brak: {
        const std::string pytanie = "pytanie " + liczba(pytanieRoli(p.role.front())) + ": ";
        if (poslizg.wJednejLinii != 0) {
            std::vector<std::string> litery = {
                std::string(1, static_cast<char>(literaRoli(rola(p.role.front())) - 1))};
            for (const int r : p.role) {
                litery.emplace_back(1, literaRoli(rola(r)));
            }
            s.opis = pytanie + "odpowiedzi " + wyliczenie(litery) + " stoją w jednej linii";
            s.wskazowka =
                "rozdziel ją na " + liczba(static_cast<long long>(litery.size())) +
                forma(static_cast<long long>(litery.size()), " linię", " linie", " linii");
            czyta = "weźmie całą linię za jedną odpowiedź";
            break;
        }
        s.opis = pytanie + "brakuje " + czegoBrakuje(p.role, poslizg.etykiety);
        s.zaimek = p.ile == 1 ? "ją" : "je";
        break;
    }
    case Przesuniecie::Nadmiar: {
        s.opis = gdzie(p.pozycja) + ": " + zaDuzo(poslizg);
        if (p.ile == 1 && !poslizg.linie.empty() && !poslizg.linie.front().cytat.empty() &&
            !rolaLinii(p.linia).empty()) {
            czyta = "weźmie ją za " + rolaLinii(p.linia);
        }
        break;
    }
    case Przesuniecie::Zawiniecie: {
        const Rola r = rola(p.pozycja);
        const std::string co = r == Rola::Tresc ? std::string("treść pytania")
                                                : std::string("odpowiedź ") + literaRoli(r);
        const long long druga = p.linia + 1;
        s.opis = "pytanie " + liczba(pytanieRoli(p.pozycja)) + ": " + co + " zajmuje dwie linie";
        czyta = "weźmie " + cytat(poslizg.linie.front().cytat, q) + " za " + rolaLinii(druga);
        break;
    }
    }
    s.uwagi = uwagiPoslizgu(poslizg, czyta);
    return s;
}

// ----- the other findings ---------------------------------------------------------------------

// Notepad's way of writing a file anew as UTF-8, in the note of a hint that names the tool.
const char *const wNotatniku = "; w Notatniku: Zapisz jako…, kodowanie „UTF-8”";

// A document saved as plain text: the program to do it in, then the steps in the note.
const char *const wWordzie = "zapisz go jako zwykły tekst w Wordzie albo LibreOffice Writer";
const char *const krokiWorda = "Plik → Zapisz jako…, Zwykły tekst (.txt), kodowanie UTF-8";

Slowa slowa(const InnyPlik &p, std::size_t /*q*/) {
    switch (p.rodzaj) {
    case RodzajPliku::Utf16LE:
    case RodzajPliku::Utf16BE:
        return {
            "plik zapisano jako Unicode (UTF-16)", {}, {krzaki + std::string(wNotatniku), krzaki}};
    case RodzajPliku::Docx:
        return {"to dokument Worda (.docx)",
                wWordzie,
                {std::string(krokiWorda) + "; teraz quiz pokaże same krzaki"}};
    case RodzajPliku::Odt:
        return {"to dokument LibreOffice (.odt)",
                "zapisz go jako zwykły tekst w LibreOffice Writer",
                {"Plik → Zapisz jako…, Tekst (.txt), kodowanie UTF-8; teraz quiz pokaże "
                 "same krzaki"}};
    case RodzajPliku::Zip:
        return {"to archiwum ZIP, a nie zwykły tekst",
                "rozpakuj je i sprawdź plik z pytaniami",
                {krzaki}};
    case RodzajPliku::Doc:
        return {"to dokument Worda (.doc)",
                wWordzie,
                {std::string(krokiWorda) + "; teraz quiz pokaże same krzaki"}};
    case RodzajPliku::Rtf:
        return {"to plik RTF z WordPada",
                wWordzie,
                {std::string(krokiWorda) + " (WordPad nie zapisze UTF-8)"}};
    case RodzajPliku::Pdf:
        return {"to dokument PDF, a nie zwykły tekst",
                "skopiuj pytania do Notatnika i zapisz je jako UTF-8",
                {krzaki}};
    case RodzajPliku::Tekst:
        break;
    }
    return {};
}

// Where the file came from, in the teacher's words: "linie 1–6 wyglądają na wiersze arkusza
// (kolumny rozdzielone tabulatorami)".
Slowa slowa(const ObcyFormat &f, std::size_t /*q*/) {
    const Rozpoznany &r = f.rozpoznany;
    const std::string linie =
        r.od == r.doLinii ? "linia " + liczba(r.od) : "linie " + zakres(r.od, r.doLinii);
    const bool jedna = r.od == r.doLinii;
    const std::string wiersze =
        std::string("quiz weźmie każdy wiersz za jedną linię i ") + zadnegoPytania;
    Slowa s;
    std::string zamien = "zamień go na pytania: quiz-check --popraw";
    switch (r.format) {
    case Format::KonceCr:
        s.opis = "plik ma końce linii ze starego Maca";
        zamien = "popraw je: quiz-check --popraw";
        s.uwagi = {std::string("quiz zobaczy cały plik jako jedną linię i ") + zadnegoPytania};
        break;
    case Format::Cytat:
        s.opis = linie + (jedna ? " zaczyna" : " zaczynają") + " się od „>”, jak cytat w e-mailu";
        zamien = "usuń „>”: quiz-check --popraw";
        s.uwagi = {std::string("quiz pokaże „>” przed każdą linią i ") + zadnegoPytania};
        break;
    case Format::Tabulator:
    case Format::Kreski: {
        // Rows copied from a spreadsheet, or a markdown table from a chat.
        const bool tabela = r.format == Format::Kreski;
        s.opis = linie + (jedna    ? (tabela ? " wygląda na wiersz tabeli z czatu albo markdownu"
                                             : " wygląda na wiersz arkusza")
                          : tabela ? " wyglądają na tabelę z czatu albo markdownu"
                                   : " wyglądają na wiersze arkusza");
        zamien = jedna ? "zamień go na pytanie: quiz-check --popraw"
                       : "zamień je na pytania: quiz-check --popraw";
        s.uwagi = {std::string(tabela ? "kolumny rozdzielają kreski „|”; "
                                      : "kolumny rozdzielają tabulatory; ") +
                       wiersze,
                   wiersze};
        break;
    }
    case Format::Srednik:
    case Format::Przecinek:
        s.opis = "plik wygląda na arkusz zapisany jako CSV";
        s.uwagi = {std::string("kolumny rozdzielają ") +
                       (r.format == Format::Srednik ? "średniki; " : "przecinki; ") + wiersze,
                   wiersze};
        break;
    case Format::Aiken:
        s.opis = "plik wygląda na format Aiken z Moodle";
        s.uwagi = {std::string("quiz nie zna linii „ANSWER:” i ") + zadnegoPytania};
        break;
    case Format::Gift:
        s.opis = "plik wygląda na format GIFT z Moodle";
        s.uwagi = {std::string("quiz pokaże nawiasy { } z odpowiedziami i ") + zadnegoPytania};
        break;
    case Format::MoodleXml:
        s.opis = "plik wygląda na eksport XML z Moodle";
        s.uwagi = {std::string("quiz pokaże znaczniki XML i ") + zadnegoPytania};
        break;
    case Format::Test:
        s.opis = "plik wygląda na " + r.zrodlo;
        if (r.zlaLinia == 0) {
            s.opis += ": " + liczba(r.pytan) + forma(r.pytan, " pytanie", " pytania", " pytań") +
                      " z kluczem";
        }
        zamien = "zamień: quiz-check --popraw";
        s.uwagi = {std::string("quiz nie zna tego układu i ") + zadnegoPytania};
        break;
    }
    if (!r.pominiete.empty() && r.zlaLinia == 0) {
        // What goes with the conversion, said before it is made.
        const std::string pominie = "zamiana pominie " + opisPominietych(r.pominiete);
        // Where the lines are too many to name: what they are, and where they are told.
        std::vector<std::string> rodzaje;
        for (const Pominiete &p : r.pominiete) {
            rodzaje.push_back(p.co);
        }
        s.uwagi.insert(s.uwagi.begin(),
                       {pominie + "; teraz quiz " + zadnegoPytania, pominie,
                        "zamiana pominie " + wyliczenie(rodzaje) + " (linie poda --na-probe)"});
    }
    if (r.zlaLinia != 0) {
        // What keeps a question from being converted; then the rest with it.
        s.wskazowka = "popraw linię " + liczba(r.zlaLinia) + " (" + r.brak + ")";
        s.uwagi.insert(s.uwagi.begin(),
                       std::string("potem quiz-check --popraw zamieni je na pytania; teraz quiz ") +
                           zadnegoPytania);
    } else {
        s.wskazowka = zamien;
    }
    return s;
}

Slowa slowa(const NieDoZamiany &n, std::size_t /*q*/) {
    return {n.brak,
            "popraw linię " + liczba(n.linia),
            {"bez tego quiz-check --popraw nie zamieni pliku na pytania"}};
}

Slowa slowa(const PustyPlik &p, std::size_t /*q*/) {
    return {p.samePuste ? "plik ma same puste linie" : "plik jest pusty",
            wskazowkaBloku,
            {"quiz pokaże pięć pustych pytań i za żadne nie przyzna punktu"}};
}

Slowa slowa(const Niepelne &p, std::size_t /*q*/) {
    std::string opis;
    if (!p.pytania.empty()) {
        opis = "plik kończy się w środku " + dopelniacz(p.pytania);
        if (!p.brak.empty()) {
            opis += ", a " + dopelniacz(p.brak) + " w nim nie ma";
        }
    } else {
        opis = "plik kończy się po pytaniu " + liczba(p.brak.front() - 1) + ": " +
               dopelniacz(p.brak) + " w nim nie ma";
    }
    const std::size_t ile = p.pytania.size() + p.brak.size();
    return {opis,
            p.pytania.empty() ? "dopisz je" : "dopisz brakujące linie",
            {"quiz pokaże je z pustymi liniami" + bezPunktow(ile)}};
}

Slowa slowa(const PrzeniesionaLitera &p, std::size_t /*q*/) {
    return {"pytanie " + liczba(p.pytanie) + ": litera " + p.litera + " stoi nad odpowiedziami",
            {},
            {"quiz weźmie ją za odpowiedź A, pokaże pomieszane pytanie " + liczba(p.pytanie) +
                 bezPunktow(1),
             "quiz pokaże pomieszane pytanie " + liczba(p.pytanie) + bezPunktow(1)}};
}

Slowa slowa(const PustaTresc &p, std::size_t /*q*/) {
    return {"pytanie " + liczba(p.pytanie) + ": treść pytania jest pusta",
            "wpisz ją w linię " + liczba(plikPytan::pierwszaLiniaBloku(p.pytanie)),
            {"quiz pokaże pytanie bez treści"}};
}

Slowa slowa(const PusteOdpowiedzi &p, std::size_t /*q*/) {
    const long long od = plikPytan::pierwszaLiniaBloku(p.pytanie) + 1;
    return {"pytanie " + liczba(p.pytanie) + ": wszystkie cztery odpowiedzi są puste",
            "wpisz je w linie " + zakres(od, od + 3),
            {"quiz pokaże pytanie bez odpowiedzi"}};
}

// What a look-alike letter is: "litera cyrylicy", "szeroka litera".
std::string alfabet(char32_t kod) {
    if (kod >= 0x0400 && kod <= 0x04FF) {
        return "litera cyrylicy";
    }
    if (kod >= 0x0370 && kod <= 0x03FF) {
        return "litera grecka";
    }
    return "szeroka litera";
}

Slowa slowa(const ZlaPoprawna &p, std::size_t q) {
    const std::string pytanie = "pytanie " + liczba(p.pytanie) + ": ";
    const std::string cytowana = cytat(p.cytat, q);
    const std::string wpisz = "wpisz w linię " + liczba(p.linia) + " właściwą literę";
    switch (p.jak) {
    case ZlaPoprawna::Pusta:
        return {pytanie + "brak litery poprawnej odpowiedzi",
                "wpisz w linię " + liczba(p.linia) + " literę A, B, C albo D",
                {bezPunktu}};
    case ZlaPoprawna::Ozdobiona: {
        const std::string gdzieNiewidoczne =
            niewidoczne(p.cytat, "literą " + std::string(1, p.litera));
        if (!gdzieNiewidoczne.empty() && ksztaltLinii(p.cytat).samaLitera) {
            return {pytanie + gdzieNiewidoczne + ", a tego nie widać", {}, {nikt}};
        }
        const std::string z = zNiewidocznym(p.cytat);
        return {pytanie + cytowana + (z.empty() ? "" : " (" + z + ")") + " to nie sama litera",
                {},
                {nikt}};
    }
    case ZlaPoprawna::Podobna:
        return {pytanie + cytowana + " to " + alfabet(p.kod) +
                    (p.litera != 0 ? std::string(", nie zwykłe ") + p.litera
                                   : std::string(", nie litera A, B, C ani D")),
                wpisz,
                {nikt}};
    case ZlaPoprawna::ZEtykieta:
    case ZlaPoprawna::ZOpisem:
        return {pytanie + cytowana + " to nie sama litera", wpisz, {nikt}};
    case ZlaPoprawna::ZOdpowiedzi:
        return {pytanie + cytowana + " to odpowiedź, a nie jej litera", wpisz, {nikt}};
    case ZlaPoprawna::KilkaLiter:
        return {pytanie + cytowana + " to kilka liter",
                "zostaw w linii " + liczba(p.linia) + " tylko jedną, poprawną",
                {nikt}};
    case ZlaPoprawna::InnaLitera:
    case ZlaPoprawna::KilkaSlow:
    case ZlaPoprawna::Inna:
        break;
    }
    return {pytanie + cytowana + " to nie litera A, B, C ani D", wpisz, {nikt}};
}

Slowa slowa(const PustaOdpowiedzPoprawna &p, std::size_t /*q*/) {
    const std::string litera(1, p.litera);
    return {"pytanie " + liczba(p.pytanie) + ": poprawna odpowiedź " + litera + " jest pusta",
            "wpisz ją w linię " + liczba(p.liniaOdpowiedzi) + " albo popraw literę",
            {"quiz pokaże w jej miejscu pustą linię"}};
}

Slowa slowa(const TekstWOdstepie &p, std::size_t q) {
    if (!p.reszta.empty()) {
        return {"tu zaczyna się pytanie " + liczba(p.pytanie + 1) + " (" + cytat(p.cytat, q) + ")",
                {},
                {"quiz pokaże z treści pytania tylko " + cytat(p.reszta, q)}};
    }
    return {"pytanie " + liczba(p.pytanie) + ": w pustej linii po pytaniu stoi tekst (" +
                cytat(p.cytat, q) + ")",
            "usuń z niej tekst",
            {"quiz tej linii nie pokaże"}};
}

Slowa slowa(const NieUtf8 &p, std::size_t /*q*/) {
    // The file's own words: Notepad's "ANSI" for the Windows code page.
    std::string opis;
    std::string wskazowka;
    std::string notatnik;      // where following Notepad's way would spoil letters
    std::string wNotatnikuTez; // where it would not: its way beside quiz-check's
    switch (p.zapis) {
    case StaryZapis::Obojetny:
    case StaryZapis::Windows1250:
        opis = "polskie litery są zapisane w starym kodowaniu (ANSI)";
        notatnik = p.zUtf8 ? "Notatnik zepsułby linie zapisane w UTF-8; " : "";
        wNotatnikuTez = p.zUtf8 ? "" : wNotatniku;
        break;
    case StaryZapis::Iso88592:
        opis = "polskie litery są zapisane w starym kodowaniu (ISO-8859-2)";
        notatnik = "Notatnik pokazałby je źle; ";
        break;
    case StaryZapis::NieWiadomo:
        // Where the old code page cannot be told, no hint that could turn one letter into
        // another.
        opis = "w tej linii są znaki w nieznanym kodowaniu";
        wskazowka = "popraw je w edytorze i zapisz plik jako UTF-8";
        break;
    }
    const std::string gdzieJeszcze =
        p.ile > 1 ? "tak jest w " + liczba(p.ile) + " liniach pytań; " : std::string();
    return {opis,
            wskazowka,
            {gdzieJeszcze + notatnik + "quiz pokaże w ich miejscu krzaki („\xEF\xBF\xBD”)" +
                 wNotatnikuTez,
             gdzieJeszcze + notatnik + "quiz pokaże w ich miejscu krzaki („\xEF\xBF\xBD”)",
             gdzieJeszcze + "quiz pokaże w ich miejscu krzaki („\xEF\xBF\xBD”)"}};
}

Slowa slowa(const Gwiazdki &p, std::size_t q) {
    return {"pytanie " + liczba(p.pytanie) + ": gwiazdki pogrubienia w treści (" +
                cytat(p.cytat, q) + ")",
            "usuń je z linii " + liczba(p.linia),
            {"quiz pokaże je jako gwiazdki i nie pogrubi tekstu"}};
}

Slowa slowa(const Bom & /*bom*/, std::size_t /*q*/) {
    return {"na początku pliku stoi niewidoczny znak (tzw. BOM)",
            {},
            {"stoi on przed treścią pytania 1, a niektóre okna pokazują go jako krzaki" +
                 std::string(wNotatniku),
             "stoi on przed treścią pytania 1, a niektóre okna pokazują go jako krzaki"}};
}

Slowa slowa(const PomieszanePytania &p, std::size_t /*q*/) {
    Slowa s;
    s.opis = pytania(p.pytania) + (p.pytania.size() == 1 ? " jest przesunięte" : " są przesunięte");
    s.uwagi = {"quiz pokaże je pomieszane, choć da się za nie zdobyć punkt"};
    return s;
}

Slowa slowa(const ZleEtykiety &p, std::size_t q) {
    std::vector<std::string> litery;
    for (const char litera : p.litery) {
        litery.emplace_back(1, litera);
    }
    static const std::array<const char *, 4> ktora = {"pierwszą", "drugą", "trzecią", "czwartą"};
    const std::string ktoraZKolei = ktora[static_cast<std::size_t>(p.poprawna - 'A')];
    std::string kolejnosc;
    for (const std::string &l : litery) {
        kolejnosc += (kolejnosc.empty() ? "" : ", ") + l;
    }
    return {"pytanie " + liczba(p.pytanie) + ": odpowiedzi idą w kolejności " + kolejnosc,
            "ustaw je w kolejności A, B, C, D",
            {std::string("quiz uzna za odpowiedź ") + p.poprawna + " " + ktoraZKolei +
                 " z kolei (" + cytat(p.cytatPoprawnej, q) +
                 "), a uczeń wpisze literę, którą widzi",
             std::string("quiz uzna za odpowiedź ") + p.poprawna + " " + ktoraZKolei +
                 " z kolei, a uczeń wpisze literę, którą widzi"}};
}

Slowa slowa(const DalszePytania &p, std::size_t /*q*/) {
    if (!p.jakPytania) {
        const std::string linieTekstu =
            p.od == p.doLinii ? "linia " + liczba(p.od) : "linie " + zakres(p.od, p.doLinii);
        return {"po pytaniu 5 stoi jeszcze tekst (" + linieTekstu + "), którego quiz nie pokaże",
                {},
                {}};
    }
    const std::string ile = liczba(p.pytan) + forma(p.pytan, " pytanie", " pytania", " pytań");
    return {std::string("po pytaniu 5 ") + forma(p.pytan, "jest", "są", "jest") + " jeszcze " +
                ile + (p.pytan == 1 ? ": quiz go nie zada" : ": quiz ich nie zada"),
            p.pytan == 1 ? "jeśli ma być, zastąp nim inne" : "jeśli mają być, zastąp nimi inne",
            {}};
}

Slowa slowaUstalenia(const Ustalenie &ustalenie, std::size_t q) {
    return std::visit([q](const auto &tresc) { return slowa(tresc, q); }, ustalenie.tresc);
}

// With quotes of at most `q` characters: the hint's, the lines it names, of `qWskazowki` (0:
// the lines told by number alone).
Czesci czesci(const Ustalenie &ustalenie, const WidokPliku &widok, std::size_t q,
              std::size_t qWskazowki, bool krotko) {
    Slowa s = slowaUstalenia(ustalenie, q);
    // A finding with edits has its hint made from them; the others say their own.
    std::string wskazowkaSlowami =
        ustalenie.naprawa.pusta()
            ? s.wskazowka
            : wskazowka(ustalenie.naprawa, widok, qWskazowki, s.zaimek, krotko);
    if (wskazowkaSlowami.empty()) {
        wskazowkaSlowami = s.wskazowka; // a mend whose words are the finding's own
    }
    return {std::move(s.opis), std::move(wskazowkaSlowami)};
}

std::string pierwszaLinia(const Ustalenie &ustalenie, const WidokPliku &widok, std::size_t q,
                          bool krotko, std::size_t qWskazowki) {
    const Czesci c = czesci(ustalenie, widok, q, qWskazowki, krotko);
    return c.opis + (c.wskazowka.empty() ? "" : "; wskazówka: " + c.wskazowka);
}

// SGR sequences of a terminal's colours, as compilers colour their messages.
const char *const pogrubione = "\033[1m";
const char *const czerwone = "\033[1;31m";
const char *const fioletowe = "\033[1;35m";
const char *const turkusowe = "\033[1;36m";
const char *const zwykle = "\033[0m";

} // namespace

std::string tekst(const Ustalenie &ustalenie, const WidokPliku &widok) {
    // Quotes cut shorter first, down to what still reads as text; then words that a line can
    // be found without left out; then the shortest quotes; then lines told by number alone.
    std::string linia;
    for (const auto &[krotko, od, doQ] :
         {std::tuple{false, 0, 7}, std::tuple{true, 0, 9}, std::tuple{false, 7, 9}}) {
        for (auto q = dlugosciCytatu.begin() + od; q != dlugosciCytatu.begin() + doQ; ++q) {
            linia = pierwszaLinia(ustalenie, widok, *q, krotko, *q);
            if (znaki(linia) <= najdluzszyOpis) {
                return linia;
            }
        }
    }
    // A line of text deleted or moved is always shown: the teacher sees what goes.
    const bool usuwaTekst = std::any_of(
        ustalenie.naprawa.edycje.begin(), ustalenie.naprawa.edycje.end(), [](const Edycja &e) {
            const auto *u = std::get_if<UsunLinie>(&e);
            return (u != nullptr && !u->cytat.empty()) || std::holds_alternative<PrzeniesLinie>(e);
        });
    for (const bool krotko : {false, true}) {
        if (usuwaTekst) {
            break;
        }
        std::string bezCytatow = pierwszaLinia(ustalenie, widok, dlugosciCytatu.back(), krotko, 0);
        if (znaki(bezCytatow) <= najdluzszyOpis) {
            return bezCytatow;
        }
    }
    return linia;
}

Czesci czesciUstalenia(const Ustalenie &ustalenie, const WidokPliku &widok) {
    return czesci(ustalenie, widok, dlugosciCytatu.front(), dlugosciCytatu.front(), false);
}

std::string uwaga(const Ustalenie &ustalenie) {
    std::string najkrotsza;
    for (const std::size_t q : dlugosciCytatu) {
        for (const std::string &u : slowaUstalenia(ustalenie, q).uwagi) {
            if (znaki(u) <= najdluzszaUwaga) {
                return u;
            }
            najkrotsza = u;
        }
    }
    return najkrotsza;
}

std::string wierszUstalenia(const std::string &nazwaPliku, const Ustalenie &ustalenie,
                            const WidokPliku &widok, bool kolory) {
    const auto kolor = [kolory](const char *sekwencja) { return kolory ? sekwencja : ""; };
    const std::string poczatek = std::string(kolor(pogrubione)) + bezpiecznie(nazwaPliku) + ":" +
                                 liczba(ustalenie.linia) + ":" + kolor(zwykle) + " ";
    const std::string notatka = uwaga(ustalenie);
    const bool jestBlad = blad(ustalenie);
    return poczatek + kolor(jestBlad ? czerwone : fioletowe) +
           (jestBlad ? "błąd:" : "ostrzeżenie:") + kolor(zwykle) + " " + tekst(ustalenie, widok) +
           (notatka.empty()
                ? ""
                : "\n" + poczatek + kolor(turkusowe) + "uwaga:" + kolor(zwykle) + " " + notatka);
}

std::string podsumowanie(long long bledy, long long ostrzezenia) {
    const std::string ileBledow = liczba(bledy) + forma(bledy, " błąd", " błędy", " błędów");
    const std::string ileOstrzezen =
        liczba(ostrzezenia) + forma(ostrzezenia, " ostrzeżenie", " ostrzeżenia", " ostrzeżeń");
    if (bledy == 0) {
        return ostrzezenia == 0 ? "nie znaleziono błędów"
                                : "nie znaleziono błędów; " + ileOstrzezen;
    }
    return ostrzezenia == 0 ? ileBledow : ileBledow + " i " + ileOstrzezen;
}

} // namespace quizCheck
