// The console: when a window waits for ENTER, and the status of a run whose output was lost.
#include "konsola.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <streambuf>

namespace {

struct Konsola {
    unsigned long procesy;
    bool wejscie;
    bool wyjscie;
    bool czeka;
};

class OknoTylkoDlaProgramu : public ::testing::TestWithParam<Konsola> {};

// A double-click opens a console for the program alone; cmd.exe, PowerShell and Windows
// Terminal share theirs with it; redirected input or output means a pipe or file is the view.
TEST_P(OknoTylkoDlaProgramu, CzekaTylkoWOknieDlaSiebie) {
    EXPECT_EQ(konsola::samNaKonsoli(GetParam().procesy, GetParam().wejscie, GetParam().wyjscie),
              GetParam().czeka);
}

INSTANTIATE_TEST_SUITE_P(
    Konsole, OknoTylkoDlaProgramu,
    ::testing::Values(Konsola{1, true, true, true}, Konsola{2, true, true, false},
                      Konsola{3, true, true, false}, Konsola{1, false, true, false},
                      Konsola{1, true, false, false}, Konsola{0, false, false, false}));

// Output that goes nowhere: every write fails.
class PelnyDysk : public std::streambuf {
protected:
    int_type overflow(int_type /*znak*/) override {
        return traits_type::eof();
    }
};

// Output that is taken in, but cannot be flushed.
class BezOproznienia : public std::streambuf {
public:
    BezOproznienia() {
        setp(bufor, bufor + sizeof bufor);
    }

protected:
    int sync() override {
        return -1;
    }

private:
    char bufor[64] = {};
};

class StatusKonca : public ::testing::Test {
protected:
    void SetUp() override {
        konsola::przygotuj("quiz");
        staryCout = std::cout.rdbuf();
        staryCerr = std::cerr.rdbuf(bledy.rdbuf());
    }
    void TearDown() override {
        std::cout.rdbuf(staryCout);
        std::cerr.rdbuf(staryCerr);
        std::cout.clear();
    }

    std::ostringstream bledy;
    std::streambuf *staryCout = nullptr;
    std::streambuf *staryCerr = nullptr;
};

TEST_F(StatusKonca, ZapisanyDialogZachowujeStatus) {
    std::ostringstream wyjscie;
    std::cout.rdbuf(wyjscie.rdbuf());
    std::cout << "tekst" << std::endl;
    EXPECT_EQ(konsola::statusKonca(0, 1), 0);
    EXPECT_EQ(bledy.str(), "");
}

TEST_F(StatusKonca, NiezapisanyDialogKonczySieBledem) {
    PelnyDysk pelny;
    std::cout.rdbuf(&pelny);
    std::cout << "tekst" << std::endl;
    EXPECT_EQ(konsola::statusKonca(0, 1), 1);
    EXPECT_EQ(bledy.str(), "quiz: nie udało się zapisać na standardowe wyjście\n");
}

TEST_F(StatusKonca, NieudaneOproznienieNaKoncuTezSieLiczy) {
    BezOproznienia bufor;
    std::cout.rdbuf(&bufor);
    std::cout << "Odpowiedź: "; // taken in, not yet flushed
    ASSERT_TRUE(std::cout.good());
    EXPECT_EQ(konsola::statusKonca(0, 2), 2);
    EXPECT_EQ(bledy.str(), "quiz: nie udało się zapisać na standardowe wyjście\n");
}

// What is typed or pasted into a console comes in reads of so many UTF-16 units: a pair of
// surrogates cut between two reads is one character, a surrogate without its pair U+FFFD, and
// the text is the same however it was cut.
TEST(KonsolaUtf16, ParySurogatowMiedzyOdczytami) {
    const std::u16string tekst = u"Za\u017C\u00F3\u0142\u0107 \U0001F600\U0001F680 x\r\n";
    const std::string utf8 = "Zażółć \xF0\x9F\x98\x80\xF0\x9F\x9A\x80 x\r\n";
    for (std::size_t ciecie = 0; ciecie <= tekst.size(); ++ciecie) {
        SCOPED_TRACE(ciecie);
        konsola::Utf16WKawalkach u;
        std::string wynik = u.dodaj(tekst.data(), ciecie);
        wynik += u.dodaj(tekst.data() + ciecie, tekst.size() - ciecie);
        wynik += u.koniec();
        EXPECT_EQ(wynik, utf8);
    }
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    const struct {
        std::u16string jednostki;
        std::string utf8;
    } samotne[] = {{u"a\xD83D", "a" + r},
                   {u"\xDE00"
                    u"b",
                    r + "b"},
                   {u"\xD83D\xD83D\xDE00", r + "\xF0\x9F\x98\x80"}};
    for (const auto &p : samotne) {
        konsola::Utf16WKawalkach u;
        std::string wynik = u.dodaj(p.jednostki.data(), p.jednostki.size());
        wynik += u.koniec();
        EXPECT_EQ(wynik, p.utf8);
    }
}

} // namespace
