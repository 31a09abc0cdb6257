// quiz-check's verdicts, one table: small question files made from one sound file by the
// slips that authors make, each with the exact messages it must give and its status. An error
// only where the quiz will show a broken question; every hint safe to follow.
#include "edycje.h"
#include "katalog_roboczy.h"
#include "komunikaty.h"
#include "ksztalty.h"
#include "odczyt.h"
#include "plik_pytan.h"
#include "pliki_pytan.h"
#include "pytania.h"
#include "sprawdzanie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace plikiPytan;

// One row of the table. `komunikaty` holds one element per finding, in the order the program gives
// them, and a finding with a note is still one element, with a line break inside it. A row with an
// empty list says that the file must give no finding at all, not even a warning.
struct Przypadek {
    std::string nazwa;
    std::string plik;
    std::vector<std::string> komunikaty;
    // Compared with 1 or 0 worked out from the findings, so a row that lists only warnings needs 0
    // and a row with at least one "błąd" needs 1.
    int status; // 0 without errors, 1 with errors
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// `Przypadek`. Without it a failing row would be printed as a dump of the struct's bytes instead
// of its name.
void PrintTo(const Przypadek &p, std::ostream *os) {
    *os << p.nazwa;
}

// The pieces of a text, one after another.
std::string razem(std::initializer_list<std::string_view> czesci) {
    // The pieces are views, and those made from temporary strings die at the end of the caller's
    // expression. The text is therefore copied into a string of its own before it is returned.
    std::string tekst;
    for (const std::string_view czesc : czesci) {
        tekst += czesc;
    }
    return tekst;
}

// A finding as the program writes it: its line, and its note on a line of its own after it.
std::string komunikat(long long linia, const std::string &rodzaj, const std::string &tekst,
                      const std::string &uwaga) {
    // The note repeats this whole prefix, so both lines of a finding name the same place. For
    // example blad(13, "x", "y") gives "quiz.txt:13: błąd: x", a line break, and "quiz.txt:13:
    // uwaga: y". With an empty note there is no second line, and no line break ends the text in
    // either case.
    const std::string poczatek = "quiz.txt:" + std::to_string(linia) + ": ";
    return poczatek + rodzaj + ": " + tekst +
           (uwaga.empty() ? "" : "\n" + poczatek + "uwaga: " + uwaga);
}

// This builds the expected text of an error. `quizCheck::blad`, used further down, is a different
// function that asks whether a finding is an error, so that one has to be written with its
// namespace.
std::string blad(long long linia, const std::string &tekst, const std::string &uwaga = {}) {
    return komunikat(linia, "błąd", tekst, uwaga);
}

std::string ostrzezenie(long long linia, const std::string &tekst, const std::string &uwaga = {}) {
    return komunikat(linia, "ostrzeżenie", tekst, uwaga);
}

// Begins with a space because it is glued to the end of other endings. It speaks of several
// questions, so rows where a single question is spoilt write out their own ending, " i nie da się
// za nie zdobyć punktu".
const std::string zadnegoPunktu = " i za żadne nie da się zdobyć punktu";
// The general rule of the layout, used as the hint where no single line can be named: an empty
// file, a file cut short, or lines out of place with no clear cause.
const std::string bloki = "każde pytanie to 7 linii: treść, cztery odpowiedzi, litera poprawnej "
                          "odpowiedzi i pusta linia";
const std::string nikt = "nikt tego nie wpisze, więc quiz nie przyzna za to pytanie punktu";
const std::string notatnik = "w Notatniku: Plik → Zapisz jako…, Kodowanie: UTF-8";

// The end of a slip's note: the questions it puts out of place, when the first one's correct
// answer stands in line `stoi`.
std::string pomieszane(const std::string &pytania, int pierwsze, long long stoi, long long czyta) {
    return ": quiz pokaże pomieszane " + pytania + " (poprawna odpowiedź pytania " +
           std::to_string(pierwsze) + " stoi w linii " + std::to_string(stoi) +
           ", a quiz czyta ją z linii " + std::to_string(czyta) + ")";
}

std::string zlaPoprawna(const std::string &opis, const std::string &wskazowka) {
    return blad(13, "pytanie 2: " + opis + "; wskazówka: " + wskazowka, nikt);
}

std::vector<Przypadek> przypadki() {
    std::vector<Przypadek> t;
    const Linie b = baza();

    // ----- sound files: no error, whatever their labels, separators and line ends -----------
    for (const char *forma : {"X) ", "x) ", "X. ", "x. ", "(X) ", "(x) ", "[X] ", "[x] ",
                              "X: ", "x: ", "X - ", "x - ", "X – ", "x – ", ""}) {
        // Fifteen label forms with five separators make 75 rows, each expecting silence. A
        // separator line may hold dashes, stars or equals signs without being reported as text in
        // the empty line, unlike the words in the row with several slips below.
        for (const char *odstep : {"", "---", "***", "* * *", "==="}) {
            t.push_back({std::string("etykiety „") + forma + "”, odstęp „" + odstep + "”",
                         plik(zOdstepem(zEtykietami(b, forma), odstep)),
                         {},
                         0});
        }
    }
    Linie krotkie = zEtykietami(b, "");
    for (std::size_t i = 0; i < krotkie.size(); i += 7) {
        // The question texts become "2+0" to "2+4", as short as an answer and with no labels to
        // tell the two apart. Such a file is still sound, so a guess based on length alone would
        // show up here as an unwanted finding.
        krotkie[i] = "2+" + std::to_string(i / 7);
    }
    t.push_back({"krótkie pytania bez etykiet", plik(krotkie), {}, 0});
    t.push_back({"crlf", plik(b, "\r\n"), {}, 0});
    t.push_back({"bez końca ostatniej linii", plik(usun(b, 35), "\n", false), {}, 0});
    t.push_back({"crlf bez końca ostatniej linii", plik(usun(b, 35), "\r\n", false), {}, 0});
    Linie dziesiec = b;
    dziesiec.insert(dziesiec.end(), b.begin(), b.end());
    t.push_back({"dziesięć pytań",
                 plik(dziesiec),
                 {ostrzezenie(36, "po pytaniu 5 stoi jeszcze 5 pytań (linie 36–69), a quiz zadaje "
                                  "tylko pięć pierwszych; wskazówka: jeśli mają być zadane, zamień "
                                  "nimi któreś z pięciu pierwszych")},
                 0});
    // Questions past the fifth: counted, and pointed at where their text starts.
    const struct {
        // The counts are chosen for the Polish plural. One takes "pytanie", 2 and 22 take "stoją"
        // and "pytania", and 5 and 12 take "stoi" and "pytań"; 12 ends in 2 but does not follow 2.
        // The hint changes only between one and many.
        long long pytan;
        const char *ilePytan;
        const char *wskazowka;
    } dalsze[] = {{1, "stoi jeszcze 1 pytanie", "jeśli ma być zadane, zamień nim"},
                  {2, "stoją jeszcze 2 pytania", "jeśli mają być zadane, zamień nimi"},
                  {5, "stoi jeszcze 5 pytań", "jeśli mają być zadane, zamień nimi"},
                  {12, "stoi jeszcze 12 pytań", "jeśli mają być zadane, zamień nimi"},
                  {22, "stoją jeszcze 22 pytania", "jeśli mają być zadane, zamień nimi"}};
    for (const auto &d : dalsze) {
        Linie wiecej = b;
        for (long long n = 0; n < d.pytan; ++n) {
            // Copies the first question with its empty line each time, so the number of lines
            // grows by exactly seven per question, which the range worked out below relies on.
            wiecej.insert(wiecej.end(), b.begin(), b.begin() + 7);
        }
        // Empty lines between the fifth question and the sixth: the message points past them.
        wiecej = wstaw(wiecej, 36, 3, "");
        const long long ostatnia = 38 + 7 * d.pytan - 1;
        t.push_back({"pytań po piątym: " + std::to_string(d.pytan),
                     plik(wiecej),
                     {ostrzezenie(39, std::string("po pytaniu 5 ") + d.ilePytan + " (linie 39–" +
                                          std::to_string(ostatnia) +
                                          "), a quiz zadaje tylko pięć pierwszych; wskazówka: " +
                                          d.wskazowka + " któreś z pięciu pierwszych")},
                     0});
    }
    // Lines of notes after the fifth question, not questions.
    t.push_back(
        {"notatki po piątym pytaniu",
         plik(wstaw(b, 36, {"Źródło: podręcznik, rozdział 3", "Do powtórki na piątek"})),
         {ostrzezenie(36, "po pytaniu 5 stoi jeszcze tekst (linie 36–37), który nie wygląda "
                          "na pytania: quiz go nie pokaże")},
         0});
    // The quiz takes the letter in either case, so a small one is no slip and must not bring even
    // a warning.
    t.push_back({"mała litera poprawnej odpowiedzi", plik(zamien(b, 13, "c")), {}, 0});
    // White space around the letter is ignored, a tab and a stray CR included. The no-break space
    // further down is not treated so: it makes the answer impossible to type and is an error.
    t.push_back({"poprawna z odstępami wokół", plik(zamien(b, 13, " \tC \r")), {}, 0});

    // ----- correct-answer lines that nobody can type ----------------------------------------
    const std::string zostawC = "zostaw w linii 13 samą literę C";
    // The careful form of the hint. It is used where C is only inferred, from the text of an
    // answer, from a word before the letter or from a look-alike letter of another script. The
    // plain form above is for lines where C itself stands with only brackets, a dot or an unseen
    // character beside it.
    const std::string chybaC = "jeśli chodzi o C, zostaw w linii 13 samą literę C";
    const std::string wpisz = "wpisz w linię 13 literę poprawnej odpowiedzi: A, B, C albo D";
    const auto samaLitera = [](const std::string &cytat) {
        return "poprawna odpowiedź to " + cytat + ", a ekran prosi o samą literę";
    };
    // For a line that names none of the four answers, such as "E" or "tak". No letter can be
    // suggested then, so these rows pair it with `wpisz`, while `samaLitera` goes with a hint that
    // names C.
    const auto innaLitera = [](const std::string &cytat) {
        return "poprawna odpowiedź to " + cytat + ", a ekran prosi o literę A, B, C albo D";
    };
    const struct {
        const char *nazwa;
        // In the rows below, bytes given in hex are kept in a separate literal when the next
        // character is itself a hex digit. "\xC2\xA0" followed by C in one literal would be read
        // as a single longer escape, \xA0C, and would not compile as the two characters meant. A
        // letter before the bytes needs no such split.
        const char *linia;
        std::string komunikat;
    } poprawne[] = {
        {"C)", "C)", zlaPoprawna(samaLitera("„C)”"), zostawC)},
        {"C.", "C.", zlaPoprawna(samaLitera("„C.”"), zostawC)},
        {"(C)", "(C)", zlaPoprawna(samaLitera("„(C)”"), zostawC)},
        {"[c]", "[c]", zlaPoprawna(samaLitera("„[c]”"), zostawC)},
        {"c)", "c)", zlaPoprawna(samaLitera("„c)”"), zostawC)},
        {"E", "E", zlaPoprawna(innaLitera("„E”"), wpisz)},
        {"e", "e", zlaPoprawna(innaLitera("„e”"), wpisz)},
        {"tak", "tak", zlaPoprawna(innaLitera("„tak”"), wpisz)},
        {"CD", "CD",
         zlaPoprawna("poprawna odpowiedź to kilka liter („CD”), a quiz uznaje tylko jedną",
                     "zostaw w linii 13 jedną literę: tej odpowiedzi, która jest poprawna")},
        {"B, C", "B, C",
         zlaPoprawna("poprawna odpowiedź to kilka liter („B, C”), a quiz uznaje tylko jedną",
                     "zostaw w linii 13 jedną literę: tej odpowiedzi, która jest poprawna")},
        {"słowo z odpowiedzi", "Warszawa",
         zlaPoprawna("w linii poprawnej odpowiedzi stoi treść odpowiedzi („Warszawa”), a ekran "
                     "prosi o jej literę",
                     chybaC)},
        {"cała odpowiedź", "C) Warszawa",
         zlaPoprawna("w linii poprawnej odpowiedzi stoi cała odpowiedź („C) Warszawa”), a ekran "
                     "prosi o samą literę",
                     chybaC)},
        {"litera po słowie", "Odp: C", zlaPoprawna(samaLitera("„Odp: C”"), chybaC)},
        // Characters that do not show, named in words, and where they stand.
        {"twarda spacja",
         "\xC2\xA0"
         "C",
         zlaPoprawna("przed literą C stoi twarda spacja, a tego nie widać", zostawC)},
        {"spacja zerowej szerokości", "C\xE2\x80\x8B",
         zlaPoprawna("za literą C stoi niewidoczny znak, a tego nie widać", zostawC)},
        {"twarda spacja i nawias",
         "\xC2\xA0"
         "C)",
         zlaPoprawna("poprawna odpowiedź to „ C)” (przed literą C stoi twarda spacja), a ekran "
                     "prosi o samą literę",
                     zostawC)},
        {"cyrylica", "\xD0\xA1",
         zlaPoprawna("poprawna odpowiedź to „\xD0\xA1”, ale to nie łacińska litera C, tylko "
                     "litera cyrylicy podobna do niej",
                     chybaC)},
        {"pełna szerokość", "\xEF\xBC\xA3",
         zlaPoprawna("poprawna odpowiedź to „\xEF\xBC\xA3”, ale to nie łacińska litera C, tylko "
                     "szeroka litera z pisma dalekowschodniego podobna do niej",
                     chybaC)},
        {"kilka słów", "tak i nie",
         zlaPoprawna("poprawna odpowiedź to kilka słów („tak i nie”), a ekran prosi o jedną "
                     "literę",
                     wpisz)},
        {"pusta", "",
         blad(13, "pytanie 2: linia poprawnej odpowiedzi jest pusta; wskazówka: " + wpisz,
              "quiz nie przyzna za to pytanie punktu")},
        {"same odstępy", " \t ",
         blad(13, "pytanie 2: linia poprawnej odpowiedzi jest pusta; wskazówka: " + wpisz,
              "quiz nie przyzna za to pytanie punktu")},
    };
    for (const auto &p : poprawne) {
        t.push_back(
            {std::string("poprawna: ") + p.nazwa, plik(zamien(b, 13, p.linia)), {p.komunikat}, 1});
    }
    // Two answers of the same text: no letter is clear.
    t.push_back(
        {"poprawna: tekst dwóch odpowiedzi",
         plik(zamien(zamien(zamien(b, 10, "B) Warszawa"), 11, "C) Warszawa"), 13, "Warszawa")),
         {zlaPoprawna("w linii poprawnej odpowiedzi stoi treść odpowiedzi („Warszawa”), a "
                      "ekran prosi o jej literę",
                      wpisz)},
         1});

    // ----- other broken questions and files ---------------------------------------------------
    t.push_back({"pusta treść",
                 plik(zamien(b, 8, " ")),
                 {blad(8,
                       "pytanie 2: treść pytania (linia 8) jest pusta; wskazówka: wpisz treść "
                       "pytania w linię 8",
                       "quiz pokaże pytanie bez treści")},
                 1});
    // A letter made bare does not mend a question without text: no hint claims it does.
    t.push_back({"pusta treść i litera z nawiasem",
                 plik(zamien(zamien(b, 8, ""), 13, "C)")),
                 {blad(8,
                       "pytanie 2: treść pytania (linia 8) jest pusta; wskazówka: wpisz treść "
                       "pytania w linię 8",
                       "quiz pokaże pytanie bez treści"),
                  zlaPoprawna(samaLitera("„C)”"), zostawC)},
                 1});
    Linie bezOdpowiedzi = b;
    for (long long l = 9; l <= 12; ++l) {
        bezOdpowiedzi = zamien(bezOdpowiedzi, l, "");
    }
    t.push_back({"cztery puste odpowiedzi",
                 plik(bezOdpowiedzi),
                 {blad(9,
                       "pytanie 2: wszystkie cztery odpowiedzi (linie 9–12) są puste; "
                       "wskazówka: wpisz odpowiedzi w linie 9–12",
                       "quiz pokaże pytanie bez odpowiedzi")},
                 1});
    t.push_back({"pusty plik",
                 "",
                 {blad(1, "plik jest pusty; wskazówka: " + bloki,
                       "quiz pokaże pięć pustych pytań" + zadnegoPunktu)},
                 1});
    // Ten lines of one space each. They count as empty, but the wording differs from that for a
    // file of no bytes, since the author can see that there are lines in it.
    t.push_back({"same puste linie",
                 plik(Linie(10, " ")),
                 {blad(1, "plik ma same puste linie; wskazówka: " + bloki,
                       "quiz pokaże pięć pustych pytań" + zadnegoPunktu)},
                 1});
    const std::string zPustymi = "quiz pokaże je z pustymi liniami i nie da się za nie zdobyć "
                                 "punktu";
    // Twenty lines end with the letter of question 3, the last line it needs: 14 lines for the
    // first two questions and six for the third. Only the empty line after it is gone, so question
    // 3 is not called incomplete and the gap starts with question 4.
    t.push_back({"dwadzieścia linii",
                 plik(Linie(b.begin(), b.begin() + 20)),
                 {blad(20,
                       "plik kończy się na linii 20: pytań 4–5 nie ma w pliku; wskazówka: "
                       "dopisz brakujące linie; " +
                           bloki,
                       zPustymi)},
                 1});
    // Twenty-one lines make three questions and three more belong to question 4: its text in 22
    // and answers A and B in 23 and 24. The message counts the gap from 25 and is placed at the
    // last line that exists.
    t.push_back({"dwadzieścia cztery linie",
                 plik(Linie(b.begin(), b.begin() + 24)),
                 {blad(24,
                       "plik kończy się na linii 24: pytanie 4 jest niepełne (brak linii od 25), "
                       "a pytania 5 nie ma w pliku; wskazówka: dopisz brakujące linie; " +
                           bloki,
                       zPustymi)},
                 1});
    t.push_back({"trzydzieści linii",
                 plik(Linie(b.begin(), b.begin() + 30)),
                 {blad(30,
                       "plik kończy się na linii 30: pytanie 5 jest niepełne (brak linii od "
                       "31); wskazówka: dopisz brakujące linie; " +
                           bloki,
                       zPustymi)},
                 1});
    t.push_back({"pusta odpowiedź o literze poprawnej",
                 plik(zamien(b, 11, "")),
                 {ostrzezenie(13,
                              "pytanie 2: poprawna odpowiedź to C, ale odpowiedź C (linia 11) "
                              "jest pusta; wskazówka: wpisz odpowiedź C w linię 11 albo popraw "
                              "literę poprawnej odpowiedzi",
                              "quiz pokaże w jej miejscu pustą linię")},
                 0});
    // Labels out of order: the student types what is shown, the quiz scores the place.
    t.push_back({"etykiety nie po kolei",
                 plik(zamien(zamien(b, 11, "D) Poznań"), 12, "C) Warszawa")),
                 {ostrzezenie(9,
                              "pytanie 2: odpowiedzi są oznaczone A, B, D i C, a quiz liczy je "
                              "po kolei; wskazówka: ustaw odpowiedzi w kolejności A, B, C, D",
                              "uczeń wpisze literę, którą widzi, a quiz uzna za odpowiedź C "
                              "trzecią z kolei (linia 11: „D) Poznań”)")},
                 0});

    // Several findings in one file: each at its own line, in line order.
    const Linie usterki = zamien(zamien(zamien(b, 28, "koniec pytania 4"), 20, "E"), 11, "");
    t.push_back({"kilka usterek",
                 "\xEF\xBB\xBF" + plik(usun(usterki, 35)),
                 {ostrzezenie(1,
                              "pytanie 1: na początku pliku stoi znak BOM, którego nie widać; "
                              "wskazówka: zapisz plik jako UTF-8 bez BOM (" +
                                  notatnik + ")",
                              "stoi on przed treścią pytania 1, a niektóre okna pokazują go jako "
                              "krzaki"),
                  ostrzezenie(13,
                              "pytanie 2: poprawna odpowiedź to C, ale odpowiedź C (linia 11) "
                              "jest pusta; wskazówka: wpisz odpowiedź C w linię 11 albo popraw "
                              "literę poprawnej odpowiedzi",
                              "quiz pokaże w jej miejscu pustą linię"),
                  blad(20,
                       "pytanie 3: poprawna odpowiedź to „E”, a ekran prosi o literę A, B, C "
                       "albo D; wskazówka: wpisz w linię 20 literę poprawnej odpowiedzi: A, B, "
                       "C albo D",
                       nikt),
                  ostrzezenie(28,
                              "pytanie 4: w pustej linii po pytaniu stoi tekst („koniec pytania "
                              "4”); wskazówka: usuń z niej tekst",
                              "quiz tej linii nie pokaże")},
                 1});

    // ----- text that is not a line of a question ------------------------------------------------
    t.push_back({"tytuł",
                 plik(wstaw(b, 1, {"Quiz z geografii"})),
                 {blad(1,
                       "przed pytaniem 1: linia 1 wygląda na tytuł i jest zbędna; wskazówka: "
                       "usuń linię 1 („Quiz z geografii”)",
                       "quiz czyta ją jako treść pytania 1, więc dalej wszystko jest o jedną linię "
                       "niżej" +
                           pomieszane("pytania 1–5", 1, 7, 6) + zadnegoPunktu)},
                 1});
    // A title above a file of fewer than five questions: the title is the line too many, not
    // lines missing in question 1.
    t.push_back({"tytuł nad trzema pytaniami",
                 plik(wstaw(Linie(b.begin(), b.begin() + 21), 1, {"Quiz z geografii"})),
                 {blad(1,
                       "przed pytaniem 1: linia 1 wygląda na tytuł i jest zbędna; wskazówka: "
                       "usuń linię 1 („Quiz z geografii”)",
                       "quiz czyta ją jako treść pytania 1, więc dalej wszystko jest o jedną linię "
                       "niżej" +
                           pomieszane("pytania 1–3", 1, 7, 6) + zadnegoPunktu),
                  blad(22,
                       "plik kończy się na linii 22: pytanie 4 jest niepełne (brak linii od "
                       "23), a pytania 5 nie ma w pliku; wskazówka: dopisz brakujące linie; " +
                           bloki,
                       zPustymi)},
                 1});
    Linie naglowki;
    for (int n = 0; n < 5; ++n) {
        naglowki.push_back("Pytanie " + std::to_string(n + 1) + ":");
        const auto od = b.begin() + std::ptrdiff_t{7} * n;
        naglowki.insert(naglowki.end(), od, od + 7);
    }
    // Each heading is told as a slip of its own of one line, although the shifts add up. The total
    // shows only in the numbers passed in `reszta`: the letter of question 1 stands in 7 and is
    // read from 6, while that of question 5 stands in 39 and is read from 34.
    const auto naglowek = [](int n, long long linia, const std::string &czyta,
                             const std::string &reszta) {
        // The first heading has no question before it, so it cannot be placed between two.
        const std::string gdzie =
            n == 1 ? std::string("przed pytaniem 1")
                   : "między pytaniem " + std::to_string(n - 1) + " a " + std::to_string(n);
        return blad(linia,
                    gdzie + ": linia " + std::to_string(linia) +
                        " wygląda na nagłówek pytania i jest zbędna; wskazówka: usuń linię " +
                        std::to_string(linia) + " („Pytanie " + std::to_string(n) + ":”)",
                    "quiz czyta ją jako " + czyta +
                        ", więc dalej wszystko jest o jedną linię niżej" + reszta);
    };
    t.push_back(
        {"nagłówki pytań",
         plik(naglowki),
         {naglowek(1, 1, "treść pytania 1", pomieszane("pytania 1–5", 1, 7, 6) + zadnegoPunktu),
          naglowek(2, 9, "odpowiedź A pytania 2",
                   pomieszane("pytania 2–5", 2, 15, 13) + zadnegoPunktu),
          naglowek(3, 17, "odpowiedź B pytania 3",
                   pomieszane("pytania 3–5", 3, 23, 20) + zadnegoPunktu),
          naglowek(4, 25, "odpowiedź C pytania 4",
                   pomieszane("pytania 4–5", 4, 31, 27) + zadnegoPunktu),
          naglowek(5, 33, "odpowiedź D pytania 5",
                   pomieszane("pytanie 5", 5, 39, 34) + " i nie da się za nie zdobyć punktu")},
         1});
    t.push_back({"komentarz",
                 plik(wstaw(b, 8, {"# pytania z geografii"})),
                 {blad(8,
                       "między pytaniem 1 a 2: linia 8 wygląda na komentarz i jest zbędna; "
                       "wskazówka: usuń linię 8 („# pytania z geografii”)",
                       "quiz czyta ją jako treść pytania 2, więc dalej wszystko jest o jedną linię "
                       "niżej" +
                           pomieszane("pytania 2–5", 2, 14, 13) + zadnegoPunktu)},
                 1});
    // A note between two questions: quoted and asked to go, not the empty line before it.
    t.push_back({"notatka między pytaniami",
                 plik(wstaw(b, 8, {"Na podstawie lekcji 7"})),
                 {blad(8,
                       "między pytaniem 1 a 2: linia 8 jest zbędna; wskazówka: usuń linię 8 („Na "
                       "podstawie lekcji 7”)",
                       "quiz czyta ją jako treść pytania 2, więc dalej wszystko jest o jedną linię "
                       "niżej" +
                           pomieszane("pytania 2–5", 2, 14, 13) + zadnegoPunktu)},
                 1});
    // A note among labelled answers: a line too many, quoted, not an answer.
    t.push_back({"notatka między odpowiedziami",
                 plik(wstaw(b, 10, {"Kraków to dawna stolica"})),
                 {blad(10,
                       "pytanie 2: linia 10 jest zbędna; wskazówka: usuń linię 10 („Kraków to "
                       "dawna stolica”)",
                       "quiz czyta ją jako odpowiedź B pytania 2, więc dalej wszystko jest o jedną "
                       "linię niżej" +
                           pomieszane("pytania 2–5", 2, 14, 13) + zadnegoPunktu)},
                 1});
    // A heading above the last question that still happens to score: a warning.
    t.push_back({"nagłówek nad ostatnim pytaniem",
                 plik(wstaw(usun(b, 33), 29, {"Zadanie dla chętnych:"})),
                 {ostrzezenie(29,
                              "pytanie 5: quiz pokaże linię 29 („Zadanie dla chętnych:”) jako "
                              "treść pytania 5, a dalsze linie nie na swoich miejscach; "
                              "wskazówka: usuń linię 29 („Zadanie dla chętnych:”) i dopisz "
                              "brakującą linię przed linią 34",
                              "za pytanie da się zdobyć punkt, ale uczeń zobaczy je pomieszane")},
                 0});
    Linie zawinietePytanie = zamien(b, 15, "Która rzeka jest");
    zawinietePytanie = wstaw(zawinietePytanie, 16, {"najdłuższa w Polsce?"});
    t.push_back({"pytanie w dwóch liniach",
                 plik(zawinietePytanie),
                 {blad(15,
                       "pytanie 3: treść pytania zajmuje dwie linie (15 i 16); wskazówka: "
                       "połącz linie 15 i 16",
                       "quiz czyta linię 16 („najdłuższa w Polsce?”) jako odpowiedź A pytania 3, "
                       "więc dalej wszystko jest o jedną linię niżej" +
                           pomieszane("pytania 3–5", 3, 21, 20) + zadnegoPunktu)},
                 1});
    // Wrapped into a short second line right after a separator: joined, the separator stays.
    t.push_back({"pytanie w dwóch liniach po pustej linii",
                 plik(wstaw(zamien(b, 8, "Stolica"), 9, {"Polski to:"})),
                 {blad(8,
                       "pytanie 2: treść pytania zajmuje dwie linie (8 i 9); wskazówka: połącz "
                       "linie 8 i 9",
                       "quiz czyta linię 9 („Polski to:”) jako odpowiedź A pytania 2, więc dalej "
                       "wszystko jest o jedną linię niżej" +
                           pomieszane("pytania 2–5", 2, 14, 13) + zadnegoPunktu)},
                 1});
    Linie zawinietaOdpowiedz = zamien(b, 10, "B) Gdańsk, miasto nad");
    zawinietaOdpowiedz = wstaw(zawinietaOdpowiedz, 11, {"morzem"});
    t.push_back({"odpowiedź w dwóch liniach",
                 plik(zawinietaOdpowiedz),
                 {blad(10,
                       "pytanie 2: odpowiedź B zajmuje dwie linie (10 i 11); wskazówka: połącz "
                       "linie 10 i 11",
                       "quiz czyta linię 11 („morzem”) jako odpowiedź C pytania 2, więc dalej "
                       "wszystko jest o jedną linię niżej" +
                           pomieszane("pytania 2–5", 2, 14, 13) + zadnegoPunktu)},
                 1});
    // The four answers on one line: said so, not three answers missing.
    t.push_back({"odpowiedzi w jednej linii",
                 plik(wstaw(usun(b, 9, 4), 9, {"A) Kraków B) Gdańsk C) Warszawa D) Poznań"})),
                 {blad(9,
                       "pytanie 2: odpowiedzi A, B, C i D stoją w jednej linii (9); wskazówka: "
                       "rozdziel linię 9 tak, żeby każda odpowiedź stała w osobnej linii",
                       "quiz czyta całą linię 9 jako jedną odpowiedź, więc dalej wszystko jest o 3 "
                       "linie wyżej" +
                           pomieszane("pytania 2–5", 2, 10, 13) + zadnegoPunktu)},
                 1});
    // The letter of the correct answer above the answers: one slip, one instruction.
    t.push_back(
        {"litera nad odpowiedziami",
         plik(usun(wstaw(b, 9, {"C"}), 14)),
         {blad(9,
               "pytanie 2: litera poprawnej odpowiedzi (C) stoi w linii 9, przed "
               "odpowiedziami, a nie po nich; wskazówka: przenieś literę C z linii 9 do "
               "linii 13",
               "quiz czyta ją jako odpowiedź A pytania 2, a odpowiedzi o jedną linię niżej, "
               "więc pokaże pomieszane pytanie 2 i nie da się za nie zdobyć punktu")},
         1});

    // ----- empty lines too many, answers missing ---------------------------------------------
    for (const long long ile : {1, 2, 3, 4, 5, 6, 7, 8, 12, 20, 22}) {
        std::string opis;
        if (ile == 1) {
            opis = "pusta linia 7 albo 8 jest zbędna";
        } else {
            // 2 to 4, 22 to 24: "są zbędne", "o 22 linie"; 5 to 21: "jest zbędnych", "o 12 linii".
            const bool kilka = (ile >= 2 && ile <= 4) || ile == 22;
            // The range takes in the line that belongs there, and the count leaves it out. For
            // three lines too many that is "3 z pustych linii 7–10 są zbędne".
            opis = std::to_string(ile) + " z pustych linii 7–" + std::to_string(7 + ile) +
                   (kilka ? " są zbędne" : " jest zbędnych");
        }
        const bool kilka = (ile >= 2 && ile <= 4) || ile == 22;
        const std::string oIle = ile == 1 ? "jedną linię"
                                 : kilka  ? std::to_string(ile) + " linie"
                                          : std::to_string(ile) + " linii";
        // Seven lines push every block down by one whole block: questions 3 to 5 are then
        // questions 2 to 4, sound, only one place later.
        const std::string popsute =
            ile == 7
                ? pomieszane("pytanie 2", 2, 13 + ile, 13) + " i nie da się za nie zdobyć punktu"
                : pomieszane("pytania 2–5", 2, 13 + ile, 13) + zadnegoPunktu;
        const std::string usun =
            ile == 1 ? "pustą linię 8" : "puste linie 8–" + std::to_string(7 + ile);
        t.push_back({std::to_string(ile) + " puste linie za dużo",
                     plik(wstaw(b, 8, static_cast<std::size_t>(ile), "")),
                     {blad(8, razem({"między pytaniem 1 a 2: ", opis, "; wskazówka: usuń ", usun}),
                           razem({"przez to dalej wszystko jest o ", oIle, " niżej", popsute}))},
                     1});
    }
    // Line numbers and counts past 255, 4095 and 65535: empty lines before the questions,
    // among them, after them.
    t.push_back({"300 pustych linii przed pytaniami",
                 plik(wstaw(b, 1, 300, "")),
                 {blad(1,
                       "przed pytaniem 1: puste linie 1–300 są zbędne; wskazówka: usuń puste "
                       "linie 1–300",
                       "przez to dalej wszystko jest o 300 linii niżej" +
                           pomieszane("pytania 1–5", 1, 306, 6) + zadnegoPunktu)},
                 1});
    t.push_back({"900 pustych linii między pytaniami",
                 plik(wstaw(b, 15, 900, "")),
                 {blad(15,
                       "między pytaniem 2 a 3: 900 z pustych linii 14–914 jest zbędnych; "
                       "wskazówka: usuń puste linie 15–914",
                       "przez to dalej wszystko jest o 900 linii niżej" +
                           pomieszane("pytania 3–5", 3, 920, 20) + zadnegoPunktu)},
                 1});
    // The second set of questions starts at 35 + 70000 + 1 = 70036 and its last letter stands in
    // 70069. The first five questions are untouched, so however many empty lines follow them, only
    // the warning about further questions is due.
    Linie daleko = wstaw(b, 36, 70000, "");
    daleko.insert(daleko.end(), b.begin(), b.end());
    t.push_back(
        {"70000 pustych linii po pytaniach",
         plik(daleko),
         {ostrzezenie(70036, "po pytaniu 5 stoi jeszcze 5 pytań (linie 70036–70069), a quiz "
                             "zadaje tylko pięć pierwszych; wskazówka: jeśli mają być "
                             "zadane, zamień nimi któreś z pięciu pierwszych")},
         0});
    // Further than the shift search looks: the questions that the quiz shows empty, each on
    // its own, and the rest counted where it starts.
    std::vector<std::string> puste;
    for (const int n : {3, 4, 5}) {
        // The first line of question n: 15, 22 and 29 for questions 3 to 5. Its answers are then
        // od + 1 to od + 4 and its letter is od + 5, so question 3 gives findings at 15, 16 and
        // 20. The nine errors are added in this order, which is also the order of their lines.
        const long long od = 7 * n - 6;
        const std::string pytanie = "pytanie " + std::to_string(n) + ": ";
        puste.push_back(blad(od,
                             pytanie + "treść pytania (linia " + std::to_string(od) +
                                 ") jest pusta; wskazówka: wpisz treść pytania w linię " +
                                 std::to_string(od),
                             "quiz pokaże pytanie bez treści"));
        const std::string odpowiedzi = std::to_string(od + 1) + "–" + std::to_string(od + 4);
        puste.push_back(
            blad(od + 1,
                 razem({pytanie, "wszystkie cztery odpowiedzi (linie ", odpowiedzi,
                        ") są puste; wskazówka: wpisz odpowiedzi w linie ", odpowiedzi}),
                 "quiz pokaże pytanie bez odpowiedzi"));
        puste.push_back(blad(od + 5,
                             pytanie +
                                 "linia poprawnej odpowiedzi jest pusta; wskazówka: wpisz w "
                                 "linię " +
                                 std::to_string(od + 5) +
                                 " literę poprawnej odpowiedzi: A, B, C albo D",
                             "quiz nie przyzna za to pytanie punktu"));
    }
    // Questions 3 to 5 of the sound file now start after 14 + 5000 lines, at 5015. They take 21
    // lines, the last of them empty, so the range ends at 5034. They are counted as questions
    // after the fifth, because the quiz has read its five before reaching them.
    puste.push_back(ostrzezenie(5015, "po pytaniu 5 stoją jeszcze 3 pytania (linie 5015–5034), a "
                                      "quiz zadaje tylko pięć pierwszych; wskazówka: jeśli mają "
                                      "być zadane, zamień nimi któreś z pięciu pierwszych"));
    t.push_back({"5000 pustych linii między pytaniami", plik(wstaw(b, 15, 5000, "")), puste, 1});

    // Indexed by the number of missing answers less one. A single missing answer is named without
    // a count, which is why the first entry is worded unlike the rest.
    const char *const brakujace[] = {"odpowiedzi A", "2 linii (odpowiedzi A i B)",
                                     "3 linii (odpowiedzi A, B i C)",
                                     "4 linii (odpowiedzi A, B, C i D)"};
    for (long long ile = 1; ile <= 4; ++ile) {
        const std::string oIle = ile == 1 ? "jedną linię" : std::to_string(ile) + " linie";
        t.push_back({std::to_string(ile) + " odpowiedzi brakuje",
                     plik(usun(b, 9, ile)),
                     {blad(9,
                           std::string("pytanie 2: brakuje ") + brakujace[ile - 1] +
                               (ile == 1 ? "; wskazówka: dopisz brakującą linię przed linią 9"
                                         : "; wskazówka: dopisz brakujące linie przed linią 9"),
                           razem({"przez to dalej wszystko jest o ", oIle, " wyżej",
                                  pomieszane("pytania 2–5", 2, 13 - ile, 13), zadnegoPunktu}))},
                     1});
    }
    // Two slips that put each other right, and one further on: the two told together, and
    // each question laid only to the slips since the last line in its place.
    const std::string razem = "; to i pomyłkę z linii ";
    const std::string bezDrugiej = " trzeba poprawić razem, bo jedna bez drugiej pomiesza "
                                   "dalsze pytania";
    t.push_back(
        {"dwa poślizgi, a dalej trzeci",
         plik(usun(usun(wstaw(b, 9, {""}), 15), 28)),
         {blad(9, "pytanie 2: pusta linia 9 jest zbędna; wskazówka: usuń pustą linię 9",
               "przez to dalej wszystko jest o jedną linię niżej" +
                   pomieszane("pytanie 2", 2, 14, 13) + " i nie da się za nie zdobyć punktu" +
                   razem + "15" + bezDrugiej),
          blad(15,
               "pytanie 2: brakuje pustej linii po pytaniu; wskazówka: wstaw pustą "
               "linię przed linią 15",
               "przez to dalej wszystko jest o jedną linię wyżej" + razem + "9" + bezDrugiej),
          blad(28,
               "pytanie 4: brakuje pustej linii po pytaniu; wskazówka: wstaw pustą "
               "linię przed linią 28",
               "przez to dalej wszystko jest o jedną linię wyżej" +
                   pomieszane("pytanie 5", 5, 33, 34) + " i nie da się za nie zdobyć punktu")},
         1});
    // An empty line too many and an answer missing that cancel out within a labelled file: the
    // question text is not taken for an answer of no label.
    t.push_back({"pusta linia za dużo i brak odpowiedzi",
                 plik(wstaw(usun(b, 23), 22, {""})),
                 {blad(22,
                       "między pytaniem 3 a 4: pusta linia 21 albo 22 jest zbędna; wskazówka: "
                       "usuń pustą linię 22",
                       "przez to dalej wszystko jest o jedną linię niżej: quiz pokaże pomieszane "
                       "pytanie 4" +
                           razem + "24" + bezDrugiej),
                  blad(24,
                       "pytanie 4: brakuje odpowiedzi A; wskazówka: dopisz brakującą linię "
                       "przed linią 24",
                       "przez to dalej wszystko jest o jedną linię wyżej: quiz pokaże pomieszane "
                       "pytanie 4" +
                           razem + "22" + bezDrugiej)},
                 1});
    t.push_back({"zapomniany odstęp",
                 plik(usun(b, 14)),
                 {blad(14,
                       "pytanie 2: brakuje pustej linii po pytaniu; wskazówka: wstaw pustą "
                       "linię przed linią 14",
                       "przez to dalej wszystko jest o jedną linię wyżej" +
                           pomieszane("pytania 3–5", 3, 19, 20) + zadnegoPunktu)},
                 1});
    // A decorated letter in a block that a slip puts out of place: told in the first run.
    t.push_back({"litera z nawiasem w przesuniętym pytaniu",
                 plik(zamien(usun(b, 14), 19, "A)")),
                 {blad(14,
                       "pytanie 2: brakuje pustej linii po pytaniu; wskazówka: wstaw pustą "
                       "linię przed linią 14",
                       "przez to dalej wszystko jest o jedną linię wyżej" +
                           pomieszane("pytania 3–5", 3, 19, 20) + zadnegoPunktu),
                  blad(19,
                       "pytanie 3: poprawna odpowiedź to „A)”, a ekran prosi o samą literę; "
                       "wskazówka: zostaw w linii 19 samą literę A",
                       nikt)},
                 1});
    // Answers that are letters themselves: which line is missing cannot be told, and no hint
    // may make a question score another letter than its author wrote.
    Linie litery;
    const char *const pytaniaOLitery[] = {
        "Jaka litera jest pierwsza w alfabecie?", "Która litera to samogłoska?",
        "Od jakiej litery zaczyna się słowo Dom?", "Która litera stoi po B?",
        "Którą literą kończy się słowo Baba?"};
    for (int n = 0; n < 5; ++n) {
        // Question n + 1 takes its letter from the same place in "ABDCA". The letter line then
        // looks just like one of the answers above it, so the content of the lines no longer shows
        // which of them is which.
        litery.insert(litery.end(),
                      {pytaniaOLitery[n], "A", "B", "C", "D", std::string(1, "ABDCA"[n]), ""});
    }
    // The line really missing is 14, yet the finding stands at 12 and says only that some line is
    // missing or spare. Its hint is the general layout rule and no line to insert, since a wrong
    // guess here could make another letter score.
    t.push_back({"odpowiedzi to litery, zapomniany odstęp",
                 plik(usun(litery, 14)),
                 {blad(12,
                       "pytanie 2: od linii 12 linie nie stoją na swoich miejscach: jakiejś "
                       "brakuje albo jest za dużo; wskazówka: " +
                           bloki,
                       "quiz pokaże pomieszane pytania 3–5 (poprawna odpowiedź pytania 3 stoi w "
                       "linii 19, a quiz czyta ją z linii 20)" +
                           zadnegoPunktu)},
                 1});

    // ----- files that are not question text ------------------------------------------------------
    const std::string tekst = plik(b);
    std::string le;
    std::string be;
    for (const char znak : tekst) {
        // The file is ASCII but for its Polish letters, which do not matter here.
        le += std::string{znak, '\0'};
        be += std::string{'\0', znak};
    }
    const std::string krzaki = "quiz pokaże z niego same krzaki i za żadne pytanie nie da się "
                               "zdobyć punktu";
    // The same single finding is expected for both byte orders, with and without the mark. Nothing
    // is said of the questions, because the content cannot be judged before the file is saved as
    // UTF-8.
    const std::string utf16 =
        blad(1,
             "plik zapisano w kodowaniu UTF-16, a quiz czyta tylko UTF-8; wskazówka: zapisz go "
             "jako UTF-8 (" +
                 notatnik + ")",
             krzaki);
    t.push_back({"utf-16 le", le, {utf16}, 1});
    t.push_back({"utf-16 le ze znacznikiem", "\xFF\xFE" + le, {utf16}, 1});
    t.push_back({"utf-16 be", be, {utf16}, 1});
    t.push_back({"utf-16 be ze znacznikiem", "\xFE\xFF" + be, {utf16}, 1});
    const std::string jakoTekst = "zapisz go jako zwykły tekst (.txt) w kodowaniu UTF-8";
    // The length 8 is given because the header has zero bytes: four bytes of signature, \x14 and
    // three zeros. Without it the string would stop after \x14. The name "word/document.xml"
    // further on is what sets a Word document apart from another archive with the same first
    // bytes.
    t.push_back({"docx",
                 std::string("PK\x03\x04\x14\0\0\0", 8) + "[Content_Types].xml...word/document.xml",
                 {blad(1,
                       "to dokument Worda (.docx), a nie plik tekstowy; wskazówka: otwórz go w "
                       "Wordzie i " +
                           jakoTekst,
                       krzaki)},
                 1});
    // Unlike the other formats this one is readable text, so the note speaks of formatting
    // commands shown as questions, not of garbled characters.
    t.push_back({"rtf",
                 "{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Times;}}\n\\f0 Ile to 2 + 2?\\par\n}\n",
                 {blad(1,
                       "to dokument RTF, a nie zwykły tekst; wskazówka: otwórz go w edytorze i " +
                           jakoTekst,
                       "quiz pokaże jego polecenia formatowania jako pytania i za żadne nie da się "
                       "zdobyć punktu")},
                 1});
    return t;
}

class TabelaSprawdzania : public ::testing::TestWithParam<Przypadek> {};

// Takes one row from its text to its messages: the file is read from memory, checked, and each
// finding written out as the program writes it.
TEST_P(TabelaSprawdzania, KomunikatyIStatus) {
    std::istringstream strumien(GetParam().plik);
    quizCheck::WidokPliku widok;
    // A fatal check, because the findings of a view that was not read would only add misleading
    // failures.
    ASSERT_TRUE(quizCheck::wczytajWidok(strumien, widok));
    const std::vector<quizCheck::Ustalenie> ustalenia = quizCheck::sprawdz(widok);
    std::vector<std::string> komunikaty;
    komunikaty.reserve(ustalenia.size());
    for (const quizCheck::Ustalenie &u : ustalenia) {
        komunikaty.push_back(quizCheck::wierszUstalenia("quiz.txt", u));
    }
    // Compares the whole lists, so a finding too many, one missing, another order or a single
    // changed character fails the row.
    EXPECT_EQ(komunikaty, GetParam().komunikaty);
    // The status is worked out here from the findings, with one error among them being enough for
    // 1. The program itself is not run.
    const bool bledy =
        std::any_of(ustalenia.begin(), ustalenia.end(),
                    [](const quizCheck::Ustalenie &u) { return quizCheck::blad(u); });
    EXPECT_EQ(bledy ? 1 : 0, GetParam().status);
}

// The suite and the test of the hints below both draw their files from `przypadki`. GoogleTest
// accepts only letters, digits and underscores in the names given to rows, and no two may be
// equal, hence the function that follows.
INSTANTIATE_TEST_SUITE_P(Pliki, TabelaSprawdzania, ::testing::ValuesIn(przypadki()),
                         [](const auto &p) {
                             std::string nazwa;
                             for (const char znak : p.param.nazwa) {
                                 // std::isalnum is defined only for values of an unsigned char and
                                 // EOF, and the bytes of Polish letters may be negative as plain
                                 // char.
                                 const auto bajt = static_cast<unsigned char>(znak);
                                 // Works byte by byte, so in the default locale a Polish letter of
                                 // two bytes turns into two underscores.
                                 nazwa += std::isalnum(bajt) != 0 ? znak : '_';
                             }
                             // Many names differ only in their punctuation and would become equal:
                             // "C)" and "C." both end in "C_". The index keeps them apart.
                             return nazwa + "_" + std::to_string(p.index);
                         });

// UTF-8 as the standard has it: each malformed sequence gets the warning, at the line it
// stands in, naming that line's question; well-formed ones get nothing.
TEST(Utf8, KazdaZlaSekwencjaWSwojejLinii) {
    // `gdzie` is put in right after "w tej linii". It is used when more than one line is affected,
    // as the warning is given once for the file and placed at the first of them.
    const auto ostrzezenieUtf8 = [](long long linia, int pytanie, const std::string &gdzie = "") {
        return ostrzezenie(linia,
                           "pytanie " + std::to_string(pytanie) + ": w tej linii" + gdzie +
                               " są znaki zapisane inaczej niż w UTF-8; wskazówka: plik zapisano "
                               "chyba jako ANSI (Windows-1250): zapisz go jako UTF-8 (" +
                               notatnik + ")",
                           "quiz pokaże w ich miejscu krzaki (znaki „\xEF\xBF\xBD”)");
    };
    struct Sekwencja {
        const char *nazwa;
        std::string bajty;
        // Selects what is expected of the row: true for no finding at all, false for the one
        // warning.
        bool poprawna;
    };
    // The rows stand on both sides of each limit. U+D7FF and U+E000 surround the surrogates, and
    // U+10FFFF is the last code point, while F4 90 80 80 would be 0x110000. Overlong forms are
    // those whose value fits in fewer bytes: E0 9F BF would give 0x7FF, which takes two, and F0 8F
    // BF BF would give 0xFFFF, which takes three.
    const Sekwencja sekwencje[] = {
        {"ż", "\xC5\xBC", true},
        {"€", "\xE2\x82\xAC", true},
        {"U+D7FF", "\xED\x9F\xBF", true},
        {"U+E000", "\xEE\x80\x80", true},
        {"U+1F600", "\xF0\x9F\x98\x80", true},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"C0 za długie", "\xC0\x80", false},
        {"C1 za długie", "\xC1\xBF", false},
        {"E0 80 za długie", "\xE0\x80\x80", false},
        {"E0 9F za długie", "\xE0\x9F\xBF", false},
        {"F0 80 za długie", "\xF0\x80\x80\x80", false},
        {"F0 8F za długie", "\xF0\x8F\xBF\xBF", false},
        {"surogat ED A0", "\xED\xA0\x80", false},
        {"surogat ED BF", "\xED\xBF\xBF", false},
        {"ponad U+10FFFF", "\xF4\x90\x80\x80", false},
        {"F5", "\xF5\x80\x80\x80", false},
        {"FF", "\xFF", false},
        {"sam bajt kontynuacji", "\x80", false},
        {"zły drugi bajt", "\xC5\x41", false},
        {"zły trzeci bajt", "\xE2\x82\x41", false},
        {"zły czwarty bajt", "\xF0\x9F\x98\x41", false},
        {"ucięty na końcu linii", "\xE2\x82", false},
    };
    for (const Sekwencja &sekwencja : sekwencje) {
        SCOPED_TRACE(sekwencja.nazwa);
        // In the middle of an answer of question 3, and at the end of the line.
        for (const std::string &linia :
             {"A) Wi" + sekwencja.bajty + "sła", "A) Wisła" + sekwencja.bajty}) {
            std::istringstream strumien(plik(zamien(baza(), 16, linia)));
            quizCheck::WidokPliku widok;
            ASSERT_TRUE(quizCheck::wczytajWidok(strumien, widok));
            std::vector<std::string> komunikaty;
            for (const quizCheck::Ustalenie &u : quizCheck::sprawdz(widok)) {
                komunikaty.push_back(quizCheck::wierszUstalenia("quiz.txt", u));
            }
            const std::vector<std::string> oczekiwane = {ostrzezenieUtf8(16, 3)};
            // Also shows that a sequence of several bad bytes gives one warning for its line, not
            // one for each byte.
            EXPECT_EQ(komunikaty, sekwencja.poprawna ? std::vector<std::string>{} : oczekiwane);
        }
    }
    // Cut short at the end of the file, in the last line, of question 5; and two lines, the
    // warning at the first.
    const Linie b = baza();
    std::istringstream ucietyPlik(
        plik(zamien(Linie(b.begin(), b.begin() + 33), 33, "D) Sikorka\xC5"), "\n", false));
    quizCheck::WidokPliku widok;
    ASSERT_TRUE(quizCheck::wczytajWidok(ucietyPlik, widok));
    const auto ustalenia = quizCheck::sprawdz(widok);
    // The file is also too short, having no letter for question 5, and that brings a finding
    // besides the warning about the bytes. Both belong to the end of the file, and the warning is
    // expected second. The check is fatal because the next line reads element 1.
    ASSERT_EQ(ustalenia.size(), 2U);
    EXPECT_EQ(quizCheck::wierszUstalenia("quiz.txt", ustalenia[1]), ostrzezenieUtf8(33, 5));
    std::istringstream dwieLinie(plik(zamien(zamien(baza(), 30,
                                                    "A) Wr\xF3"
                                                    "bel"),
                                             9, "A) Krak\xF3w")));
    // Reads into the view used for the file before, so the single finding expected below also
    // depends on nothing of that file being left in it.
    ASSERT_TRUE(quizCheck::wczytajWidok(dwieLinie, widok));
    ASSERT_EQ(quizCheck::sprawdz(widok).size(), 1U);
    EXPECT_EQ(quizCheck::wierszUstalenia("quiz.txt", quizCheck::sprawdz(widok)[0]),
              ostrzezenieUtf8(9, 2, " i w jeszcze jednej linii pytań"));
}

// ----- the hints, as properties -----------------------------------------------------------------
//
// Every hint's edits, made on the file it came from: each question the hint claims to mend is
// no longer broken, by the same literal reading; and no line of text is gone unless the hint
// asked to delete or replace it and quoted it.

quizCheck::WidokPliku widokPliku(const std::string &tresc) {
    std::istringstream strumien(tresc);
    quizCheck::WidokPliku widok;
    // A check that does not stop the test, since the fatal kind can be used only in functions that
    // return nothing. After a failure the caller still gets the view and goes on.
    EXPECT_TRUE(quizCheck::wczytajWidok(strumien, widok));
    return widok;
}

bool pusta(const std::string &linia) {
    // True for a line with no characters as well, because all_of holds for an empty range.
    return std::all_of(linia.begin(), linia.end(), plikPytan::jestBialy);
}

// What a hint's edits do to the lines: delete one (with the start it quotes), insert one (with
// its text), or replace one.
struct Krok {
    // `Inny` stands for edits that neither delete, move nor replace a line by a letter. The checks
    // below look for the other three kinds only, so such an edit earns no exemption: the text of
    // each line must survive it.
    enum Rodzaj { Usun, Wstaw, Zamien, Inny } rodzaj;
    // Counted from 1, as in the messages, so it is compared with a vector index plus one.
    long long linia;
    // What it holds depends on the kind: the quoted start of a deleted line, the full text of an
    // inserted one, the new letter of a replaced one, and nothing for `Inny`.
    std::string tekst;
};

std::vector<Krok> kroki(const std::vector<quizCheck::Edycja> &edycje) {
    std::vector<Krok> wynik;
    for (const quizCheck::Edycja &e : edycje) {
        if (const auto *u = std::get_if<quizCheck::UsunLinie>(&e)) {
            wynik.push_back({Krok::Usun, u->linia, u->cytat});
        } else if (const auto *p = std::get_if<quizCheck::PrzeniesLinie>(&e)) {
            // A move becomes two steps, a deletion where the line stood and an insertion of its
            // text before line `przed`. `sprawdzWskazowki` recognises a move by finding such a
            // pair, and does not then treat the line as deleted.
            wynik.push_back({Krok::Usun, p->z, p->cytat});
            wynik.push_back({Krok::Wstaw, p->przed, p->tekst});
        } else if (const auto *z = std::get_if<quizCheck::ZostawLitere>(&e)) {
            wynik.push_back({Krok::Zamien, z->linia, std::string(1, z->litera)});
        } else if (const auto *w = std::get_if<quizCheck::WpiszLitere>(&e)) {
            wynik.push_back({Krok::Zamien, w->linia, std::string(1, w->litera)});
        } else {
            wynik.push_back({Krok::Inny, quizCheck::liniaEdycji(e), {}});
        }
    }
    return wynik;
}

// Each finding is taken alone, its edits made on the undamaged list of lines. `literyZBazy` turns
// on the comparison with the letters of `baza`, which makes sense only if the damage changed no
// correct letter; the table's files do not promise that, so their test leaves it off.
void sprawdzWskazowki(const std::string &tresc, bool literyZBazy = false) {
    const std::vector<std::string> linie = linieJakCzytaQuiz(tresc);
    for (const quizCheck::Ustalenie &u : quizCheck::sprawdz(widokPliku(tresc))) {
        const std::string komunikat = quizCheck::wierszUstalenia("quiz.txt", u);
        SCOPED_TRACE(komunikat);
        // A finding with no edits may only describe the problem. It must not claim to mend any
        // question, since there is nothing to make and test.
        if (u.naprawa.edycje.empty()) {
            EXPECT_TRUE(u.naprawa.naprawia.empty());
            continue;
        }
        const std::vector<std::string> po = quizCheck::zastosuj(linie, u.naprawa.edycje);
        const std::vector<Krok> edycje = kroki(u.naprawa.edycje);
        for (std::size_t i = 0; i < linie.size(); ++i) {
            // Empty lines may come and go freely; only lines with text are protected.
            if (pusta(linie[i])) {
                continue;
            }
            const auto usuniecie = std::find_if(edycje.begin(), edycje.end(), [i](const auto &e) {
                return e.rodzaj == Krok::Usun && e.linia == static_cast<long long>(i) + 1;
            });
            // A line moved: deleted here and written again elsewhere by the same hint.
            const bool przeniesiona =
                usuniecie != edycje.end() &&
                std::any_of(edycje.begin(), edycje.end(), [&](const auto &e) {
                    // The inserted text is compared with the line stripped by `bezOdstepow`, so a
                    // line moved without its outer spaces still counts as moved.
                    return e.rodzaj == Krok::Wstaw && e.tekst == quizCheck::bezOdstepow(linie[i]);
                });
            // Only a true deletion ends here. A moved line goes on to the last check of the loop,
            // which demands that its text be found in the result.
            if (usuniecie != edycje.end() && !przeniesiona) {
                EXPECT_FALSE(usuniecie->tekst.empty()) << "line " << i + 1;
                // The quote has to be the beginning of the very line the edit deletes. This
                // catches a hint that quotes one line and removes another, for example one whose
                // number is off by one.
                EXPECT_EQ(linie[i].compare(0, usuniecie->tekst.size(), usuniecie->tekst), 0);
                // The edit may hold more than the reader sees, so the quote is also looked for in
                // the message, in the form `cytat` gives it.
                EXPECT_NE(komunikat.find(quizCheck::cytat(usuniecie->tekst)), std::string::npos);
                continue;
            }
            const auto zamiana = std::find_if(edycje.begin(), edycje.end(), [i](const auto &e) {
                return e.rodzaj == Krok::Zamien && e.linia == static_cast<long long>(i) + 1;
            });
            if (zamiana != edycje.end()) {
                // A line replaced: what stood there is quoted, or what does not show of it named.
                const std::string_view stara = plikPytan::bezOdstepowWokol(linie[i]);
                // A quote alone is not always possible: for a letter with a no-break space beside
                // it the message names the character in words. That is accepted when `niewidoczne`
                // has something to say about the old line.
                EXPECT_TRUE(komunikat.find(quizCheck::cytat(stara)) != std::string::npos ||
                            !quizCheck::niewidoczne(stara, "literą").empty())
                    << komunikat;
                continue;
            }
            const std::string_view tekst = quizCheck::bezOdstepow(linie[i]);
            EXPECT_TRUE(std::any_of(
                po.begin(), po.end(),
                [tekst](const std::string &l) { return l.find(tekst) != std::string::npos; }))
                << "line " << i + 1 << " is gone";
        }
        // The edited lines are put together and read again from the start, so the judgement below
        // rests on a real file and not on what the finding says about itself.
        const quizCheck::WidokPliku naprawiony = widokPliku(plik(po));
        for (const int n : u.naprawa.naprawia) {
            EXPECT_FALSE(quizCheck::ocen(naprawiony, n).zepsute()) << "question " << n;
            // And it scores the letter its author wrote for that question (where no slip
            // changed the letters).
            const Linie b = baza();
            // A guessed hint may name a letter that the author did not mean, so its letter is not
            // compared. The question must still be whole, as checked just above.
            const bool zgadywana = u.naprawa.pewnosc() == quizCheck::Pewnosc::Zgadywana;
            for (std::size_t k = 0; literyZBazy && !zgadywana && k + 5 < b.size(); k += 7) {
                // Questions are matched by their text and not by their number, because after a
                // slip or its mending a question may stand in another place. One whose text is not
                // in `baza` is passed over.
                if (b[k] == naprawiony.pole(n, 0)) {
                    EXPECT_EQ(quizCheck::literaPoprawnej(naprawiony.pole(n, 5)), b[k + 5][0])
                        << "question " << n << " scores another letter than its author wrote";
                }
            }
        }
    }
}

// All the hints of a run, followed together (a line the author is to write written as some
// text): no question that scored scores no more, and none that keeps its question line scores
// another letter.
void sprawdzWszystkieWskazowki(const std::string &tresc) {
    // The operations of all findings are gathered before any is made. Each carries a line number
    // of the file as it was, so making them one finding at a time would leave the later numbers
    // pointing at the wrong lines.
    std::vector<quizCheck::Operacja> wszystkie;
    for (const quizCheck::Ustalenie &u : quizCheck::sprawdz(widokPliku(tresc))) {
        for (const quizCheck::Edycja &e : u.naprawa.edycje) {
            // This edit asks the author to write a line, so a fixed phrase is put in its place.
            // The phrase is longer than one character and cannot pass for a correct letter if it
            // lands where the quiz reads one.
            if (const auto *d = std::get_if<quizCheck::DopiszLinie>(&e)) {
                wszystkie.push_back(
                    {quizCheck::Operacja::Wstaw, d->przed, "dopisane przez autora"});
            } else {
                for (const quizCheck::Operacja &o : quizCheck::operacje({e})) {
                    wszystkie.push_back(o);
                }
            }
        }
    }
    // With nothing to change, the file before and after would be the same and the comparison would
    // say nothing.
    if (wszystkie.empty()) {
        return;
    }
    const Linie przed = linieJakCzytaQuiz(tresc);
    const Linie po = quizCheck::zastosuj(przed, wszystkie);
    // The letter that scores for question n, counted from 0, or zero when none does. To score, the
    // question needs text, at least one answer that is not empty, and a single letter A to D in
    // either case. The result is in capitals, so "c" and "C" compare as equal.
    const auto litera = [](const Linie &linie, std::size_t n) -> char {
        const auto pole = [&](std::size_t i) {
            // A line past the end reads as empty, so a file cut short needs no separate case.
            return 7 * n + i < linie.size() ? linie[7 * n + i] : std::string();
        };
        // Kept in a named string because `poprawna` is a view into it. A view of the temporary
        // that `pole` returns would point at freed memory on the next line.
        const std::string liniaPoprawna = pole(5);
        const std::string_view poprawna = plikPytan::bezOdstepowWokol(liniaPoprawna);
        const bool odpowiedzi =
            !pusta(pole(1)) || !pusta(pole(2)) || !pusta(pole(3)) || !pusta(pole(4));
        if (poprawna.size() != 1 || pusta(pole(0)) || !odpowiedzi) {
            return 0;
        }
        const char wielka = plikPytan::wielkaLitera(poprawna[0]);
        return wielka >= 'A' && wielka <= 'D' ? wielka : '\0';
    };
    for (std::size_t n = 0; n < 5; ++n) {
        // A question that did not score before has no letter to protect, and the hints may turn it
        // into anything.
        if (litera(przed, n) == 0) {
            continue;
        }
        SCOPED_TRACE("question " + std::to_string(n + 1));
        EXPECT_NE(litera(po, n), '\0') << "a question that scored no longer does";
        // Compared only if the same text stands in this place before and after. Where the edits
        // bring another question here, a different letter is to be expected, and the check above,
        // that some letter scores, is the one that holds.
        if (7 * n < po.size() && po[7 * n] == przed[7 * n]) {
            // The same question: the letter it scored, or the one its author wrote for it (a
            // shifted letter put back).
            const Linie b = baza();
            char autora = 0;
            for (std::size_t k = 0; k + 5 < b.size(); k += 7) {
                // Keeps the letter of the question in `baza` with this text, or stays zero if
                // there is none. It is needed because a shift can make the quiz read an answer or
                // a neighbour's line as the letter, and a good hint then changes what scores.
                autora = b[k] == po[7 * n] ? b[k + 5][0] : autora;
            }
            EXPECT_TRUE(litera(po, n) == litera(przed, n) || litera(po, n) == autora)
                << "the same question scores another letter: " << litera(po, n);
        }
    }
}

// Runs the rows again without looking at their expected messages, so a change of wording in the
// table does not touch this test. What it holds to account is the edits behind the messages.
TEST(Wskazowki, NaPlikachTabeli) {
    for (const Przypadek &p : przypadki()) {
        SCOPED_TRACE(p.nazwa);
        sprawdzWskazowki(p.plik);
        sprawdzWszystkieWskazowki(p.plik);
    }
}

// Sound files damaged at random, as authors damage them: lines inserted (empty or not),
// deleted, doubled, wrapped, correct answers decorated.
class LosoweUsterki : public KatalogRoboczy {
protected:
    // Which questions the quiz shows broken, by its own loader and the rules written out:
    // question text or all four answers blank, or a correct answer that is not A to D.
    static std::vector<int> zepsuteWQuizie(const std::string &tresc) {
        zapiszPlik(tresc);
        std::vector<int> zepsute;
        for (int n = 1; n <= 5; ++n) {
            // A new object for each question, so that a field the loader leaves unset cannot keep
            // the value of the question before.
            SzablonPytania p;
            p.numerPytania = n;
            p.wczytajPytaniazPliku();
            std::string poprawna = p.odpowiedzPoprawna;
            // Works for a line of nothing but white space too: the first search finds no position,
            // so everything is erased. The second then also finds none, and adding 1 to that value
            // wraps round to 0, which on an empty string is a valid place to erase from.
            poprawna.erase(0, poprawna.find_first_not_of(" \t\r"));
            poprawna.erase(poprawna.find_last_not_of(" \t\r") + 1);
            const bool litera = poprawna.size() == 1 &&
                                std::string("ABCDabcd").find(poprawna[0]) != std::string::npos;
            const bool bezOdpowiedzi = pusta(p.odpowiedzA) && pusta(p.odpowiedzB) &&
                                       pusta(p.odpowiedzC) && pusta(p.odpowiedzD);
            if (pusta(p.trescPytania) || bezOdpowiedzi || !litera) {
                zepsute.push_back(n);
            }
        }
        return zepsute;
    }
};

TEST_F(LosoweUsterki, BledyTylkoGdzieQuizPsujePytanieAWskazowkiNieGubiaTekstu) {
    // A fixed seed, so that a failure can be replayed.
    std::mt19937 los(15); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    // Gives a number from `od` to `doLiczby`, both included; the second must not be less than the
    // first. The sequence of mt19937 is set by the standard, so with the plain remainder the same
    // seed damages the files alike with each library, which std::uniform_int_distribution would
    // not promise.
    const auto losowa = [&los](std::size_t od, std::size_t doLiczby) {
        return od + los() % (doLiczby - od + 1);
    };
    const char *const etykiety[] = {"X) ", "x. ", "(X) ", ""};
    const char *const odstepy[] = {"", "---"};
    const char *const teksty[] = {"Quiz z historii", "# uwaga", "Pytanie 3:", "---", "B)",
                                  "E) coś jeszcze"};
    for (int proba = 0; proba < 600; ++proba) {
        // Four label forms and two separators give eight combinations, repeated every eight files.
        // The letter answers below come every seventh file, so within 56 files they meet each
        // combination once.
        Linie linie = zOdstepem(zEtykietami(baza(), etykiety[proba % 4]), odstepy[proba / 4 % 2]);
        if (proba % 7 == 6) {
            // Answers that are letters themselves: "A", "B", "C", "D".
            for (std::size_t i = 0; i < linie.size(); ++i) {
                // The remainder tells the field: 0 is the question, 1 to 4 the answers, 5 the
                // letter and 6 the separator. Remainder 1 gives "A" and 4 gives "D". This must
                // come before the damage, while each line is still in its own place.
                if (i % 7 >= 1 && i % 7 <= 4) {
                    linie[i] = std::string(1, static_cast<char>('A' + i % 7 - 1));
                }
            }
        }
        // One to three slips, each made on the result of the one before. They can therefore meet,
        // undo or cover each other, as the two slips told together in the table do.
        const std::size_t usterek = losowa(1, 3);
        for (std::size_t u = 0; u < usterek; ++u) {
            // The list cannot become empty, as at most three of its 35 lines are deleted, so there
            // is always a line to choose.
            const auto numer = static_cast<long long>(losowa(1, linie.size()));
            switch (losowa(0, 5)) {
            case 0:
                // Up to 24 empty lines, more than three whole blocks, so that questions can land
                // exactly one or more places later as well as between places.
                linie = wstaw(linie, numer, losowa(1, 24), "");
                break;
            case 1:
                linie = usun(linie, numer);
                break;
            case 2:
                linie = wstaw(linie, numer, {linie[static_cast<std::size_t>(numer - 1)]});
                break;
            case 3: {
                // A copy, because `linie` is assigned anew below while both halves of the line are
                // still needed.
                const std::string linia = linie[static_cast<std::size_t>(numer - 1)];
                // Cuts at the first space from the middle on. "Na podstawie lekcji 7" has 21
                // characters, so the search starts at 10 and finds the space at 12, leaving "Na
                // podstawie" and "ciąg lekcji 7". A line with no space in its second half stays
                // whole, and this slip then changes nothing.
                const std::size_t spacja = linia.find(' ', linia.size() / 2);
                if (spacja != std::string::npos) {
                    linie = zamien(linie, numer, linia.substr(0, spacja));
                    linie = wstaw(linie, numer + 1, {"ciąg " + linia.substr(spacja + 1)});
                }
                break;
            }
            case 4:
                linie = wstaw(linie, numer, {teksty[losowa(0, 5)]});
                break;
            default: {
                // The places of the letters in a sound file: 6, 13, 20, 27 and 34. After an
                // earlier slip another line may stand there, and then that one is overwritten. The
                // file may also have become too short, hence the test before the change.
                const long long poprawna = 7 * static_cast<long long>(losowa(0, 4)) + 6;
                if (poprawna <= static_cast<long long>(linie.size())) {
                    linie = zamien(linie, poprawna, "(b)");
                }
                break;
            }
            }
        }
        const std::string tresc = plik(linie);
        // Puts the whole damaged file into the failure message, so that it can be looked at or
        // copied into the table without running the earlier rounds again.
        SCOPED_TRACE("file " + std::to_string(proba) + ":\n" + tresc);
        const auto ustalenia = quizCheck::sprawdz(widokPliku(tresc));
        const bool bledy =
            std::any_of(ustalenia.begin(), ustalenia.end(),
                        [](const quizCheck::Ustalenie &u) { return quizCheck::blad(u); });
        // Works in both directions. An error for a file whose five questions all load whole fails,
        // and so does silence, or a mere warning, for a file with a broken one. It compares the
        // file as a whole, not question by question.
        EXPECT_EQ(bledy, !zepsuteWQuizie(tresc).empty());
        // "(b)" is the slip that overwrites a letter, so when it is in the text the letters of
        // `baza` may no longer be what the file says, and they are not compared. The other slips
        // move, double or remove lines without writing a new letter.
        sprawdzWskazowki(tresc, tresc.find("(b)") == std::string::npos);
        sprawdzWszystkieWskazowki(tresc);
    }
}

} // namespace
