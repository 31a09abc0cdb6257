// Loading a record from its block of quiz.txt.
#include "katalog_roboczy.h"
#include "pytania.h"

#include <array>
#include <string>
#include <vector>

#ifdef __linux__
#include <dirent.h>
#endif

namespace {

using namespace std::string_literals;
using Pola = std::array<std::string, 6>;

// Block n of a regular question file, lines ended with `koniec`.
std::string blok(int n, const std::string &koniec = "\n") {
    const std::string s = std::to_string(n);
    return "Pytanie " + s + "?" + koniec + "A) a" + s + koniec + "B) b" + s + koniec + "C) c" + s +
           koniec + "D) d" + s + koniec + "B" + koniec + koniec;
}

// Must stay in step with blok(): the same six texts, but with no line endings and no separator,
// since neither may reach the fields.
Pola pelneBloku(int n) {
    const std::string s = std::to_string(n);
    return {"Pytanie " + s + "?", "A) a" + s, "B) b" + s, "C) c" + s, "D) d" + s, "B"};
}

std::string bloki(int ile, const std::string &koniec = "\n") {
    std::string plik;
    for (int n = 1; n <= ile; ++n) {
        plik += blok(n, koniec);
    }
    return plik;
}

// The fields are listed in the order of their lines in a block, so one comparison covers all six
// and a swapped pair shows up.
Pola pola(const SzablonPytania &p) {
    return {p.trescPytania, p.odpowiedzA, p.odpowiedzB,
            p.odpowiedzC,   p.odpowiedzD, p.odpowiedzPoprawna};
}

// Each call loads into a new object, so nothing from an earlier load can stand in for a line the
// file lacks.
Pola wczytaj(int numer) {
    SzablonPytania p;
    p.numerPytania = numer;
    p.wczytajPytaniazPliku();
    return pola(p);
}

const Pola puste{};

struct Przypadek {
    const char *nazwa;
    // A std::string rather than a char pointer, so that contents with NUL bytes keep their full
    // length.
    std::string plik;
    int numer;
    Pola oczekiwane;
};

// The file without its last `ile` bytes.
std::string bezOstatnich(std::string plik, std::size_t ile) {
    // `ile` must not exceed the size: the subtraction is unsigned and would wrap round to a huge
    // length.
    plik.resize(plik.size() - ile);
    return plik;
}

std::vector<Przypadek> przypadki() {
    // With "\n" endings, cutting 1 byte from five blocks removes the separator and leaves 34
    // lines; cutting 2 also takes the ending of the last "B". With CR LF, cutting 3 leaves "B\r"
    // at the end of the file, and that CR must still be dropped. Only one CR belongs to an ending,
    // so "P\r\r\n" gives "P\r". The literals with a NUL need the `s` suffix, or they would stop at
    // that byte.
    return {
        {"pierwszy_blok", bloki(5), 1, pelneBloku(1)},
        {"piaty_blok", bloki(5), 5, pelneBloku(5)},
        {"34_linie_bez_ostatniego_separatora", bezOstatnich(bloki(5), 1), 5, pelneBloku(5)},
        {"ostatnia_linia_bez_znaku_konca", bezOstatnich(bloki(5), 2), 5, pelneBloku(5)},
        // 20 lines: block 3 ends on the last line, without its separator.
        {"krotki_plik_trzeci_blok", bezOstatnich(bloki(3), 1), 3, pelneBloku(3)},
        {"krotki_plik_czwarty_blok", bezOstatnich(bloki(3), 1), 4, puste},
        {"pusty_plik", "", 1, puste},
        {"dziesiec_blokow_piaty", bloki(10), 5, pelneBloku(5)},
        {"crlf_pierwszy", bloki(5, "\r\n"), 1, pelneBloku(1)},
        {"crlf_piaty", bloki(5, "\r\n"), 5, pelneBloku(5)},
        {"crlf_bez_konca_ostatniej_linii", bezOstatnich(bloki(5, "\r\n"), 3), 5, pelneBloku(5)},
        {"tekst_w_separatorze",
         "P1\nA\nB\nC\nD\nA\nto nie jest czytane\nP2\nA2\nB2\nC2\nD2\nC\n",
         2,
         {"P2", "A2", "B2", "C2", "D2", "C"}},
        {"odstepy_i_pojedynczy_cr_zostaja",
         "  P \n\tA)\t\nB\rB\n\rC\nD \r\n B\n",
         1,
         {"  P ", "\tA)\t", "B\rB", "\rC", "D ", " B"}},
        {"tylko_jeden_cr_nalezy_do_konca_linii",
         "P\r\r\nA\nB\nC\nD\nB\r\r",
         1,
         {"P\r", "A", "B", "C", "D", "B\r"}},
        {"puste_linie_bloku", "\n\n\n\n\n\n\n", 1, puste},
        {"bajty_nul_i_niepoprawne_utf8",
         "P\0\xff\n\xc5\n\xe2\x82\nC\nD\nA\n"s,
         1,
         {"P\0\xff"s, "\xc5", "\xe2\x82", "C", "D", "A"}},
        {"polskie_litery",
         "Zażółć gęślą jaźń?\nA) ą\nB) ę\nC) ó\nD) ł\nC\n",
         1,
         {"Zażółć gęślą jaźń?", "A) ą", "B) ę", "C) ó", "D) ł", "C"}},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Przypadek; failures then show the case's name.
void PrintTo(const Przypadek &p, std::ostream *os) {
    *os << p.nazwa;
}

class Wczytywanie : public KatalogRoboczy, public ::testing::WithParamInterface<Przypadek> {};

TEST_P(Wczytywanie, WczytujeLinieSwojegoBloku) {
    zapiszPlik(GetParam().plik);
    EXPECT_EQ(wczytaj(GetParam().numer), GetParam().oczekiwane);
}

// The names become parts of test names, so each `nazwa` must be unique and hold only ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pliki, Wczytywanie, ::testing::ValuesIn(przypadki()),
                         [](const auto &przypadek) { return std::string(przypadek.param.nazwa); });

using WczytywanieRozne = KatalogRoboczy;

TEST_F(WczytywanieRozne, KazdyNumerCzytaSwojBlok) {
    zapiszPlik(bloki(10));
    for (int numer = 1; numer <= 10; ++numer) {
        SCOPED_TRACE("numerPytania " + std::to_string(numer));
        EXPECT_EQ(wczytaj(numer), pelneBloku(numer));
    }
}

TEST_F(WczytywanieRozne, BrakujaceLinieZostawiajaPoprzedniaWartosc) {
    // 30 lines: block 5 has only its question and first answer line.
    zapiszPlik(bloki(4) + "Pytanie 5?\nA) a5\n");
    SzablonPytania p;
    // A value that differs from an empty string tells a field left alone from one that was
    // cleared.
    p.trescPytania = p.odpowiedzA = p.odpowiedzB = p.odpowiedzC = p.odpowiedzD =
        p.odpowiedzPoprawna = "stare";
    p.numerPytania = 5;
    p.wczytajPytaniazPliku();
    EXPECT_EQ(pola(p), (Pola{"Pytanie 5?", "A) a5", "stare", "stare", "stare", "stare"}));
}

TEST_F(WczytywanieRozne, KazdeWczytanieWidziPlikTakiJakiJestTeraz) {
    zapiszPlik(bloki(5));
    EXPECT_EQ(wczytaj(2), pelneBloku(2));
    // The second file has lines of other lengths, so text or offsets kept from the first load
    // would give a wrong block 2.
    zapiszPlik("inne\nA\nB\nC\nD\nD\n\ninne 2\nA2\nB2\nC2\nD2\nA\n");
    EXPECT_EQ(wczytaj(2), (Pola{"inne 2", "A2", "B2", "C2", "D2", "A"}));
}

// Lines that cross the boundaries of the loader's reads, and lines longer than one read,
// whatever the size of a read (a power of two up to 256 KiB).
TEST_F(WczytywanieRozne, DlugieLinieIGraniceOdczytow) {
    std::vector<std::size_t> dlugosci{std::size_t{3} << 20};
    for (const int potega : {12, 16, 17, 18}) {
        // Shifts the line ending across the boundary. For a 65536-byte read, a first line of 65535
        // bytes puts CR last in one read and LF first in the next; 65534 makes the pair end
        // exactly at the boundary.
        for (const std::size_t przesuniecie : {0U, 1U, 2U, 3U}) {
            dlugosci.push_back((std::size_t{1} << potega) - przesuniecie);
        }
    }
    for (const std::size_t dlugosc : dlugosci) {
        SCOPED_TRACE("line length " + std::to_string(dlugosc));
        const std::string dluga(dlugosc, 'x');
        // A long line before the block and two inside it, all with CR LF.
        std::string plik = dluga;
        plik += "\r\nA\nB\nC\nD\nA\n\nP2\r\n";
        plik += dluga;
        plik += "\r\nB\nC\nD\n";
        plik += dluga;
        plik += "\r\n\n";
        zapiszPlik(plik);
        // Here the long first line is only skipped; the next check loads it as a field.
        EXPECT_EQ(wczytaj(2), (Pola{"P2", dluga, "B", "C", "D", dluga}));
        EXPECT_EQ(wczytaj(1), (Pola{dluga, "A", "B", "C", "D", "A"}));
    }
}

#ifdef __linux__
int otwarteDeskryptory() {
    int ile = 0;
    // The listing also counts "." and ".." and the descriptor opened for it here. These are the
    // same in each count, so only the difference between two counts means anything.
    DIR *katalog = opendir("/proc/self/fd");
    while (readdir(katalog) != nullptr) {
        ++ile;
    }
    closedir(katalog);
    return ile;
}

TEST_F(WczytywanieRozne, PlikJestZamykanyPoWczytaniu) {
    zapiszPlik(bloki(5));
    const int przed = otwarteDeskryptory();
    for (int numer = 1; numer <= 5; ++numer) {
        (void)wczytaj(numer);
    }
    // Five loads that each left the file open would raise the count by five.
    EXPECT_EQ(otwarteDeskryptory(), przed);
}
#endif

// The message goes to standard output; the child sends it to standard error so that the death
// test can see it.
const char *const komunikatBledu =
    "^\x1b\\[1;31;40mJakiś problem z otwarciem pliku z pytaniami\\.\\.\\.\x1b\\[0m\n$";

void wczytajZKomunikatemNaStderr() {
    // The buffer is not put back, so this may run only in the death test's child process, which
    // ends with the statement.
    std::cout.rdbuf(std::cerr.rdbuf());
    SzablonPytania p;
    p.numerPytania = 1;
    p.wczytajPytaniazPliku();
}

using WczytywanieBezPliku = KatalogRoboczy;

TEST_F(WczytywanieBezPliku, BrakPlikuKonczyProcesZKomunikatem) {
    EXPECT_EXIT(wczytajZKomunikatemNaStderr(), ::testing::ExitedWithCode(1), komunikatBledu);
}

TEST_F(WczytywanieBezPliku, KatalogZamiastPlikuKonczyProcesZKomunikatem) {
    // On Linux a directory can be opened for reading and fails only at the first read, so a
    // successful open alone does not prove there is a file to load.
    std::filesystem::create_directory("quiz.txt");
    EXPECT_EXIT(wczytajZKomunikatemNaStderr(), ::testing::ExitedWithCode(1), komunikatBledu);
}

} // namespace
