// Writing a mended question file on Windows, through the table of its API calls: the new file
// marked to go when it is closed for as long as it is written, flushed before it takes the
// file's place, and a replacing that fails half way leaving the old file in its place and no
// backup behind.
#include "katalog_roboczy.h"
#include "pliki.h"
#include "wywolania_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

const std::string stara = "stara treść\r\n";
const std::string nowa = "nowa treść\r\nz drugą linią\r\n";

// Every call the writer makes that matters here, in order.
std::vector<std::string> *dziennik = nullptr;
// The replacing fails with this error after moving the old file to the backup's name (0: no).
DWORD bladZastapienia = 0;

void zapiszWDzienniku(const std::string &wpis) {
    if (dziennik != nullptr) {
        dziennik->push_back(wpis);
    }
}

std::string waska(LPCWSTR szeroka) {
    std::string wynik;
    for (; *szeroka != 0; ++szeroka) {
        wynik += *szeroka < 0x80 ? static_cast<char>(*szeroka) : '?';
    }
    return wynik.substr(wynik.find_last_of('\\') + 1);
}

HANDLE WINAPI utworz(LPCWSTR nazwa, DWORD dostep, DWORD dzielenie, LPSECURITY_ATTRIBUTES ochrona,
                     DWORD jak, DWORD atrybuty, HANDLE wzor) {
    const HANDLE plik = quizCheck::wywolaniaSystemuWindows().CreateFileW(
        nazwa, dostep, dzielenie, ochrona, jak, atrybuty, wzor);
    if (jak == CREATE_NEW) {
        zapiszWDzienniku("utworz " + waska(nazwa));
    }
    return plik;
}

BOOL WINAPI pisz(HANDLE plik, LPCVOID bufor, DWORD ile, LPDWORD zapisane, LPOVERLAPPED o) {
    zapiszWDzienniku("zapisz");
    return quizCheck::wywolaniaSystemuWindows().WriteFile(plik, bufor, ile, zapisane, o);
}

BOOL WINAPI naDysk(HANDLE plik) {
    zapiszWDzienniku("naDysk");
    return quizCheck::wywolaniaSystemuWindows().FlushFileBuffers(plik);
}

BOOL WINAPI ustaw(HANDLE plik, FILE_INFO_BY_HANDLE_CLASS klasa, LPVOID opis, DWORD rozmiar) {
    if (klasa == FileDispositionInfo) {
        zapiszWDzienniku(static_cast<FILE_DISPOSITION_INFO *>(opis)->DeleteFile != FALSE
                             ? "usunPrzyZamknieciu"
                             : "zostawPrzyZamknieciu");
    }
    return quizCheck::wywolaniaSystemuWindows().SetFileInformationByHandle(plik, klasa, opis,
                                                                           rozmiar);
}

BOOL WINAPI zastap(LPCWSTR zastepowany, LPCWSTR nowy, LPCWSTR kopia, DWORD flagi, LPVOID a,
                   LPVOID b) {
    zapiszWDzienniku("zastap");
    if (bladZastapienia != 0) {
        // As the system fails half way: the old file already under the backup's name.
        (void)MoveFileExW(zastepowany, kopia, 0);
        SetLastError(bladZastapienia);
        return FALSE;
    }
    return quizCheck::wywolaniaSystemuWindows().ReplaceFileW(zastepowany, nowy, kopia, flagi, a, b);
}

class PlikiWindows : public KatalogRoboczy {
protected:
    void SetUp() override {
        KatalogRoboczy::SetUp();
        quizCheck::WywolaniaWindows &w = quizCheck::wywolaniaWindows();
        w.CreateFileW = utworz;
        w.WriteFile = pisz;
        w.FlushFileBuffers = naDysk;
        w.SetFileInformationByHandle = ustaw;
        w.ReplaceFileW = zastap;
        dziennik = &wywolania;
        bladZastapienia = 0;
        zapiszPlik(stara);
    }

    void TearDown() override {
        quizCheck::wywolaniaWindows() = quizCheck::wywolaniaSystemuWindows();
        dziennik = nullptr;
        KatalogRoboczy::TearDown();
    }

    // Mends quiz.txt to `nowa`; the error, if any.
    static std::string popraw() {
        std::stringbuf tresc(nowa);
        try {
            const auto oryginal = quizCheck::PlikDoOdczytu::otworz("quiz.txt", true);
            (void)quizCheck::zastapPlik("quiz.txt", *oryginal, tresc);
            return {};
        } catch (const quizCheck::BladPliku &b) {
            return b.what();
        }
    }

    std::ptrdiff_t gdzie(const std::string &wpis) const {
        return std::find(wywolania.begin(), wywolania.end(), wpis) - wywolania.begin();
    }

    std::vector<std::string> wywolania;
};

// Marked to go when closed before its first byte, and until it is on the disk; flushed before
// it takes the file's place.
TEST_F(PlikiWindows, NowyPlikZnikaPrzyZamknieciuAzTrafiNaDysk) {
    ASSERT_EQ(popraw(), "");
    EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
    EXPECT_EQ(przeczytaj("quiz.txt.bak"), stara);
    const auto utworzony = std::find_if(wywolania.begin(), wywolania.end(),
                                        [](const auto &w) { return w.rfind("utworz ", 0) == 0; });
    ASSERT_NE(utworzony, wywolania.end());
    const std::ptrdiff_t nowy = utworzony - wywolania.begin();
    EXPECT_EQ(gdzie("usunPrzyZamknieciu"), nowy + 1);
    EXPECT_LT(gdzie("usunPrzyZamknieciu"), gdzie("zapisz"));
    EXPECT_LT(gdzie("zapisz"), gdzie("naDysk"));
    EXPECT_LT(gdzie("naDysk"), gdzie("zostawPrzyZamknieciu"));
    EXPECT_LT(gdzie("naDysk"), gdzie("zastap"));
    EXPECT_LT(gdzie("zostawPrzyZamknieciu"), gdzie("zastap"));
}

// A replacing that fails with the old file already moved: it goes back to its name, no backup
// and no new file are left, and the error is said.
TEST_F(PlikiWindows, NieudaneZastapienieZostawiaStaryPlik) {
    bladZastapienia = ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
    EXPECT_NE(popraw(), "");
    EXPECT_EQ(przeczytaj("quiz.txt"), stara);
    EXPECT_EQ(pliki(), std::set<std::string>{"quiz.txt"});
}

} // namespace
