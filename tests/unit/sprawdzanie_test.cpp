// quiz-check's findings as properties: an error exactly where the quiz's own loader shows a
// broken question, over sound files damaged at random; and every hint's edits, made, mend each
// question the hint claims to, lose no line of text the hint did not quote, and (all the hints of
// a run followed together) make no question that scored score otherwise.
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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The lengths that a message cuts its quotes to, the longest first.
const std::size_t dlugosciCytatu[] = {40, 30, 24, 20, 16, 12, 10, 8, 6};

using namespace plikiPytan;

// ----- the hints, as properties -----------------------------------------------------------------
//
// Every hint's edits, made on the file it came from: each question the hint claims to mend is
// no longer broken, by the same literal reading; and no line of text is gone unless the hint
// asked to delete or replace it and quoted it.
quizCheck::WidokPliku widokPliku(const std::string &tresc) {
    std::istringstream strumien(tresc);
    quizCheck::WidokPliku widok;
    EXPECT_TRUE(quizCheck::wczytajWidok(strumien, widok));
    return widok;
}

bool pusta(const std::string &linia) {
    return std::all_of(linia.begin(), linia.end(), plikPytan::jestBialy);
}

// What a hint's edits do to the lines: delete one (with the start it quotes), insert one (with
// its text), or replace one.
struct Krok {
    enum Rodzaj { Usun, Wstaw, Zamien, Inny } rodzaj;
    long long linia;
    std::string tekst;
};

std::vector<Krok> kroki(const std::vector<quizCheck::Edycja> &edycje) {
    std::vector<Krok> wynik;
    for (const quizCheck::Edycja &e : edycje) {
        if (const auto *u = std::get_if<quizCheck::UsunLinie>(&e)) {
            wynik.push_back({Krok::Usun, u->linia, u->cytat});
        } else if (const auto *p = std::get_if<quizCheck::PrzeniesLinie>(&e)) {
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

void sprawdzWskazowki(const std::string &tresc, bool literyZBazy = false) {
    const std::vector<std::string> linie = linieJakCzytaQuiz(tresc);
    const quizCheck::WidokPliku widok = widokPliku(tresc);
    for (const quizCheck::Ustalenie &u : quizCheck::sprawdz(widok)) {
        const std::string komunikat = quizCheck::wierszUstalenia("quiz.txt", u, widok);
        SCOPED_TRACE(komunikat);
        if (u.naprawa.edycje.empty()) {
            EXPECT_TRUE(u.naprawa.naprawia.empty());
            continue;
        }
        const std::vector<std::string> po = quizCheck::zastosuj(linie, u.naprawa.edycje);
        const std::vector<Krok> edycje = kroki(u.naprawa.edycje);
        for (std::size_t i = 0; i < linie.size(); ++i) {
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
                    return e.rodzaj == Krok::Wstaw && e.tekst == quizCheck::bezOdstepow(linie[i]);
                });
            if (usuniecie != edycje.end() && !przeniesiona) {
                EXPECT_FALSE(usuniecie->tekst.empty()) << "line " << i + 1;
                EXPECT_EQ(linie[i].compare(0, usuniecie->tekst.size(), usuniecie->tekst), 0);
                // Quoted, cut where the line would be too long to take in.
                EXPECT_TRUE(std::any_of(std::begin(dlugosciCytatu), std::end(dlugosciCytatu),
                                        [&](std::size_t q) {
                                            return komunikat.find(quizCheck::cytat(
                                                       usuniecie->tekst, q)) != std::string::npos;
                                        }))
                    << komunikat;
                continue;
            }
            const auto zamiana = std::find_if(edycje.begin(), edycje.end(), [i](const auto &e) {
                return e.rodzaj == Krok::Zamien && e.linia == static_cast<long long>(i) + 1;
            });
            if (zamiana != edycje.end()) {
                // A line replaced: what stood there is quoted, or what does not show of it named.
                const std::string_view stara = plikPytan::bezOdstepowWokol(linie[i]);
                const bool zacytowana = std::any_of(
                    std::begin(dlugosciCytatu), std::end(dlugosciCytatu), [&](std::size_t q) {
                        return komunikat.find(quizCheck::cytat(stara, q)) != std::string::npos;
                    });
                EXPECT_TRUE(zacytowana || !quizCheck::niewidoczne(stara, "literą").empty())
                    << komunikat;
                continue;
            }
            const std::string_view tekst = quizCheck::bezOdstepow(linie[i]);
            EXPECT_TRUE(std::any_of(
                po.begin(), po.end(),
                [tekst](const std::string &l) { return l.find(tekst) != std::string::npos; }))
                << "line " << i + 1 << " is gone";
        }
        const quizCheck::WidokPliku naprawiony = widokPliku(plik(po));
        for (const int n : u.naprawa.naprawia) {
            EXPECT_FALSE(quizCheck::ocen(naprawiony, n).zepsute()) << "question " << n;
            // And it scores the letter its author wrote for that question (where no slip
            // changed the letters).
            const Linie b = baza();
            const bool zgadywana = u.naprawa.pewnosc() == quizCheck::Pewnosc::Zgadywana;
            for (std::size_t k = 0; literyZBazy && !zgadywana && k + 5 < b.size(); k += 7) {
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
    std::vector<quizCheck::Operacja> wszystkie;
    for (const quizCheck::Ustalenie &u : quizCheck::sprawdz(widokPliku(tresc))) {
        for (const quizCheck::Edycja &e : u.naprawa.edycje) {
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
    if (wszystkie.empty()) {
        return;
    }
    const Linie przed = linieJakCzytaQuiz(tresc);
    const Linie po = quizCheck::zastosuj(przed, wszystkie);
    const auto litera = [](const Linie &linie, std::size_t n) -> char {
        const auto pole = [&](std::size_t i) {
            return 7 * n + i < linie.size() ? linie[7 * n + i] : std::string();
        };
        // The quiz scores it whatever else it shows.
        const std::string liniaPoprawna = pole(5);
        const std::string_view poprawna = plikPytan::bezOdstepowWokol(liniaPoprawna);
        if (poprawna.size() != 1) {
            return 0;
        }
        const char wielka = plikPytan::wielkaLitera(poprawna[0]);
        return wielka >= 'A' && wielka <= 'D' ? wielka : '\0';
    };
    for (std::size_t n = 0; n < 5; ++n) {
        if (litera(przed, n) == 0) {
            continue;
        }
        SCOPED_TRACE("question " + std::to_string(n + 1));
        EXPECT_NE(litera(po, n), '\0') << "a question that scored no longer does";
        if (7 * n < po.size() && po[7 * n] == przed[7 * n]) {
            // The same question: the letter it scored, or the one its author wrote for it (a
            // shifted letter put back).
            const Linie b = baza();
            char autora = 0;
            for (std::size_t k = 0; k + 5 < b.size(); k += 7) {
                autora = b[k] == po[7 * n] ? b[k + 5][0] : autora;
            }
            EXPECT_TRUE(litera(po, n) == litera(przed, n) || litera(po, n) == autora)
                << "the same question scores another letter: " << litera(po, n);
        }
    }
}

TEST(Sprawdzanie, WskazowkiNaPlikachTabeli) {
    for (const auto &wpis : std::filesystem::directory_iterator(QUIZ_CHECK_TABLE)) {
        SCOPED_TRACE(wpis.path().filename().string());
        std::ifstream wejscie(wpis.path() / "quiz.txt", std::ios::binary);
        std::ostringstream tresc;
        tresc << wejscie.rdbuf();
        sprawdzWskazowki(tresc.str());
        sprawdzWszystkieWskazowki(tresc.str());
    }
}

// Sound files damaged at random, as authors damage them: lines inserted (empty or not),
// deleted, doubled, wrapped, correct answers decorated.
class SprawdzanieLosowo : public KatalogRoboczy {
protected:
    // Which questions the quiz shows broken, by its own loader and the rules written out:
    // question text or all four answers blank, or a correct answer that is not A to D.
    static std::vector<int> zepsuteWQuizie(const std::string &tresc) {
        zapiszPlik(tresc);
        std::vector<int> zepsute;
        for (int n = 1; n <= 5; ++n) {
            SzablonPytania p;
            p.numerPytania = n;
            p.wczytajPytaniazPliku();
            std::string poprawna = p.odpowiedzPoprawna;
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

TEST_F(SprawdzanieLosowo, BledyTylkoGdzieQuizPsujePytanieAWskazowkiNieGubiaTekstu) {
    // A fixed seed, so that a failure can be replayed.
    std::mt19937 los(15); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    const auto losowa = [&los](std::size_t od, std::size_t doLiczby) {
        return od + los() % (doLiczby - od + 1);
    };
    const char *const etykiety[] = {"X) ", "x. ", "(X) ", ""};
    const char *const odstepy[] = {"", "---"};
    const char *const teksty[] = {"Quiz z historii", "# uwaga", "Pytanie 3:", "---", "B)",
                                  "E) coś jeszcze"};
    for (int proba = 0; proba < 600; ++proba) {
        Linie linie = zOdstepem(zEtykietami(baza(), etykiety[proba % 4]), odstepy[proba / 4 % 2]);
        if (proba % 7 == 6) {
            // Answers that are letters themselves: "A", "B", "C", "D".
            for (std::size_t i = 0; i < linie.size(); ++i) {
                if (i % 7 >= 1 && i % 7 <= 4) {
                    linie[i] = std::string(1, static_cast<char>('A' + i % 7 - 1));
                }
            }
        }
        const std::size_t usterek = losowa(1, 3);
        for (std::size_t u = 0; u < usterek; ++u) {
            const auto numer = static_cast<long long>(losowa(1, linie.size()));
            switch (losowa(0, 5)) {
            case 0:
                linie = wstaw(linie, numer, losowa(1, 24), "");
                break;
            case 1:
                linie = usun(linie, numer);
                break;
            case 2:
                linie = wstaw(linie, numer, {linie[static_cast<std::size_t>(numer - 1)]});
                break;
            case 3: {
                const std::string linia = linie[static_cast<std::size_t>(numer - 1)];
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
                const long long poprawna = 7 * static_cast<long long>(losowa(0, 4)) + 6;
                if (poprawna <= static_cast<long long>(linie.size())) {
                    linie = zamien(linie, poprawna, "(b)");
                }
                break;
            }
            }
        }
        const std::string tresc = plik(linie);
        SCOPED_TRACE("file " + std::to_string(proba) + ":\n" + tresc);
        const auto ustalenia = quizCheck::sprawdz(widokPliku(tresc));
        const bool bledy =
            std::any_of(ustalenia.begin(), ustalenia.end(),
                        [](const quizCheck::Ustalenie &u) { return quizCheck::blad(u); });
        EXPECT_EQ(bledy, !zepsuteWQuizie(tresc).empty());
        sprawdzWskazowki(tresc, tresc.find("(b)") == std::string::npos);
        sprawdzWszystkieWskazowki(tresc);
    }
}

} // namespace
