// quiz-check and the quiz agree: for questions 1 to 5, quiz-check's view of the six lines is
// what the quiz's loader stores, for every file of the fuzz corpus and for random files.
#include "katalog_roboczy.h"
#include "odczyt.h"
#include "pytania.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

class Zgodnosc : public KatalogRoboczy {
protected:
    static void sprawdzZgodnosc(const std::string &tresc);
};

void Zgodnosc::sprawdzZgodnosc(const std::string &tresc) {
    std::istringstream strumien(tresc);
    quizCheck::WidokPliku widok;
    ASSERT_TRUE(quizCheck::wczytajWidok(strumien, widok));
    zapiszPlik(tresc);
    for (int numer = 1; numer <= 5; ++numer) {
        SCOPED_TRACE("question " + std::to_string(numer));
        SzablonPytania pytanie;
        pytanie.numerPytania = numer;
        pytanie.wczytajPytaniazPliku();
        const std::array<std::string, 6> wczytane = {
            pytanie.trescPytania, pytanie.odpowiedzA, pytanie.odpowiedzB,
            pytanie.odpowiedzC,   pytanie.odpowiedzD, pytanie.odpowiedzPoprawna};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(widok.pole(numer, i), wczytane[static_cast<std::size_t>(i)]) << "line " << i;
        }
    }
}

std::string wczytajPlik(const std::filesystem::path &sciezka) {
    std::ifstream plik(sciezka, std::ios::binary);
    std::ostringstream tresc;
    tresc << plik.rdbuf();
    return tresc.str();
}

TEST_F(Zgodnosc, KorpusFuzzera) {
    int pliki = 0;
    for (const auto &cel : std::filesystem::directory_iterator(QUIZ_FUZZ_CORPUS)) {
        for (const auto &wpis : std::filesystem::directory_iterator(cel.path())) {
            SCOPED_TRACE(wpis.path().string());
            const std::string tresc = wczytajPlik(wpis.path());
            sprawdzZgodnosc(tresc);
            // The loader's fuzz target reads its first byte as the question number.
            if (!tresc.empty()) {
                sprawdzZgodnosc(tresc.substr(1));
            }
            ++pliki;
        }
    }
    EXPECT_GT(pliki, 10);
}

// Random files made of the bytes that matter: line ends, carriage returns, blanks, letters,
// NUL and bytes above 127, with lines long and short.
TEST_F(Zgodnosc, LosowePliki) {
    // A fixed seed, so that a failure can be replayed.
    std::mt19937 los(7); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    const std::string bajty = std::string("\n\n\n\r\r  \tABab.)\xC5\x82\xFF") + '\0';
    for (int proba = 0; proba < 300; ++proba) {
        SCOPED_TRACE("file " + std::to_string(proba));
        std::string tresc;
        const std::size_t dlugosc = los() % (proba % 10 == 0 ? 20000 : 400);
        for (std::size_t i = 0; i < dlugosc; ++i) {
            tresc += bajty[los() % bajty.size()];
        }
        sprawdzZgodnosc(tresc);
    }
}

} // namespace
