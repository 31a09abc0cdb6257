// Tests written anywhere but in the quiz's blocks (a chat assistant's answer, a worksheet typed
// or copied from Word), read by the one reader of tests: as a property over generated sources,
// every question comes out with its text, its four answers and the letter its key names, the
// lines left out are exactly the ones outside the questions, and nothing is guessed.
#include "czytnik.h"
#include "odczyt.h"
#include "sprawdzanie.h"
#include "zrodla.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using quizCheck::Format;

quizCheck::WidokPliku widok(const std::string &tekst) {
    std::istringstream strumien(tekst);
    quizCheck::WidokPliku w;
    EXPECT_TRUE(quizCheck::wczytajWidok(strumien, w));
    return w;
}

// Text of a question or an answer as people write it: Polish letters, quotes, and the marks of
// other formats (GIFT's "=", "~", "{}", "%"; ";" and tabs of a spreadsheet).
std::string tekstLosowy(std::mt19937 &los) {
    static const std::vector<std::string> slowa = {
        "Ile",   "stopni", "ma",   "kąt", "prosty", "Zażółć", "gęślą", "jaźń", "„Zemsta”",
        "2 + 2", "Wisła",  "Łódź", "90°", "x = 2",  "{x}",    "~5",    "50%",  "a;b",
        "\"W\"", "Kraków", "a\tb", "(i)", "Żółw",   "ŹRÓDŁO", "e-mail"};
    std::string wynik;
    const int ile = std::uniform_int_distribution<int>(1, 5)(los);
    for (int i = 0; i < ile; ++i) {
        wynik += (i == 0 ? "" : " ") + slowa[los() % slowa.size()];
    }
    return wynik;
}

struct Pytanie {
    std::string tresc;
    std::array<std::string, 4> odpowiedzi;
    char litera;
};

// How one generated source writes its questions and keys.
enum class Klucz { Slowami, Znacznik, OznaczonaOdpowiedz, Pogrubiona, Lista, TekstOdpowiedzi };

struct Zrodlo {
    std::string tekst;
    std::vector<long long> pominiete; // the lines a conversion leaves out
};

Zrodlo zrodlo(const std::vector<Pytanie> &pytania, std::mt19937 &los, const std::string &koniec) {
    Zrodlo z;
    long long linia = 0;
    const auto dopisz = [&](const std::string &l) {
        z.tekst += l + koniec;
        ++linia;
    };
    const auto pominieta = [&](const std::string &l) {
        dopisz(l);
        z.pominiete.push_back(linia);
    };
    const bool czat = los() % 2 == 0;
    const bool markdown = czat && los() % 2 == 0;
    if (czat && !markdown) {
        pominieta("Oczywiście! Oto " + std::to_string(pytania.size()) + " pytań z kluczem:");
        dopisz("");
    }
    // One way of keys for the whole source; a key list at its end.
    Klucz klucz = static_cast<Klucz>(los() % 6);
    const bool etykietyMale = los() % 3 == 0;
    static const std::vector<std::string> slowaKlucza = {"Odpowiedź: ",
                                                         "Poprawna odpowiedź: ",
                                                         "Prawidłowa odpowiedź – ",
                                                         "ANSWER: ",
                                                         "Klucz: ",
                                                         "Odp. ",
                                                         "**Poprawna odpowiedź:** ",
                                                         "✅ Odpowiedź: "};
    for (std::size_t n = 0; n < pytania.size(); ++n) {
        const Pytanie &p = pytania[n];
        const std::string numer = std::to_string(n + 1);
        switch (los() % 4) {
        case 0:
            dopisz(numer + ". " + p.tresc);
            break;
        case 1:
            dopisz(markdown ? "### Pytanie " + numer : "Pytanie " + numer + ":");
            dopisz(p.tresc);
            break;
        case 2:
            dopisz(markdown ? "**" + numer + ". " + p.tresc + "**" : numer + ")\t" + p.tresc);
            break;
        default:
            dopisz(p.tresc);
            break;
        }
        const bool odstep = los() % 3 == 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const char l = static_cast<char>((etykietyMale ? 'a' : 'A') + i);
            std::string etykieta = std::string(1, l) + (los() % 2 == 0 ? ") " : ". ");
            if (markdown && los() % 2 == 0) {
                etykieta.insert(0, "- ");
            }
            std::string odp = p.odpowiedzi[i];
            const bool dobra = p.litera == 'A' + static_cast<int>(i);
            if (dobra && klucz == Klucz::OznaczonaOdpowiedz) {
                odp += los() % 2 == 0 ? " ✅" : " (poprawna)";
            }
            if (dobra && klucz == Klucz::Pogrubiona) {
                odp.insert(0, "**");
                odp += "**";
            }
            dopisz(etykieta + odp);
            if (odstep && i < 3) {
                dopisz("");
            }
        }
        switch (klucz) {
        case Klucz::Slowami:
            dopisz(slowaKlucza[los() % slowaKlucza.size()] + std::string(1, p.litera) +
                   (los() % 2 == 0 ? ")" : ""));
            break;
        case Klucz::Znacznik:
            dopisz(std::string("✅ ") + p.litera);
            break;
        case Klucz::TekstOdpowiedzi:
            dopisz("Odpowiedź: " + p.odpowiedzi[static_cast<std::size_t>(p.litera - 'A')]);
            break;
        default:
            break;
        }
        if (klucz != Klucz::Lista && los() % 3 == 0) {
            pominieta("Wyjaśnienie: " + tekstLosowy(los));
        }
        dopisz("");
    }
    if (klucz == Klucz::Lista) {
        std::string lista = los() % 2 == 0 ? "Odpowiedzi: " : "Klucz: ";
        for (std::size_t n = 0; n < pytania.size(); ++n) {
            lista += (n == 0 ? "" : ", ") + std::to_string(n + 1) + "-" + pytania[n].litera;
        }
        dopisz(lista);
    }
    if (czat) {
        pominieta("Powodzenia! Daj znać, jeśli chcesz więcej pytań.");
    }
    return z;
}

TEST(Czytnik, KazdePytanieTestuWBlokuQuizu) {
    std::mt19937 los(20261218); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    for (int proba = 0; proba < 400; ++proba) {
        std::vector<Pytanie> pytania(static_cast<std::size_t>(5 + proba % 3));
        for (Pytanie &p : pytania) {
            p.tresc = tekstLosowy(los) + (los() % 2 == 0 ? "?" : "");
            std::set<std::string> rozne;
            for (std::string &o : p.odpowiedzi) {
                do {
                    o = tekstLosowy(los);
                } while (!rozne.insert(o).second); // a key by text names one of them
            }
            p.litera = static_cast<char>('A' + los() % 4);
        }
        const std::string koniec = los() % 2 == 0 ? "\n" : "\r\n";
        const Zrodlo z = zrodlo(pytania, los, koniec);
        SCOPED_TRACE(z.tekst);
        const quizCheck::WidokPliku przed = widok(z.tekst);
        const std::optional<quizCheck::Rozpoznany> r = quizCheck::rozpoznajFormat(przed);
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(r->format, Format::Test);
        ASSERT_EQ(r->brak, "");
        EXPECT_EQ(r->pytan, static_cast<int>(pytania.size()));
        std::vector<long long> pominiete;
        for (const quizCheck::Pominiete &p : r->pominiete) {
            pominiete.insert(pominiete.end(), p.linie.begin(), p.linie.end());
        }
        std::sort(pominiete.begin(), pominiete.end());
        EXPECT_EQ(pominiete, z.pominiete);
        const std::optional<std::string> bloki = quizCheck::jakoBloki(z.tekst, Format::Test);
        ASSERT_TRUE(bloki.has_value());
        EXPECT_EQ(bloki->find('\n') != std::string::npos && (*bloki)[bloki->find('\n') - 1] == '\r',
                  koniec == "\r\n");
        const quizCheck::WidokPliku po = widok(*bloki);
        for (int n = 1; n <= 5; ++n) {
            const Pytanie &p = pytania[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(po.pole(n, 0), p.tresc);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(po.pole(n, i + 1), std::string(1, static_cast<char>('A' + i)) + ") " +
                                                 p.odpowiedzi[static_cast<std::size_t>(i)]);
            }
            EXPECT_EQ(quizCheck::literaPoprawnej(po.pole(n, 5)), p.litera);
        }
        // The quiz's own blocks now: nothing more to convert, nothing wrong.
        for (const quizCheck::Ustalenie &u : quizCheck::sprawdz(po)) {
            EXPECT_FALSE(quizCheck::blad(u)) << *bloki;
        }
    }
}

// What keeps a question from becoming a block, named at its line: nothing converted.
TEST(Czytnik, CzegoNieDaSiePrzeczytacNieZamienia) {
    const std::string p2 = "\n2. Stolica?\nA) a\nB) b\nC) c\nD) d\nOdpowiedź: C\n";
    const struct {
        const char *nazwa;
        std::string tekst;
        long long linia;
        std::string brak;
    } przypadki[] = {
        {"brak klucza", "1. Ile?\nA) 3\nB) 4\nC) 5\nD) 6\n" + p2, 5, "brak poprawnej odpowiedzi"},
        {"dwa różne klucze", "1. Ile?\nA) 3\nB) 4 ✅\nC) 5\nD) 6\nOdpowiedź: C\n" + p2, 2,
         "klucz wskazuje kilka odpowiedzi"},
        {"dwie oznaczone", "1. Ile?\nA) 3 ✅\nB) 4 ✅\nC) 5\nD) 6\n" + p2, 2,
         "kilka odpowiedzi oznaczonych jako poprawne"},
        {"klucz spoza odpowiedzi", "1. Ile?\nA) 3\nB) 4\nC) 5\nD) 6\nOdpowiedź: E\n" + p2, 2,
         "klucz wskazuje odpowiedź E, której nie ma"},
        {"klucz dwiema literami", "1. Ile?\nA) 3\nB) 4\nC) 5\nD) 6\nOdpowiedź: B i C\n" + p2, 6,
         "klucz „B i C” podaje kilka liter"},
        {"klucz tekstem żadnej", "1. Ile?\nA) 3\nB) 4\nC) 5\nD) 6\nOdpowiedź: siedem\n" + p2, 6,
         "klucz „siedem” nie wskazuje jednej odpowiedzi"},
        {"trzy odpowiedzi", "1. Ile?\nA) 3\nB) 4\nC) 5\nOdpowiedź: B\n" + p2, 2,
         "3 odpowiedzi zamiast 4"},
        {"pięć odpowiedzi", "1. Ile?\nA) 3\nB) 4\nC) 5\nD) 6\nE) 7\nOdpowiedź: B\n" + p2, 2,
         "5 odpowiedzi zamiast 4"},
        {"tekst pod odpowiedzią", "1. Ile?\nA) 3\nB) 4\nC) 5\nD) 6\ni 7\nOdpowiedź: B\n" + p2, 6,
         "nie wiadomo, czy to dalszy ciąg odpowiedzi D"},
        {"lista pomija pytanie",
         "1. Ile?\nA) 3\nB) 4\nC) 5\nD) 6\n\n2. Stolica?\nA) a\nB) b\n"
         "C) c\nD) d\n\nOdpowiedzi: 1-B\n",
         13, "w kluczu brak pytania 2"},
        {"lista powtarza pytanie",
         "1. Ile?\nA) 3\nB) 4\nC) 5\nD) 6\n\n2. Stolica?\nA) a\nB) b\n"
         "C) c\nD) d\n\nOdpowiedzi: 1-B, 2-C, 2-D\n",
         13, "klucz podaje pytanie 2 dwa razy"},
        {"lista z pytaniem, którego nie ma", "1. Ile?\nA) 3\nB) 4\nC) 5\nD) 6\n\nKlucz: 1-B, 2-C\n",
         7, "w kluczu jest pytanie 2, a pytań jest 1"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const std::optional<quizCheck::Rozpoznany> r = quizCheck::rozpoznajFormat(widok(p.tekst));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->format, Format::Test);
        EXPECT_EQ(r->zlaLinia, p.linia);
        EXPECT_EQ(r->brak, p.brak);
        EXPECT_FALSE(quizCheck::jakoBloki(p.tekst, Format::Test).has_value());
    }
}

// Every question that cannot be converted is named, each once, in the order of the lines; in
// each source.
TEST(Czytnik, KazdePytanieNieDoZamianyNazwane) {
    const struct {
        const char *nazwa;
        std::string tekst;
        std::vector<std::pair<long long, std::string>> bledy;
    } przypadki[] = {
        {"test",
         "1. Ile?\nA) 3\nB) 4\nC) 5\nD) 6\n\n2. Stolica?\nA) a\nB) b\nC) c\nD) d\n"
         "Odpowiedź: C\n\n3. Rzeka?\nA) a\nB) b\nC) c\nOdpowiedź: A\n\n4. Ptak?\nA) a\n"
         "B) b ✅\nC) c\nD) d\nOdpowiedź: C\n",
         {{5, "brak poprawnej odpowiedzi"},
          {15, "3 odpowiedzi zamiast 4"},
          {21, "klucz wskazuje kilka odpowiedzi"}}},
        // A fifth answer is also text under D that is no key: said once, as a fifth answer.
        {"pytanie z dwoma powodami",
         "1. Ile?\nA) 3\nB) 4\nC) 5\nD) 6\nE) 7\nOdpowiedź: B\n\n2. Stolica?\nA) a\nB) b\n"
         "C) c\nD) d\n",
         {{2, "5 odpowiedzi zamiast 4"}, {13, "brak poprawnej odpowiedzi"}}},
        {"wiersze",
         "P1;a;b;c;d;A\nP2;a;b;c;B\nP3;a;b;c;d;C\nP4;a;b;c;d;e;D\n",
         {{2, "3 odpowiedzi zamiast 4"}, {4, "5 odpowiedzi zamiast 4"}}},
        {"Aiken",
         "P1\nA. a\nB. b\nC. c\nANSWER: A\n\nP2\nA. a\nB. b\nC. c\nD. d\nANSWER: B\n\n"
         "P3\nA. a\nB. b\nC. c\nD. d\nANSWER: E\n",
         {{1, "3 odpowiedzi zamiast 4"}, {14, "poprawna odpowiedź to nie A, B, C ani D"}}},
        {"GIFT",
         "P1 {=a ~b ~c}\n\nP2 {=a ~b ~c ~d}\n\nP3 {~a ~b ~c ~d}\n",
         {{1, "3 odpowiedzi zamiast 4"}, {5, "żadna odpowiedź nie jest oznaczona „=”"}}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const std::optional<quizCheck::Rozpoznany> r = quizCheck::rozpoznajFormat(widok(p.tekst));
        ASSERT_TRUE(r.has_value());
        std::vector<std::pair<long long, std::string>> bledy = {{r->zlaLinia, r->brak}};
        bledy.insert(bledy.end(), r->dalszeBledy.begin(), r->dalszeBledy.end());
        EXPECT_EQ(bledy, p.bledy);
        // Each after the first is a finding of its own, at its line.
        const std::vector<quizCheck::Ustalenie> u = quizCheck::sprawdz(widok(p.tekst));
        ASSERT_EQ(u.size(), p.bledy.size());
        for (std::size_t i = 1; i < u.size(); ++i) {
            EXPECT_EQ(u[i].linia, p.bledy[i].first);
            EXPECT_TRUE(std::holds_alternative<quizCheck::NieDoZamiany>(u[i].tresc));
        }
    }
}

// What tells the source and the key, converted: a worksheet's title is not a chat's opening,
// answers a PDF set on one line, a key by an answer's text, points after a question's number,
// a key list on the lines under its heading.
TEST(Czytnik, ZnakiZrodlaWBlokach) {
    const struct {
        const char *nazwa;
        std::string tekst;
        std::string zrodlo;
        std::string pominiete;
        std::string bloki;
    } przypadki[] = {
        {"tytuł karty pracy",
         "Sprawdzian z matematyki\n\n1. Ile to 2 + 2?\na) 3\nb) 4\nc) 5\n"
         "d) 22\nOdpowiedź: b\n",
         "test w innym układzie", "tekst przed pytaniami: linia 1",
         "Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"},
        {"wstęp czatu", "Oto pytania:\n1. Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nOdpowiedź: B\n",
         "odpowiedź czatu", "wstęp czatu: linia 1",
         "Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"},
        {"odpowiedzi w jednej linii", "1. Ile to 2 + 2?\nA) 3 B) 4 C) 5 D) 22\nOdpowiedź: B\n",
         "test w innym układzie", "", "Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"},
        {"klucz tekstem odpowiedzi",
         "1. Stolica?\nA) Kraków\nB) Gdańsk\nC) Warszawa\nD) Łódź\n"
         "Prawidłowa odpowiedź: warszawa\n",
         "test w innym układzie", "",
         "Stolica?\nA) Kraków\nB) Gdańsk\nC) Warszawa\nD) Łódź\nC\n\n"},
        {"punkty przy numerze", "Pytanie 1 (2 pkt)\nIle to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\n✅ B\n",
         "test w innym układzie", "", "Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"},
        {"przegląd testu z Moodle",
         "Pytanie 1\nPoprawne\nUzyskane punkty 1,00 z 1,00\nOflaguj pytanie\nTekst pytania\n"
         "Stolica Polski to:\nWybierz jedną odpowiedź:\na. Kraków\nb. Warszawa\nc. Gdańsk\n"
         "d. Poznań\nOdpowiedź poprawna\nPoprawna odpowiedź to: Warszawa\n",
         "przegląd testu z Moodle", "wiersze strony Moodle: linie 2–5, 7, 12",
         "Stolica Polski to:\nA) Kraków\nB) Warszawa\nC) Gdańsk\nD) Poznań\nB\n\n"},
        // A question that begins like a page's number is still a question.
        {"pytanie jak numer strony",
         "Strona 12 z podręcznika: ile to 2 + 2?\na) 3\nb) 4\nc) 5\nd) 22\nOdpowiedź: b\n",
         "test w innym układzie", "",
         "Strona 12 z podręcznika: ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"},
        {"numer strony między odpowiedziami",
         "1. Ile to 2 + 2?\na) 3\nb) 4\n\nStrona 1 z 2\n\nc) 5\nd) 22\nOdpowiedź: b\n",
         "test w innym układzie", "numery stron: linia 5",
         "Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n"},
        {"lista klucza pod nagłówkiem",
         "1. Ile?\nA) 3\nB) 4\nC) 5\nD) 6\n\n2. Stolica?\nA) a\nB) b\nC) c\nD) d\n\n"
         "Klucz odpowiedzi:\n1. B\n2) d\n",
         "test w innym układzie", "",
         "Ile?\nA) 3\nB) 4\nC) 5\nD) 6\nB\n\nStolica?\nA) a\nB) b\nC) c\nD) d\nD\n\n"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const std::optional<quizCheck::Rozpoznany> r = quizCheck::rozpoznajFormat(widok(p.tekst));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->format, Format::Test);
        EXPECT_EQ(r->brak, "");
        EXPECT_EQ(r->zrodlo, p.zrodlo);
        EXPECT_EQ(quizCheck::opisPominietych(r->pominiete), p.pominiete);
        EXPECT_EQ(quizCheck::jakoBloki(p.tekst, Format::Test), p.bloki);
    }
}

// An e-mail's quote under the line the mail program writes above it: that line goes, and is
// said to.
TEST(Czytnik, CytatZNaglowkiemPoczty) {
    const std::string mail =
        "W dniu 12.03.2026 o 10:15, Anna Nowak pisze:\n> Ile to 2 + 2?\n> A) 3\n"
        "> B) 4\n> C) 5\n> D) 22\n> B\n";
    const std::optional<quizCheck::Rozpoznany> r = quizCheck::rozpoznajFormat(widok(mail));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->format, Format::Cytat);
    EXPECT_EQ(quizCheck::opisPominietych(r->pominiete), "nagłówek cytatu z e-maila: linia 1");
    EXPECT_EQ(quizCheck::jakoBloki(mail, Format::Cytat),
              "Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n");
}

// Files the reader leaves to the quiz's own checks: blocks with a letter alone as their key
// (a slip in them is the shift search's), a test with no key anywhere, a text with no answers.
TEST(Czytnik, BlokiQuizuToNieInnyFormat) {
    const std::string blok = "Ile to 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nB\n\n";
    const std::string zOdp = blok + "Stolica?\nA) a\nB) b\nC) c\nD) d\nOdp: C\n\n";
    for (const std::string &tekst :
         {"Pytanie 1 (1 pkt)\n" + blok + ("Pytanie 2 (1 pkt)\n" + blok), zOdp + blok,
          std::string("1. Ile?\nA) 3\nB) 4\nC) 5\nD) 6\n\n2. Stolica?\nA) a\nB) b\nC) c\nD) d\n"),
          std::string("Oto notatki z lekcji.\nA to jest ważne.\n")}) {
        SCOPED_TRACE(tekst);
        EXPECT_FALSE(quizCheck::rozpoznajFormat(widok(tekst)).has_value());
    }
}

// A file the quiz plays in full (every question shown, each scoring its letter) is never told
// to be another format, whatever its text holds.
TEST(Czytnik, PlikGranyWCalosciNieJestInnymFormatem) {
    std::string plik;
    for (const char *pytanie : {"Ile to {x = 2}?", "ANSWER: ile to 2 + 2?", "Klucz: 1-B, 2-C",
                                "1. Oczywiście! Oto pytanie:", "Wynik: {=4 ~5}"}) {
        plik += std::string(pytanie) + "\nA) 1; 2; 3\nB) =4\nC) ~5\nD) Odpowiedź: B\nC\n\n";
    }
    for (const quizCheck::Ustalenie &u : quizCheck::sprawdz(widok(plik))) {
        EXPECT_FALSE(std::holds_alternative<quizCheck::ObcyFormat>(u.tresc)) << u.linia;
        EXPECT_FALSE(quizCheck::blad(u)) << u.linia;
    }
}

} // namespace
