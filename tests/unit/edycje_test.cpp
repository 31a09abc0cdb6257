// The edits of quiz-check's hints and mends, made by the one filter that streams a file: against
// the rules written out on lines held whole, over random files and edits; and where each line
// stands once they are made.
#include "edycje.h"
#include "plik_pytan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using quizCheck::Operacja;

struct Linia {
    std::string tekst;
    std::string koniec; // "\n", "\r\n", or for a last line "" or "\r"
};

std::vector<Linia> podziel(const std::string &tresc) {
    std::vector<Linia> linie;
    std::size_t poczatek = 0;
    while (poczatek < tresc.size()) {
        const std::size_t lf = tresc.find('\n', poczatek);
        const std::size_t koniec = lf == std::string::npos ? tresc.size() : lf;
        std::size_t tekst = koniec;
        if (tekst > poczatek && tresc[tekst - 1] == '\r') {
            --tekst;
        }
        const std::size_t za = lf == std::string::npos ? koniec : koniec + 1;
        linie.push_back(
            {tresc.substr(poczatek, tekst - poczatek), tresc.substr(tekst, za - tekst)});
        poczatek = za;
    }
    return linie;
}

bool bialy(char znak) {
    return plikPytan::jestBialy(znak);
}

// The edits as their rules say, on the lines held whole: before a line, its insertions (a line
// end each; after a last line that has none, the first one ends it); a line deleted goes with its
// end; a line replaced keeps its end; a line joined to the next loses its blanks at the end, the
// next one those at its start, one space between them, the next line's end and no edit of its
// own; a join of a last line changes nothing.
std::string wedlugZasad(const std::string &tresc, std::vector<Operacja> edycje,
                        const std::string &koniec) {
    const std::vector<Linia> linie = podziel(tresc);
    edycje = quizCheck::wKolejnosci(std::move(edycje));
    std::string wynik;
    const auto liczba = static_cast<long long>(linie.size());
    auto e = edycje.begin();
    for (long long numer = 1; numer <= liczba + 1; ++numer) {
        bool usunieta = false;
        bool polaczona = false;
        const std::string *nowa = nullptr;
        for (; e != edycje.end() && e->linia == numer; ++e) {
            if (e->rodzaj == Operacja::Wstaw) {
                wynik += e->tekst + koniec;
            }
            usunieta = usunieta || e->rodzaj == Operacja::Usun;
            polaczona = polaczona || e->rodzaj == Operacja::Polacz;
            nowa = e->rodzaj == Operacja::Zamien ? &e->tekst : nowa;
        }
        if (numer > liczba || usunieta) {
            continue;
        }
        Linia linia = linie[static_cast<std::size_t>(numer - 1)];
        if (nowa != nullptr) {
            linia.tekst = *nowa;
        }
        if (polaczona && numer < liczba) {
            while (!linia.tekst.empty() && bialy(linia.tekst.back())) {
                linia.tekst.pop_back();
            }
            const Linia &nastepna = linie[static_cast<std::size_t>(numer)];
            const auto start =
                std::find_if_not(nastepna.tekst.begin(), nastepna.tekst.end(), bialy);
            linia.tekst += ' ';
            linia.tekst.append(start, nastepna.tekst.end());
            linia.koniec = nastepna.koniec;
            ++numer;
            while (e != edycje.end() && e->linia == numer) {
                ++e;
            }
        }
        wynik += linia.tekst + linia.koniec;
    }
    return wynik;
}

TEST(Edycje, JakMowiaZasady) {
    const std::string tresc = "a\nb  \r\n  c\n\nd \t\ne";
    const struct {
        const char *nazwa;
        std::vector<Operacja> edycje;
        std::string oczekiwane;
    } przypadki[] = {
        {"nic", {}, tresc},
        {"wstaw", {{Operacja::Wstaw, 2, {}}}, "a\n\nb  \r\n  c\n\nd \t\ne"},
        {"wstaw za ostatnią bez końca",
         {{Operacja::Wstaw, 7, {}}, {Operacja::Wstaw, 7, {}}},
         tresc + "\n\n"},
        {"usuń", {{Operacja::Usun, 4, {}}}, "a\nb  \r\n  c\nd \t\ne"},
        {"usuń ostatnią", {{Operacja::Usun, 6, {}}}, "a\nb  \r\n  c\n\nd \t\n"},
        {"zamień z crlf", {{Operacja::Zamien, 2, "B"}}, "a\nB\r\n  c\n\nd \t\ne"},
        {"zamień ostatnią", {{Operacja::Zamien, 6, "E"}}, "a\nb  \r\n  c\n\nd \t\nE"},
        {"połącz", {{Operacja::Polacz, 2, {}}}, "a\nb c\n\nd \t\ne"},
        {"połącz z pustą", {{Operacja::Polacz, 3, {}}}, "a\nb  \r\n  c \nd \t\ne"},
        {"połącz ostatnie", {{Operacja::Polacz, 5, {}}}, "a\nb  \r\n  c\n\nd e"},
        {"połącz ostatnią", {{Operacja::Polacz, 6, {}}}, tresc},
        // Edits of one line in any order: what is inserted before it comes first.
        {"zamień, a przed nią wstaw",
         {{Operacja::Zamien, 2, "B"}, {Operacja::Wstaw, 2, {}}},
         "a\n\nB\r\n  c\n\nd \t\ne"},
        {"usuń, a przed nią wstaw", {{Operacja::Usun, 4, {}}, {Operacja::Wstaw, 4, {}}}, tresc},
        {"edycje drugiej z połączonych przepadają",
         {{Operacja::Polacz, 1, {}}, {Operacja::Usun, 2, {}}, {Operacja::Wstaw, 2, {}}},
         "a b  \r\n  c\n\nd \t\ne"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(wedlugZasad(tresc, p.edycje, "\n"), p.oczekiwane); // the rules themselves
        EXPECT_EQ(quizCheck::zastosuj(tresc, p.edycje, "\n"), p.oczekiwane);
    }
}

// Random files of short lines (blanks, carriage returns, empty lines, a last line with or
// without its end) and random edits: the filter gives what the rules give, also when the file
// The mends made are told in the order of the lines they touch, and of the edits of one line,
// what is inserted before it first: as a reader finds them going down the file.
TEST(Edycje, WKolejnosciLinii) {
    using quizCheck::Edycja;
    const std::vector<Edycja> wKolejnosci =
        quizCheck::wKolejnosci({quizCheck::ZostawLitere{20, 'A'}, quizCheck::ZostawLitere{13, 'C'},
                                quizCheck::WstawPusta{13}, quizCheck::UsunLinie{8, {}}});
    std::vector<std::pair<long long, bool>> linie;
    linie.reserve(wKolejnosci.size());
    for (const Edycja &e : wKolejnosci) {
        linie.emplace_back(quizCheck::liniaEdycji(e),
                           std::holds_alternative<quizCheck::WstawPusta>(e));
    }
    const std::vector<std::pair<long long, bool>> oczekiwane = {
        {8, false}, {13, true}, {13, false}, {20, false}};
    EXPECT_EQ(linie, oczekiwane);
}

// is read in pieces that cut lines and line ends anywhere.
TEST(Edycje, LosoweJakZasady) {
    std::mt19937 los(22); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    const char *const kawalki[] = {"a", "b", " ", "\t", "\r", "\r\n", "\n", "\n", "xyz"};
    for (int proba = 0; proba < 3000; ++proba) {
        std::string tresc;
        const std::size_t dlugosc = los() % 40;
        for (std::size_t i = 0; i < dlugosc; ++i) {
            tresc += kawalki[los() % std::size(kawalki)];
        }
        const auto linie = static_cast<long long>(podziel(tresc).size());
        std::vector<Operacja> edycje;
        for (std::size_t i = los() % 6; i > 0; --i) {
            const long long linia =
                1 + static_cast<long long>(los() % static_cast<unsigned long>(linie + 2));
            switch (los() % 4) {
            case 0:
                edycje.push_back({Operacja::Wstaw, linia, {}});
                break;
            case 1:
                edycje.push_back({Operacja::Usun, linia, {}});
                break;
            case 2:
                edycje.push_back({Operacja::Zamien, linia, los() % 2 == 0 ? "B" : " x "});
                break;
            default:
                edycje.push_back({Operacja::Polacz, linia, {}});
                break;
            }
        }
        const std::string koniec = los() % 2 == 0 ? "\n" : "\r\n";
        SCOPED_TRACE("file " + std::to_string(proba) + ": " + ::testing::PrintToString(tresc));
        EXPECT_EQ(quizCheck::zastosuj(tresc, edycje, koniec), wedlugZasad(tresc, edycje, koniec));
    }
}

// The filter reads what it is given in pieces as they come: the same text, one byte at a time.
class PoBajcie : public std::streambuf {
public:
    explicit PoBajcie(std::string tekst) : tresc(std::move(tekst)) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        if (poz == tresc.size()) {
            return traits_type::eof();
        }
        znak = tresc[poz++];
        setg(&znak, &znak, &znak + 1);
        return traits_type::to_int_type(znak);
    }

    std::streamsize xsgetn(char *cel, std::streamsize ile) override {
        if (ile == 0 || underflow() == traits_type::eof()) {
            return 0;
        }
        *cel = *gptr();
        gbump(1);
        return 1;
    }

private:
    std::string tresc;
    std::size_t poz = 0;
    char znak = 0;
};

TEST(Edycje, KawalkamiJakCalosc) {
    const std::string tresc = "pytanie\r\nA) raz  \r\n\r\n   dwa\nC\n\nkoniec\r";
    const std::vector<Operacja> edycje = {{Operacja::Polacz, 2, {}},
                                          {Operacja::Wstaw, 5, {}},
                                          {Operacja::Zamien, 5, "B"},
                                          {Operacja::Usun, 6, {}},
                                          {Operacja::Zamien, 7, "x"}};
    PoBajcie zrodlo(tresc);
    const auto filtr = quizCheck::zOperacjami(zrodlo, edycje, "\r\n");
    std::ostringstream wynik;
    wynik << filtr.get();
    EXPECT_EQ(wynik.str(), wedlugZasad(tresc, edycje, "\r\n"));
    EXPECT_EQ(wynik.str(), "pytanie\r\nA) raz \r\n   dwa\n\r\nB\nx\r");
}

// Where lines stand once edits are made: each line of text, told by its own text, stands where
// the map says, and the map's way back gives the line it was, or an inserted empty line.
TEST(Edycje, MapaMowiGdzieStojaLinie) {
    std::mt19937 los(7); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    for (int proba = 0; proba < 500; ++proba) {
        std::vector<std::string> linie;
        const long long ile = 1 + static_cast<long long>(los() % 30);
        for (long long l = 1; l <= ile; ++l) {
            linie.push_back("linia " + std::to_string(l));
        }
        std::vector<Operacja> edycje;
        for (std::size_t i = los() % 8; i > 0; --i) {
            const auto rodzaj = static_cast<unsigned>(los() % 3);
            // A join joins a line with the next one, which the file has.
            const long long zakres = rodzaj == 2 ? std::max(ile - 1, 1LL) : ile + 1;
            const long long linia =
                1 + static_cast<long long>(los() % static_cast<unsigned long>(zakres));
            if (rodzaj == 2 && ile == 1) {
                continue;
            }
            edycje.push_back({rodzaj == 0   ? Operacja::Wstaw
                              : rodzaj == 1 ? Operacja::Usun
                                            : Operacja::Polacz,
                              linia,
                              {}});
        }
        const std::vector<std::string> po = quizCheck::zastosuj(linie, edycje);
        const quizCheck::Mapa mapa(edycje);
        SCOPED_TRACE("case " + std::to_string(proba));
        for (long long l = 1; l <= ile; ++l) {
            const std::string &tekst = linie[static_cast<std::size_t>(l - 1)];
            const auto gdzie = std::find_if(po.begin(), po.end(), [&](const std::string &p) {
                return p == tekst || p.rfind(tekst + " ", 0) == 0;
            });
            const long long oczekiwana = gdzie == po.end() ? 0 : (gdzie - po.begin()) + 1;
            // A line joined to the one before it has no line of its own.
            const bool dolaczona = std::any_of(po.begin(), po.end(), [&](const std::string &p) {
                return p.size() > tekst.size() &&
                       p.compare(p.size() - tekst.size(), tekst.size(), tekst) == 0 &&
                       p[p.size() - tekst.size() - 1] == ' ';
            });
            EXPECT_EQ(mapa.nowa(l), dolaczona ? 0 : oczekiwana) << "line " << l;
        }
        for (long long n = 1; n <= static_cast<long long>(po.size()); ++n) {
            const quizCheck::Mapa::Pochodzenie skad = mapa.skad(n);
            const std::string &tekst = po[static_cast<std::size_t>(n - 1)];
            if (skad.wstawiona) {
                EXPECT_EQ(tekst, "") << "line " << n;
            } else {
                ASSERT_GE(skad.stara, 1) << "line " << n;
                ASSERT_LE(skad.stara, ile) << "line " << n;
                EXPECT_EQ(tekst.rfind(linie[static_cast<std::size_t>(skad.stara - 1)], 0), 0U)
                    << "line " << n;
            }
        }
    }
}

// An edit chosen on the file with earlier edits made, taken back to the file as first read:
// each line to the line it was; an edit of a line an earlier edit inserted is no edit of the
// first file (the line before it is another line), but an insertion before it is.
TEST(Edycje, EdycjaNaPierwotnychLiniach) {
    using quizCheck::Edycja;
    namespace e = quizCheck::edycja;
    const quizCheck::Mapa mapa(std::vector<Edycja>{e::wstawPusta(5), e::usun(9, "x")});
    const std::pair<Edycja, std::optional<Edycja>> przypadki[] = {
        {e::usun(5, ""), std::nullopt},
        {e::wpiszLitere(5, 'B'), std::nullopt},
        {e::usun(6, "y"), e::usun(5, "y")},
        {e::wstawPusta(5), e::wstawPusta(5)},
        {e::wpiszLitere(4, 'C'), e::wpiszLitere(4, 'C')},
        {e::polacz(9), e::polacz(8)},
        {e::wstawPusta(9), e::wstawPusta(8)},
        {e::usun(10, "z"), e::usun(10, "z")},
    };
    for (const auto &[teraz, pierwotna] : przypadki) {
        SCOPED_TRACE(quizCheck::liniaEdycji(teraz));
        EXPECT_EQ(quizCheck::naPierwotny(teraz, mapa), pierwotna);
    }
}

} // namespace
