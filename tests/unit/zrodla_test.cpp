// Files that are not yet in the quiz's format, told apart by their lines and turned into the
// quiz's blocks: as a property over generated sources of every kind, each question comes out
// with its text, its four answers and the letter its source marks, and nothing is guessed.
#include "czytnik.h"
#include "odczyt.h"
#include "sprawdzanie.h"
#include "zrodla.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

using quizCheck::Format;

// A generated question, kept as the expected result: zrodlo writes it out in one of the formats,
// and the test compares the converted blocks with it. The index in odpowiedzi stands for the
// letter, so index 0 is A and index 3 is D, and the order must not change between writing and
// comparing.
struct Pytanie {
    std::string tresc;
    std::array<std::string, 4> odpowiedzi;
    // One of 'A' to 'D', in capitals. The GIFT branch of zrodlo finds the right answer by
    // comparing this with 'A' + i, so with any other value no answer would get the "=" mark.
    char litera;
};

// Reads the text from memory the way a file would be read, for the tests that need a view of a
// source or of converted blocks. The check is EXPECT_TRUE because googletest's ASSERT macros
// return without a value and can't stand in a function that returns one. After a failed read the
// test is marked as failed but goes on with the view as the reader left it.
quizCheck::WidokPliku widok(const std::string &tekst) {
    std::istringstream strumien(tekst);
    quizCheck::WidokPliku w;
    EXPECT_TRUE(quizCheck::wczytajWidok(strumien, w));
    return w;
}

// Random text of a question or an answer: Polish letters, quotes, semicolons, commas.
std::string tekstLosowy(std::mt19937 &los, bool zInterpunkcja) {
    // None of these words holds a tab, a comma or a semicolon, so separators get into a text only
    // through the list of marks below. A word with a tab would break the sources written with
    // tabs, as csv neither quotes nor escapes it there. The last word is the one with plain ASCII
    // quotes; the Polish quotes around Zemsta are other characters and don't make csv quote a
    // cell.
    static const std::vector<std::string> slowa = {
        "Ile",      "stopni", "ma",    "kąt",  "prosty", "Zażółć", "gęślą",  "jaźń",
        "„Zemsta”", "2 + 2",  "Wisła", "Łódź", "90°",    "x",      "Kraków", "\"W-wa\""};
    // Between them these put both CSV separators, GIFT's special ":" and the table's "|" into the
    // texts, so that the quoting and escaping in zrodlo is exercised.
    static const std::vector<std::string> znaki = {";", ",", ":", "?", " (i; lub)", "|"};
    std::string wynik;
    // At least one word, so a text is never empty and an answer can't be taken for a missing one.
    // The engine's numbers are fixed by the standard, but how the distribution maps them is left
    // to the library, so the same seed may give other texts with another standard library.
    const int ile = std::uniform_int_distribution<int>(1, 5)(los);
    for (int i = 0; i < ile; ++i) {
        wynik += (i == 0 ? "" : " ") + slowa[los() % slowa.size()];
        // A mark follows about one word in four, straight after it. Without punctuation the second
        // half of the condition isn't evaluated and no number is drawn, so the flag also shifts
        // what the engine gives to everything generated later.
        if (zInterpunkcja && los() % 4 == 0) {
            wynik += znaki[los() % znaki.size()];
        }
    }
    return wynik;
}

// A cell as a spreadsheet saves it as CSV: in quotes where it holds the separator or a quote;
// copied with tabs, as it is.
std::string csv(const std::string &komorka, char separator) {
    // With tabs even a cell that holds quotes goes out unchanged, so the reader has to take the
    // quotes as text. With another separator only that one matters: "x;" stays bare in a file of
    // commas and is quoted in a file of semicolons.
    if (separator == '\t' ||
        (komorka.find(separator) == std::string::npos && komorka.find('"') == std::string::npos)) {
        return komorka;
    }
    std::string wynik = "\"";
    for (const char znak : komorka) {
        // Inside a quoted cell a quote is doubled, so that it isn't read as the cell's end. The
        // word "W-wa" with its own quotes comes out with three quotes on each side: one that opens
        // or closes the cell and two for the quote itself.
        wynik += znak == '"' ? "\"\"" : std::string(1, znak);
    }
    return wynik + "\"";
}

// The source of the questions in `format`, with the line end `koniec`.
std::string zrodlo(const std::vector<Pytanie> &pytania, Format format, const std::string &koniec,
                   bool naglowek) {
    std::string wynik;
    // This branch returns on its own and takes no notice of naglowek, because a markdown table
    // needs its header and the line of dashes to be a table.
    if (format == Format::Kreski) {
        // A markdown table, as a chat writes one: its header and the line under it.
        const auto komorka = [](const std::string &tekst) {
            std::string k;
            for (const char znak : tekst) {
                // A bare bar would end the cell and push the later answers one column on, so it is
                // written as "\|", which the converter has to turn back into a bar.
                k += znak == '|' ? "\\|" : std::string(1, znak);
            }
            return k;
        };
        wynik += "| Pytanie | A | B | C | D | Poprawna |" + koniec + "|---|---|---|---|---|:-:|" +
                 koniec;
        for (const Pytanie &p : pytania) {
            wynik += "| " + komorka(p.tresc);
            for (const std::string &o : p.odpowiedzi) {
                wynik += " | " + komorka(o);
            }
            wynik += " | " + std::string(1, p.litera) + " |" + koniec;
        }
        return wynik;
    }
    const char separator = format == Format::Tabulator ? '\t'
                           : format == Format::Srednik ? ';'
                                                       : ',';
    // The header is optional here so that sources with and without one are both tried. Its cells
    // are fixed words with no separator and no quote, so they don't go through csv.
    if (naglowek && format != Format::Aiken) {
        wynik += std::string("Pytanie") + separator + "A" + separator + "B" + separator + "C" +
                 separator + "D" + separator + "Poprawna" + koniec;
    }
    for (const Pytanie &p : pytania) {
        if (format == Format::Gift) {
            // Its marks escaped where they stand in the text; answers on one line or several.
            const auto gift = [](const std::string &tekst) {
                std::string zUcieczka;
                for (const char znak : tekst) {
                    // These characters have a meaning in GIFT, so each gets a backslash in front.
                    // Of them only ":" comes up in the generated texts: "Ile:" is written as
                    // "Ile\:" and must come back without the backslash.
                    zUcieczka += std::string("=~{}#:").find(znak) != std::string::npos ? "\\" : "";
                    zUcieczka += znak;
                }
                return zUcieczka;
            };
            // Whether a question gets a title depends on the length of its text in bytes, not on
            // another draw, so both forms turn up without changing the random sequence. The number
            // in the title is the length of the source so far; it grows with each question, so no
            // two titles in a file are the same.
            wynik += (p.tresc.size() % 2 == 0 ? "::T" + std::to_string(wynik.size()) + ":: " : "") +
                     gift(p.tresc) + " {";
            for (int i = 0; i < 4; ++i) {
                // When the byte length divides by three, each answer starts an indented line of
                // its own; otherwise all four stay on the question's line. Both layouts have to
                // give the same blocks.
                wynik += (p.tresc.size() % 3 == 0 ? koniec + "  " : " ");
                wynik += (p.litera == 'A' + i ? "=" : "~");
                wynik += gift(p.odpowiedzi[static_cast<std::size_t>(i)]);
            }
            wynik += " }";
            wynik += koniec;
            // The second line end leaves an empty line between this question and the next.
            wynik += koniec;
            continue;
        }
        if (format == Format::Aiken) {
            wynik += p.tresc + koniec;
            for (int i = 0; i < 4; ++i) {
                // Aiken has no escaping here, so the answer's text follows its label as it is. The
                // label is the format's own "A. ", which the blocks are later expected to keep.
                wynik += std::string(1, static_cast<char>('A' + i)) + ". " +
                         p.odpowiedzi[static_cast<std::size_t>(i)] + koniec;
            }
            wynik += "ANSWER: ";
            wynik += p.litera;
            wynik += koniec;
            wynik += koniec;
            continue;
        }
        wynik += csv(p.tresc, separator);
        for (const std::string &o : p.odpowiedzi) {
            // The separator is a char added to a std::string, which joins them as text. If csv
            // returned a plain C string, the same line would do pointer arithmetic instead.
            wynik += separator + csv(o, separator);
        }
        wynik += separator + std::string(1, p.litera) + koniec;
    }
    return wynik;
}

// A round trip: five random questions are written as a source, recognised, converted into blocks
// and read again as the quiz's own file. Each step checks its own result before the next one uses
// it, so a failure shows whether recognition, conversion or the final content went wrong.
TEST(Zrodla, KazdePytanieZeZrodlaWBlokuQuizu) {
    // A fixed seed gives the same engine sequence on each run, so a failing try can be repeated.
    // Adding or removing a draw changes all the tries after it.
    std::mt19937 los(20261217); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    // The formats take turns by the number of the try. In 400 tries the first four come up 67
    // times and the last two 66 times. The sources with CR line ends, with quoted lines and in
    // Moodle's XML aren't generated here and have tests of their own below.
    const std::array<Format, 6> formaty = {Format::Tabulator, Format::Srednik, Format::Przecinek,
                                           Format::Aiken,     Format::Gift,    Format::Kreski};
    for (int proba = 0; proba < 400; ++proba) {
        const Format format = formaty[static_cast<std::size_t>(proba) % formaty.size()];
        // Tabs never stand in a cell; commas not in a file of commas, for a spreadsheet quotes
        // them, which the property covers with semicolons.
        const bool interpunkcja = format != Format::Tabulator;
        std::vector<Pytanie> pytania(5);
        for (Pytanie &p : pytania) {
            p.tresc = tekstLosowy(los, interpunkcja);
            for (std::string &o : p.odpowiedzi) {
                o = tekstLosowy(los, interpunkcja);
            }
            p.litera = static_cast<char>('A' + los() % 4);
        }
        const std::string koniec = los() % 2 == 0 ? "\n" : "\r\n";
        // The comment line is put only before GIFT and only in about half of its files. It must
        // not keep the format from being recognised.
        const std::string tekst =
            (format == Format::Gift && los() % 2 == 0 ? "// pytania z lekcji" + koniec : "") +
            zrodlo(pytania, format, koniec, los() % 2 == 0);
        SCOPED_TRACE(tekst);
        // Recognition works on the view, while jakoBloki below takes the raw text and the format.
        // The test passes the format it generated, so the conversion is checked for that format
        // whatever recognition said. A zlaLinia of 0 means that no line stands in the way of
        // converting.
        const std::optional<quizCheck::Rozpoznany> r = quizCheck::rozpoznajFormat(widok(tekst));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->format, format);
        EXPECT_EQ(r->zlaLinia, 0);
        const std::optional<std::string> bloki = quizCheck::jakoBloki(tekst, format);
        ASSERT_TRUE(bloki.has_value());
        // Every line ends as the source's lines do.
        const auto ile = [&](const std::string &wzor) {
            std::size_t n = 0;
            for (std::size_t i = bloki->find(wzor); i != std::string::npos;
                 i = bloki->find(wzor, i + 1)) {
                ++n;
            }
            return n;
        };
        // Each CRLF also holds an LF, so equal counts mean that no LF stands alone: with three
        // line ends, one of them bare, the counts would be 2 and 3. For a source with plain LF no
        // CRLF may appear at all.
        EXPECT_EQ(ile("\r\n"), koniec == "\r\n" ? ile("\n") : 0);
        // The view gets a name and lives through the whole loop because the string_views taken
        // below don't own their text.
        const quizCheck::WidokPliku po = widok(*bloki);
        for (int n = 1; n <= 5; ++n) {
            const Pytanie &p = pytania[static_cast<std::size_t>(n - 1)];
            // A GIFT title, where one is given, heads the question.
            const std::string_view tresc = po.pole(n, 0);
            // Only the end of the text is compared, which leaves room for a title in front: for
            // "T0: ma" and the expected "ma" the last 2 of 6 bytes are taken. The min keeps the
            // start position from going below zero when the result is shorter than expected; the
            // whole result is then compared, and the check fails.
            EXPECT_EQ(tresc.substr(tresc.size() - std::min(tresc.size(), p.tresc.size())), p.tresc);
            for (int i = 0; i < 4; ++i) {
                const std::string_view odp = po.pole(n, i + 1);
                EXPECT_NE(odp.find(p.odpowiedzi[static_cast<std::size_t>(i)]),
                          std::string_view::npos);
                // Aiken's labels stay as "A." while the other formats, whose generated answers
                // carry no labels, get "A)". The letter must follow the answer's position, so
                // answers that changed places would be caught here.
                EXPECT_EQ(odp.substr(0, 2), std::string(1, static_cast<char>('A' + i)) +
                                                (format == Format::Aiken ? "." : ")"));
                if (format == Format::Gift || format == Format::Tabulator ||
                    format == Format::Kreski) {
                    // For these three formats the text after the three bytes of the label, such as
                    // "A) ", must match exactly. For the others the check above only asks that the
                    // answer is contained in the line.
                    EXPECT_EQ(odp.substr(3), p.odpowiedzi[static_cast<std::size_t>(i)]);
                }
            }
            EXPECT_EQ(quizCheck::literaPoprawnej(po.pole(n, 5)), p.litera);
        }
        // The quiz's own format now: nothing more to convert, nothing wrong.
        EXPECT_FALSE(quizCheck::rozpoznajFormat(po).has_value());
        // The checker may still report something about random texts; only findings that count as
        // errors fail the test.
        for (const quizCheck::Ustalenie &u : quizCheck::sprawdz(po)) {
            EXPECT_FALSE(quizCheck::blad(u));
        }
    }
}

// A question with more or fewer than four answers, or none marked: nothing converted, and the
// line said.
TEST(Zrodla, CzegoNieDaSiePrzeczytacNieZamienia) {
    const struct {
        const char *nazwa;
        std::string tekst;
        Format format;
        long long linia;
        // The exact message. It can depend on the rest of the file: the key "tak" is said to point
        // to no answer when a header names the key's column, but without a header the same row is
        // reported as having no letter at its end.
        std::string brak;
    } przypadki[] = {
        {"trzy odpowiedzi", "P1\ta\tb\tc\td\tA\nP2\ta\tb\tc\tB\n", Format::Tabulator, 2,
         "3 odpowiedzi zamiast 4"},
        {"pięć odpowiedzi", "P1;a;b;c;d;e;A\nP2;a;b;c;d;B\n", Format::Srednik, 1,
         "5 odpowiedzi zamiast 4"},
        {"bez litery", "Pytanie,A,B,C,D,Poprawna\nP1,a,b,c,d,A\nP2,a,b,c,d,tak\n",
         Format::Przecinek, 3, "„tak” nie wskazuje odpowiedzi"},
        {"bez litery ani nagłówka", "P1,a,b,c,d,A\nP2,a,b,c,d,tak\n", Format::Przecinek, 2,
         "bez litery poprawnej odpowiedzi na końcu"},
        // A first row without its letter is a question to mend, not a header to drop.
        {"pierwszy wiersz bez litery", "P1;w;x;y;z;\nP2;w;x;y;z;B\nP3;w;x;y;z;C\n", Format::Srednik,
         1, "bez litery poprawnej odpowiedzi na końcu"},
        {"szablon z kilkoma poprawnymi",
         "Question - max 120 characters\tAnswer 1\tAnswer 2\tAnswer 3\tAnswer 4\t"
         "Correct answer(s) - choose at least one\nP1\ta\tb\tc\td\t2\nP2\ta\tb\tc\td\t1,3\n",
         Format::Tabulator, 3, "kilka poprawnych odpowiedzi"},
        {"szablon z pytaniem innego typu",
         "Question Text;Question Type;Option 1;Option 2;Option 3;Option 4;Correct Answer\n"
         "P1;Multiple Choice;a;b;c;d;1\nP2;Checkbox;a;b;c;d;2\n",
         Format::Srednik, 3, "pytanie typu „Checkbox”, nie jednokrotnego wyboru"},
        {"szablon z piątą odpowiedzią",
         "Question Text;Option 1;Option 2;Option 3;Option 4;Option 5;Correct Answer\n"
         "P1;a;b;c;d;;1\nP2;a;b;c;d;e;2\n",
         Format::Srednik, 3, "5 odpowiedzi zamiast 4"},
        {"klucz spoza odpowiedzi", "Pytanie;A;B;C;D;Poprawna\nP1;a;b;c;d;5\n", Format::Srednik, 2,
         "„5” nie wskazuje odpowiedzi"},
        {"Aiken bez ANSWER", "P1\nA. a\nB. b\nC. c\nD. d\nANSWER: A\n\nP2\nA. a\nB. b\n",
         Format::Aiken, 8, "po odpowiedziach brak linii „ANSWER:”"},
        {"Aiken, litera spoza odpowiedzi", "P1\nA. a\nB. b\nC. c\nD. d\nANSWER: E\n", Format::Aiken,
         1, "poprawna odpowiedź to nie A, B, C ani D"},
        {"GIFT, trzy odpowiedzi", "P1 {=a ~b ~c ~d}\n\nP2 {=a ~b ~c}\n", Format::Gift, 3,
         "3 odpowiedzi zamiast 4"},
        {"GIFT, żadna dobra", "P1 {~a ~b ~c ~d}\n", Format::Gift, 1,
         "żadna odpowiedź nie jest oznaczona „=”"},
        {"GIFT, bez treści", "P1 {=a ~b ~c ~d}\n\n\u00a0{=a ~b ~c ~d}\n", Format::Gift, 3,
         "brak treści pytania przed { }"},
        {"wiersz z niewidoczną treścią", "\u200b;a;b;c;d;A\n", Format::Srednik, 1,
         "brak treści pytania"},
        {"GIFT, prawda/fałsz", "P1 {=a ~b ~c ~d}\n\nP2 {T}\n", Format::Gift, 3,
         "pytanie prawda/fałsz, nie wyboru"},
        {"GIFT, liczbowe", "P1 {=a ~b ~c ~d}\n\nP2 {#3:1}\n", Format::Gift, 3,
         "pytanie liczbowe, nie wyboru"},
        {"GIFT, otwarte", "P1 {=a ~b ~c ~d}\n\nOpisz Wisłę. {}\n", Format::Gift, 3,
         "pytanie otwarte (puste { }), nie wyboru"},
        {"GIFT, dopasowanie", "P1 {=a -> 1 =b -> 2 =c -> 3 =d -> 4}\n", Format::Gift, 1,
         "pytanie na dopasowanie, nie wyboru"},
        {"litera E", "P1;a;b;c;d;A\nP2;a;b;c;d;E\n", Format::Srednik, 2,
         "bez litery poprawnej odpowiedzi na końcu"},
        {"cudzysłów bez pary", "P1;a;b;c;d;A\nP2;a;b;c;d;B\n\"P3;a;b;c;d;C\nP4;a;b;c;d;D\n",
         Format::Srednik, 3, "cudzysłów bez pary"},
        {"Aiken, odpowiedzi nie po kolei", "P1\nA. a\nC. c\nB. b\nD. d\nANSWER: B\n", Format::Aiken,
         1, "odpowiedzi nie po kolei"},
        {"GIFT, dwie dobre", "P1 {=a =b ~c ~d}\n", Format::Gift, 1,
         "kilka odpowiedzi oznaczonych „=”"},
        {"GIFT, = i waga 100", "P1 {~%50%a ~%-25%b =c ~%100%d}\n", Format::Gift, 1,
         "kilka odpowiedzi oznaczonych „=”"},
        {"GIFT, tylko wagi poniżej 100", "P1 {~%50%a ~%50%b ~c ~d}\n", Format::Gift, 1,
         "żadna odpowiedź nie jest oznaczona „=”"},
        {"GIFT, brakujące słowo", "Wisła płynie {=do Bałtyku ~a ~b ~c} przez Polskę.\n",
         Format::Gift, 1, "tekst za „}”"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const std::optional<quizCheck::Rozpoznany> r = quizCheck::rozpoznajFormat(widok(p.tekst));
        // The format must still be recognised in a file that can't be converted, since that is how
        // the user learns which line to mend. An empty result would say that the file is none of
        // the known sources.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->format, p.format);
        EXPECT_EQ(r->zlaLinia, p.linia);
        EXPECT_EQ(r->brak, p.brak);
        // The conversion is all or nothing. In the first case P1 is complete and only P2 lacks an
        // answer, yet no block is returned for either.
        EXPECT_FALSE(quizCheck::jakoBloki(p.tekst, p.format).has_value());
    }
}

// What each source's marks say, converted: small letters, labels already there, quotes in
// a cell, empty cells at a row's end; Aiken's answer line in small letters and after an empty
// line; GIFT's comments, a title the question begins with, "%" in an answer's text.
TEST(Zrodla, ZnakiZrodlaWBlokach) {
    const struct {
        const char *nazwa;
        std::string tekst;
        Format format;
        // The whole expected output, byte for byte: the question, four labelled answers, the
        // letter as a capital and an empty line. Labels that already stand in the cells are kept,
        // so "A. Kraków" doesn't become "A) A. Kraków".
        std::string bloki;
    } przypadki[] = {
        {"mała litera", "Ile to 2 + 2?;3;4;5;22;b\n", Format::Srednik,
         "Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"},
        {"etykiety w komórkach", "Stolica?\tA. Kraków\tB. Gdańsk\tC. Warszawa\tD. Łódź\tC\n",
         Format::Tabulator, "Stolica?\nA. Kraków\nB. Gdańsk\nC. Warszawa\nD. Łódź\nC\n\n"},
        {"cudzysłów w komórce", "Ekran 12\" to;a;\"b; c\";c;d;A\n", Format::Srednik,
         "Ekran 12\" to\nA) a\nB) b; c\nC) c\nD) d\nA\n\n"},
        {"puste komórki na końcu", "P1;a;b;c;d;D;;;\n", Format::Srednik,
         "P1\nA) a\nB) b\nC) c\nD) d\nD\n\n"},
        {"Aiken, Answer małymi", "P1\nA. a\nB. b\nC. c\nD. d\nAnswer: c\n", Format::Aiken,
         "P1\nA. a\nB. b\nC. c\nD. d\nC\n\n"},
        {"Aiken, pusta linia przed ANSWER", "P1\nA. a\nB. b\nC. c\nD. d\n\nANSWER: D\n",
         Format::Aiken, "P1\nA. a\nB. b\nC. c\nD. d\nD\n\n"},
        {"GIFT, komentarz w pytaniu", "P1 {=a\n// z lekcji 3\n~b ~c ~d}\n", Format::Gift,
         "P1\nA) a\nB) b\nC) c\nD) d\nA\n\n"},
        {"GIFT, tytuł jak początek pytania", "::Stolica:: Stolica Polski to {~a ~b =c ~d}\n",
         Format::Gift, "Stolica Polski to\nA) a\nB) b\nC) c\nD) d\nC\n\n"},
        {"GIFT, inny tytuł", "::Geografia:: Stolica Polski to {~a ~b =c ~d}\n", Format::Gift,
         "Geografia: Stolica Polski to\nA) a\nB) b\nC) c\nD) d\nC\n\n"},
        {"numer pytania przed nim", "1;Ile?;3;4;5;22;B\n2;Stolica?;a;b;c;d;C\n", Format::Srednik,
         "Ile?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\nStolica?\nA) a\nB) b\nC) c\nD) d\nC\n\n"},
        {"litera przed pytaniem", "B;Ile?;3;4;5;22\n", Format::Srednik,
         "Ile?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"},
        {"nagłówek i klucz słowami", "Pytanie;A;B;C;D;Klucz\nIle?;3;4;5;22;Odpowiedź B\n",
         Format::Srednik, "Ile?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"},
        {"nagłówek i klucz tekstem odpowiedzi", "Pytanie;A;B;C;D;Poprawna\nIle?;3;4;5;22;4\n",
         Format::Srednik, "Ile?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"},
        {"komórka z końcem linii", "\"Ile to\n2 + 2?\";3;4;5;22;B\n", Format::Srednik,
         "Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"},
        {"szablon Quizizz",
         "Question Text\tQuestion Type\tOption 1\tOption 2\tOption 3\tOption 4\tOption 5\t"
         "Correct Answer\tTime in seconds\tImage Link\n"
         "Ile?\tMultiple Choice\t3\t4\t5\t22\t\t2\t30\t\n",
         Format::Tabulator, "Ile?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"},
        {"GIFT, informacja zwrotna", "P1 {=a#dobrze! ~b#nie ~c ~d ####ogólna}\n", Format::Gift,
         "P1\nA) a\nB) b\nC) c\nD) d\nA\n\n"},
        {"GIFT, waga 100 zamiast =", "P1 {~%50%a ~b ~%100%c ~d}\n", Format::Gift,
         "P1\nA) a\nB) b\nC) c\nD) d\nC\n\n"},
        {"GIFT, html i znak nowej linii",
         "[html]<p>Ile to 2 &amp; 2?</p>\\nPodaj. {=<b>4</b> ~5 ~6 ~7}\n", Format::Gift,
         "Ile to 2 & 2? Podaj.\nA) 4\nB) 5\nC) 6\nD) 7\nA\n\n"},
        {"GIFT, procent w tekście", "Ile to 10% ze 100? {=10 ~1 ~50% ~100}\n", Format::Gift,
         "Ile to 10% ze 100?\nA) 10\nB) 1\nC) 50%\nD) 100\nA\n\n"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const std::optional<quizCheck::Rozpoznany> r = quizCheck::rozpoznajFormat(widok(p.tekst));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->format, p.format);
        EXPECT_EQ(r->brak, "");
        // Comparing the optional with a string also fails when the optional is empty, so no
        // separate has_value check is needed.
        EXPECT_EQ(quizCheck::jakoBloki(p.tekst, p.format), p.bloki);
    }
}

// Lines ended by CR alone, and lines quoted as in an e-mail: the same text, in lines; and a
// file of the quiz's own, with tabs, semicolons or a ">" in some lines, is none of them.
TEST(Zrodla, KonceCrICytat) {
    const std::string plik = "Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n";
    std::string cr = plik;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    ASSERT_EQ(quizCheck::rozpoznajFormat(widok(cr))->format, Format::KonceCr);
    EXPECT_EQ(quizCheck::jakoBloki(cr, Format::KonceCr), plik);
    // One LF among them: two lines to the quiz, still the same.
    std::string zJednymLf = cr;
    // Replacing LF by CR keeps the length, so a position found in plik is valid in the copy too.
    // The block "B) 4" starts at index 19, and 19 + 4 = 23 is its line end.
    zJednymLf[plik.find("B) 4\n") + 4] = '\n';
    ASSERT_EQ(quizCheck::rozpoznajFormat(widok(zJednymLf))->format, Format::KonceCr);
    EXPECT_EQ(quizCheck::jakoBloki(zJednymLf, Format::KonceCr), plik);
    const std::string crlf = "a\r\nb\r\n";
    // A CR followed by LF is one line end, not two. If the CR were converted by itself, each line
    // here would be followed by an empty one.
    EXPECT_EQ(quizCheck::jakoBloki(crlf, Format::KonceCr), crlf);
    // The mark comes with a space, without one, and alone on the last line, where it has to leave
    // an empty line. Only one space after the mark belongs to it.
    const std::string cytat = "> Ile to 2 + 2?\n> A) 3\n>B) 4\n> C) 5\n> D) 22\n> B\n>\n";
    ASSERT_EQ(quizCheck::rozpoznajFormat(widok(cytat))->format, Format::Cytat);
    EXPECT_EQ(quizCheck::jakoBloki(cytat, Format::Cytat), plik);
    // The s suffix matters: all the items of the braced list must have the same type for the loop
    // to deduce it, and plik is already a std::string.
    for (const std::string &swoj :
         {plik, "Ile to 2 + 2?\n\tA) 3\n\tB) 4\n\tC) 5\n\tD) 22\nB\n\n"s,
          "Stolica; czyli miasto:\nA) a; b\nB) c\nC) d\nD) e\nB\n\n> cytat\n"s}) {
        EXPECT_FALSE(quizCheck::rozpoznajFormat(widok(swoj)).has_value()) << swoj;
    }
}

// Whole files as other programs write them, converted, and every line they add beside the
// questions named by its kind: GIFT as Moodle exports it (comments and categories between the
// questions, "{" at a line's end with an answer a line, feedback after "#", weights); a quiz
// platform's template as Kahoot gives it (its title and notes above the header, a column of
// the time limit, the key as an answer's number); a markdown table from a chat (the lines
// above and below it, the line under its header, a column of numbers, "\\|" a bar in a cell).
TEST(Zrodla, PlikiInnychProgramow) {
    const struct {
        const char *nazwa;
        std::string tekst;
        Format format;
        int pytan;
        std::string pominiete;
        std::string bloki;
    } przypadki[] = {
        {"eksport GIFT z Moodle",
         "// question: 0  name: Switch category to $course$/top/Geo\n"
         "$CATEGORY: $course$/top/Geo\n"
         "\n"
         "// question: 12  name: Stolica\n"
         "::Stolica::[html]<p>Stolica Polski to\\:</p>{\n"
         "\t~Kraków#Nie, to dawna stolica.\n"
         "\t~Gdańsk\n"
         "\t=Warszawa#Dobrze!\n"
         "\t~%-25%Poznań\n"
         "}\n"
         "\n"
         "// question: 13  name: Rzeka\n"
         "::Rzeka::Która rzeka jest najdłuższa? {\n"
         "\t=Wisła\n"
         "\t~Odra\n"
         "\t~%50%Warta\n"
         "\t~Bug\n"
         "}\n",
         Format::Gift, 2,
         "komentarze Moodle: linie 1, 4, 12; kategorie Moodle: linia 2; informacje zwrotne: "
         "linie 6, 8; wagi odpowiedzi: linie 9, 16",
         "Stolica Polski to:\nA) Kraków\nB) Gdańsk\nC) Warszawa\nD) Poznań\nC\n\n"
         "Rzeka: Która rzeka jest najdłuższa?\nA) Wisła\nB) Odra\nC) Warta\nD) Bug\nA\n\n"},
        {"szablon platformy",
         "Quiz template\n"
         "Add questions, at least two answer alternatives, time limit and choose correct answers\n"
         "\n"
         "Question - max 120 characters\tAnswer 1 - max 75 characters\tAnswer 2 - max 75 "
         "characters\tAnswer 3 - max 75 characters\tAnswer 4 - max 75 characters\tTime limit "
         "(sec) – 5, 10, 20, 30, 60, 90, 120, or 240 secs\tCorrect answer(s) - choose at least "
         "one\n"
         "Ile to 2 + 2?\t3\t4\t5\t22\t20\t2\n"
         "Stolica Polski to:\tKraków\tGdańsk\tWarszawa\tPoznań\t30\t3\n",
         Format::Tabulator, 2,
         "tekst nad tabelą: linie 1–2; nagłówek arkusza: linia 4; kolumnę „Time limit (sec) "
         "– 5, 10…”: linie 5–6",
         "Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"
         "Stolica Polski to:\nA) Kraków\nB) Gdańsk\nC) Warszawa\nD) Poznań\nC\n\n"},
        {"tabela z czatu",
         "Oto tabela z pytaniami:\n\n"
         "| Nr | Pytanie | A | B | C | D | Poprawna |\n"
         "|----|---------|---|---|---|---|:--------:|\n"
         "| 1 | Ile to 2 + 2? | 3 | 4 | 5 | 22 | B |\n"
         "| 2 | Znak \\| to: | kreska | kropka | przecinek | średnik | A |\n"
         "\nPowodzenia!\n",
         Format::Kreski, 2,
         "tekst nad tabelą: linia 1; nagłówek tabeli: linia 3; kolumnę „Nr”: linie 5–6; "
         "tekst pod tabelą: linia 8",
         "Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"
         "Znak | to:\nA) kreska\nB) kropka\nC) przecinek\nD) średnik\nA\n\n"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const std::optional<quizCheck::Rozpoznany> r = quizCheck::rozpoznajFormat(widok(p.tekst));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->format, p.format);
        EXPECT_EQ(r->brak, "");
        // Counts the questions alone, so the header and the rows of text around a table must not
        // be included.
        EXPECT_EQ(r->pytan, p.pytan);
        EXPECT_EQ(quizCheck::opisPominietych(r->pominiete), p.pominiete);
        EXPECT_EQ(quizCheck::jakoBloki(p.tekst, p.format), p.bloki);
    }
}

// Moodle's XML export: a category, a question of one right answer with its HTML, CDATA,
// entities and feedback, converted, and what went named; a question of another kind, or of no
// single right answer, named at its line and nothing converted.
TEST(Zrodla, EksportXmlZMoodle) {
    // Builds one question element: six lines, then the given answers, then the closing line. The
    // text is HTML inside CDATA, where XML decodes nothing, so "&nbsp;" is left for the HTML step
    // to turn into a space. The expected line numbers below depend on this layout.
    const auto pytanie = [](const std::string &typ, const std::string &odpowiedzi) {
        return "  <question type=\"" + typ +
               "\">\n"
               "    <name><text>Stolica</text></name>\n"
               "    <questiontext format=\"html\">\n"
               "      <text><![CDATA[<p dir=\"ltr\">Stolica Polski&nbsp;to:</p>]]></text>\n"
               "    </questiontext>\n"
               "    <single>true</single>\n" +
               odpowiedzi + "  </question>\n";
    };
    // The right answer is the one whose fraction is 100 as a number, so "100.0000000" has to count
    // as well; it is the third, which gives C. The negative fraction marks just another wrong
    // answer. The feedback stands on a line of its own so that its line number can be told from
    // the answer's.
    const std::string odpowiedzi =
        "    <answer fraction=\"0\" format=\"html\"><text><![CDATA[<p>Kraków</p>]]></text>\n"
        "      <feedback format=\"html\"><text>Nie, to dawna stolica.</text></feedback>\n"
        "    </answer>\n"
        "    <answer fraction=\"0\" format=\"html\"><text>Gda&#324;sk</text></answer>\n"
        "    <answer fraction=\"100.0000000\" format=\"html\"><text>Warszawa</text></answer>\n"
        "    <answer fraction=\"-25\" format=\"plain_text\"><text>A &amp; B</text></answer>\n";
    const std::string poczatek = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
                                 "  <question type=\"category\">\n"
                                 "    <category><text>$course$/top/Geo</text></category>\n"
                                 "  </question>\n";
    const std::string eksport = poczatek + pytanie("multichoice", odpowiedzi) + "</quiz>\n";
    const std::optional<quizCheck::Rozpoznany> r = quizCheck::rozpoznajFormat(widok(eksport));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->format, Format::MoodleXml);
    EXPECT_EQ(r->brak, "");
    EXPECT_EQ(quizCheck::opisPominietych(r->pominiete),
              "kategorie Moodle: linia 3; informacje zwrotne: linia 13");
    EXPECT_EQ(quizCheck::jakoBloki(eksport, Format::MoodleXml),
              "Stolica Polski to:\nA) Kraków\nB) Gdańsk\nC) Warszawa\nD) A & B\nC\n\n");
    // Each case changes one thing in a valid question. The one with several right answers swaps
    // the 12 characters of "<single>true" for "<single>false"; the position comes from a second
    // string built with the same arguments, so it fits the first. In the case with two answers
    // worth 100%, the number of answers is what gets reported.
    const struct {
        const char *nazwa;
        std::string pytanie;
        std::string brak;
    } przypadki[] = {
        {"prawda/fałsz", pytanie("truefalse", odpowiedzi), "pytanie prawda/fałsz, nie wyboru"},
        {"kilka poprawnych",
         pytanie("multichoice", odpowiedzi)
             .replace(pytanie("multichoice", odpowiedzi).find("<single>true"), 12, "<single>false"),
         "pytanie wielokrotnego wyboru (kilka poprawnych)"},
        {"dwie za 100%",
         pytanie("multichoice",
                 odpowiedzi + "    <answer fraction=\"100\"><text>Łódź</text></answer>\n"),
         "5 odpowiedzi zamiast 4"},
        // Feedback is no answer's text, though the answer has none of its own.
        {"odpowiedź bez tekstu",
         pytanie("multichoice", "    <answer fraction=\"100\"><text>a</text></answer>\n"
                                "    <answer fraction=\"0\"><text>b</text></answer>\n"
                                "    <answer fraction=\"0\"><text>c</text></answer>\n"
                                "    <answer fraction=\"0\"><feedback><text>Źle</text></feedback>"
                                "</answer>\n"),
         "pusta odpowiedź"},
        {"żadna za 100%",
         pytanie("multichoice", "    <answer fraction=\"50\"><text>a</text></answer>\n"
                                "    <answer fraction=\"50\"><text>b</text></answer>\n"
                                "    <answer fraction=\"0\"><text>c</text></answer>\n"
                                "    <answer fraction=\"0\"><text>d</text></answer>\n"),
         "żadna odpowiedź nie ma 100% punktów"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A good question stands before the faulty one, which shows that the line named is the
        // faulty question's and that the good one isn't converted alone.
        const std::string zly =
            poczatek + pytanie("multichoice", odpowiedzi) + p.pytanie + "</quiz>\n";
        const std::optional<quizCheck::Rozpoznany> z = quizCheck::rozpoznajFormat(widok(zly));
        ASSERT_TRUE(z.has_value());
        EXPECT_EQ(z->format, Format::MoodleXml);
        // Five lines of opening and thirteen of the good question, which are six at its start, six
        // of answers and the closing tag, put the faulty question's first line at 5 + 13 + 1 = 19.
        // A line added to any of these strings moves this number.
        EXPECT_EQ(z->zlaLinia, 19);
        EXPECT_EQ(z->brak, p.brak);
        EXPECT_FALSE(quizCheck::jakoBloki(zly, Format::MoodleXml).has_value());
    }
}

} // namespace
