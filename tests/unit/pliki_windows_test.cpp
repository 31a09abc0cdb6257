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
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string stara = "stara treść\r\n";
const std::string nowa = "nowa treść\r\nz drugą linią\r\n";

// Every call the writer makes that matters here, in order.
std::vector<std::string> *dziennik = nullptr;
// The replacing fails with this error after moving the old file to the backup's name (0: no);
// or, with bezZastepowania, at once, as a file system without it (FAT, some network drives).
DWORD bladZastapienia = 0;
bool bezZastepowania = false;
// A write takes only part of the bytes and says so, as on a disk that is full.
bool krotkiZapis = false;
// The file is held open by another program that lets no one delete it (as Word holds it).
bool otwartyGdzieIndziej = false;
// Another program makes a file under the backup's name right before the replacing.
bool kopiaZajetaWOstatniejChwili = false;
// The old file, once taken out, cannot be moved any more: as a run killed right there leaves it.
bool wyjetyZostaje = false;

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
    if (otwartyGdzieIndziej && (dostep & DELETE) != 0 && waska(nazwa) == "quiz.txt") {
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    const HANDLE plik = quizCheck::wywolaniaSystemuWindows().CreateFileW(
        nazwa, dostep, dzielenie, ochrona, jak, atrybuty, wzor);
    if (jak == CREATE_NEW) {
        zapiszWDzienniku("utworz " + waska(nazwa));
    }
    return plik;
}

BOOL WINAPI pisz(HANDLE plik, LPCVOID bufor, DWORD ile, LPDWORD zapisane, LPOVERLAPPED o) {
    zapiszWDzienniku("zapisz");
    return quizCheck::wywolaniaSystemuWindows().WriteFile(plik, bufor, krotkiZapis ? ile / 2 : ile,
                                                          zapisane, o);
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
    if (bezZastepowania) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (kopiaZajetaWOstatniejChwili) {
        kopiaZajetaWOstatniejChwili = false;
        std::ofstream("quiz.txt.bak", std::ios::binary) << "kopia innego programu\r\n";
    }
    if (bladZastapienia != 0) {
        // As the system fails half way: the old file already under the backup's name.
        (void)MoveFileExW(zastepowany, kopia, 0);
        SetLastError(bladZastapienia);
        return FALSE;
    }
    return quizCheck::wywolaniaSystemuWindows().ReplaceFileW(zastepowany, nowy, kopia, flagi, a, b);
}

BOOL WINAPI przenies(LPCWSTR z, LPCWSTR na, DWORD flagi) {
    if (wyjetyZostaje && waska(z).find("w.i") != std::string::npos) {
        SetLastError(ERROR_IO_DEVICE);
        return FALSE;
    }
    return quizCheck::wywolaniaSystemuWindows().MoveFileExW(z, na, flagi);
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
        w.MoveFileExW = przenies;
        dziennik = &wywolania;
        bladZastapienia = 0;
        bezZastepowania = false;
        krotkiZapis = false;
        otwartyGdzieIndziej = false;
        kopiaZajetaWOstatniejChwili = false;
        wyjetyZostaje = false;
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

// Where ReplaceFileW cannot work (ERROR_INVALID_PARAMETER, as on FAT or a network drive), the
// backup is made first and the new file then takes the file's place (the file read, which an
// open handle would keep in its name, closed first).
TEST_F(PlikiWindows, BezZastepowaniaNajpierwKopia) {
    bezZastepowania = true;
    ASSERT_EQ(popraw(), "");
    EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
    EXPECT_EQ(przeczytaj("quiz.txt.bak"), stara);
    EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak"}));
}

// A write that takes fewer bytes than it was given is a full disk: the shortened new file is
// never put in place. A file another program holds open is refused before anything is made.
TEST_F(PlikiWindows, KrotkiZapisIPlikOtwartyGdzieIndziej) {
    krotkiZapis = true;
    EXPECT_NE(popraw().find("brak miejsca na dysku"), std::string::npos);
    EXPECT_EQ(przeczytaj("quiz.txt"), stara);
    EXPECT_EQ(pliki(), std::set<std::string>{"quiz.txt"});
    krotkiZapis = false;
    otwartyGdzieIndziej = true;
    wywolania.clear();
    EXPECT_NE(popraw().find("otwarty w innym programie"), std::string::npos);
    EXPECT_EQ(przeczytaj("quiz.txt"), stara);
    EXPECT_EQ(std::count_if(wywolania.begin(), wywolania.end(),
                            [](const std::string &w) { return w.rfind("utworz ", 0) == 0; }),
              0);
    EXPECT_EQ(pliki(), std::set<std::string>{"quiz.txt"});
}

// The new file gets the file's attributes (hidden, archive); a file another program puts under
// the backup's name in the moment of the replacing is kept, and the backup takes the next name.
TEST_F(PlikiWindows, AtrybutyIKopiaZajetaWOstatniejChwili) {
    const std::wstring plik = L"quiz.txt";
    ASSERT_NE(SetFileAttributesW(plik.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE), 0);
    kopiaZajetaWOstatniejChwili = true;
    ASSERT_EQ(popraw(), "");
    EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
    const DWORD atrybuty = GetFileAttributesW(plik.c_str());
    EXPECT_NE(atrybuty & FILE_ATTRIBUTE_HIDDEN, 0U);
    EXPECT_NE(atrybuty & FILE_ATTRIBUTE_ARCHIVE, 0U);
    EXPECT_EQ(przeczytaj("quiz.txt.bak"), "kopia innego programu\r\n");
    EXPECT_EQ(przeczytaj("quiz.txt.1.bak"), stara);
    EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak", "quiz.txt.1.bak"}));
}

// A run stopped between the replacing and the backup's name leaves the old file under a name of
// its own that the next run knows: it becomes the backup, the new file stays in place.
TEST_F(PlikiWindows, WyjetyPrzezZatrzymanyPrzebiegStajeSieKopia) {
    wyjetyZostaje = true;
    EXPECT_NE(popraw(), "");
    EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
    EXPECT_EQ(pliki().size(), 2U);
    wyjetyZostaje = false;
    const std::vector<quizCheck::Pozostalosc> pozostale =
        quizCheck::usunPozostalosci("quiz.txt", false);
    ASSERT_EQ(pozostale.size(), 1U);
    EXPECT_EQ(pozostale[0].kopia, "quiz.txt.bak");
    EXPECT_FALSE(pozostale[0].zapisInnego);
    EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
    EXPECT_EQ(przeczytaj("quiz.txt.bak"), stara);
    EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak"}));
}

} // namespace
