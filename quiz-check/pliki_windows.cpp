// Question files on Windows: names as UTF-8 inside the program and UTF-16 for the system (so that
// "C:\Users\Łukasz\Sprawdziany – Łódź\quiz.txt" is found under every code page), opened, read,
// written and renamed through the wide API.
#include "pliki.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace quizCheck {

namespace {

std::wstring szeroko(const std::string &tekst) {
    if (tekst.empty()) {
        return {};
    }
    const int ile =
        MultiByteToWideChar(CP_UTF8, 0, tekst.data(), static_cast<int>(tekst.size()), nullptr, 0);
    std::wstring wynik(static_cast<std::size_t>(ile), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, tekst.data(), static_cast<int>(tekst.size()), wynik.data(),
                        ile);
    return wynik;
}

enum class Dzialanie { Odczyt, Zapis };

std::string powod(DWORD numer, Dzialanie dzialanie) {
    switch (numer) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "nie ma takiego pliku";
    case ERROR_ACCESS_DENIED:
        return dzialanie == Dzialanie::Odczyt ? "brak uprawnień do odczytu"
                                              : "brak uprawnień do zapisu";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return "plik jest otwarty w innym programie (zamknij go tam i spróbuj jeszcze raz)";
    case ERROR_WRITE_PROTECT:
        return "dysk jest chroniony przed zapisem";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "brak miejsca na dysku";
    case ERROR_FILENAME_EXCED_RANGE:
        return "za długa nazwa pliku";
    case ERROR_INVALID_NAME:
        return "nazwa pliku jest niepoprawna";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return "zabrakło pamięci";
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
        return "błąd wejścia-wyjścia (czy dysk jest uszkodzony albo odłączony?)";
    default:
        return "błąd systemu numer " + std::to_string(numer);
    }
}

[[noreturn]] void zglos(const std::string &co, DWORD numer,
                        Dzialanie dzialanie = Dzialanie::Zapis) {
    const std::string dlaczego = powod(numer, dzialanie);
    throw BladPliku(co.empty() ? dlaczego : co + ": " + dlaczego);
}

long long jakoLiczba(const FILETIME &czas) {
    return static_cast<long long>((static_cast<unsigned long long>(czas.dwHighDateTime) << 32U) |
                                  czas.dwLowDateTime) *
           100;
}

StanPliku stanUchwytu(HANDLE plik) {
    StanPliku stan;
    stan.zwykly = GetFileType(plik) == FILE_TYPE_DISK;
    BY_HANDLE_FILE_INFORMATION opis{};
    if (stan.zwykly && GetFileInformationByHandle(plik, &opis) != 0) {
        stan.zwykly = (opis.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        stan.tylkoDoOdczytu = (opis.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        stan.dowiazania = opis.nNumberOfLinks;
        stan.urzadzenie = opis.dwVolumeSerialNumber;
        stan.wezel =
            (static_cast<unsigned long long>(opis.nFileIndexHigh) << 32U) | opis.nFileIndexLow;
        stan.rozmiar =
            (static_cast<unsigned long long>(opis.nFileSizeHigh) << 32U) | opis.nFileSizeLow;
        stan.modyfikacja = jakoLiczba(opis.ftLastWriteTime);
        FILE_BASIC_INFO podstawowe{};
        if (GetFileInformationByHandleEx(plik, FileBasicInfo, &podstawowe, sizeof podstawowe) !=
            0) {
            stan.zmiana = podstawowe.ChangeTime.QuadPart;
        }
    }
    return stan;
}

class PlikWindows : public PlikDoOdczytu {
public:
    PlikWindows(HANDLE uchwyt, bool wlasny)
        : plik(uchwyt), swoj(wlasny), stanPliku(stanUchwytu(uchwyt)) {}

    PlikWindows(const PlikWindows &) = delete;
    PlikWindows &operator=(const PlikWindows &) = delete;

    ~PlikWindows() override {
        if (swoj) {
            CloseHandle(plik);
        }
    }

    const StanPliku &stan() const override {
        return stanPliku;
    }

    bool odPoczatku() override {
        LARGE_INTEGER zero{};
        if (!stanPliku.zwykly || SetFilePointerEx(plik, zero, nullptr, FILE_BEGIN) == 0) {
            return false;
        }
        zapomnijBufor();
        return true;
    }

protected:
    std::size_t czytaj(char *cel, std::size_t ile) override {
        DWORD przeczytane = 0;
        const DWORD najwyzej = static_cast<DWORD>(std::min<std::size_t>(ile, 1U << 30U));
        if (ReadFile(plik, cel, najwyzej, &przeczytane, nullptr) == 0) {
            const DWORD blad = GetLastError();
            if (blad == ERROR_BROKEN_PIPE || blad == ERROR_HANDLE_EOF) {
                return 0; // the other end is closed: the end of the input
            }
            zglos("błąd odczytu", blad, Dzialanie::Odczyt);
        }
        return przeczytane;
    }

private:
    HANDLE plik;
    bool swoj;
    StanPliku stanPliku;
};

std::wstring folder(const std::wstring &sciezka) {
    const std::size_t ukosnik = sciezka.find_last_of(L"\\/");
    if (ukosnik == std::wstring::npos) {
        return L".";
    }
    return ukosnik == 0 ? sciezka.substr(0, 1) : sciezka.substr(0, ukosnik);
}

std::wstring nazwaWFolderze(const std::wstring &sciezka) {
    const std::size_t ukosnik = sciezka.find_last_of(L"\\/");
    return ukosnik == std::wstring::npos ? sciezka : sciezka.substr(ukosnik + 1);
}

std::wstring przedrostekTymczasowych(const std::wstring &sciezka) {
    return L"." + nazwaWFolderze(sciezka) + L".quiz-check-";
}

// A file written beside another one. It is marked to be deleted when it is closed, so that a run
// that is stopped, however it stops, leaves nothing behind; kept, it loses the mark.
class Tymczasowy {
public:
    explicit Tymczasowy(const std::wstring &wzgledem) {
        static unsigned licznik = 0;
        for (;;) {
            sciezka = folder(wzgledem) + L"\\" + przedrostekTymczasowych(wzgledem) +
                      std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++licznik);
            plik = CreateFileW(sciezka.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
            if (plik != INVALID_HANDLE_VALUE) {
                break;
            }
            if (GetLastError() != ERROR_FILE_EXISTS) {
                zglos("", GetLastError());
            }
        }
        ustawUsuniecie(true);
    }

    Tymczasowy(const Tymczasowy &) = delete;
    Tymczasowy &operator=(const Tymczasowy &) = delete;

    ~Tymczasowy() {
        zamknij();
        if (!oddany) {
            DeleteFileW(sciezka.c_str());
        }
    }

    void zapisz(std::streambuf &tresc) {
        std::vector<char> fragment(std::size_t{64} * 1024);
        for (;;) {
            const std::streamsize n =
                tresc.sgetn(fragment.data(), static_cast<std::streamsize>(fragment.size()));
            if (n <= 0) {
                break;
            }
            DWORD zapisane = 0;
            if (WriteFile(plik, fragment.data(), static_cast<DWORD>(n), &zapisane, nullptr) == 0 ||
                zapisane != static_cast<DWORD>(n)) {
                zglos("", GetLastError());
            }
        }
        if (FlushFileBuffers(plik) == 0) {
            zglos("", GetLastError());
        }
    }

    // Closed and kept, to be put in place of another file.
    void zachowaj() {
        ustawUsuniecie(false);
        zamknij();
    }

    const std::wstring &nazwa() const {
        return sciezka;
    }

    void oddaj() {
        oddany = true;
    }

private:
    void ustawUsuniecie(bool usunac) const {
        FILE_DISPOSITION_INFO usuniecie{};
        usuniecie.DeleteFile = usunac ? TRUE : FALSE;
        (void)SetFileInformationByHandle(plik, FileDispositionInfo, &usuniecie, sizeof usuniecie);
    }

    void zamknij() {
        if (plik != INVALID_HANDLE_VALUE) {
            CloseHandle(plik);
            plik = INVALID_HANDLE_VALUE;
        }
    }

    std::wstring sciezka;
    HANDLE plik = INVALID_HANDLE_VALUE;
    bool oddany = false;
};

std::wstring nazwaKopii(const std::wstring &nazwa, int numer) {
    return numer == 0 ? nazwa + L".bak" : nazwa + L"." + std::to_wstring(numer) + L".bak";
}

std::string waskio(const std::wstring &tekst) {
    if (tekst.empty()) {
        return {};
    }
    const int ile = WideCharToMultiByte(CP_UTF8, 0, tekst.data(), static_cast<int>(tekst.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string wynik(static_cast<std::size_t>(ile), '\0');
    WideCharToMultiByte(CP_UTF8, 0, tekst.data(), static_cast<int>(tekst.size()), wynik.data(), ile,
                        nullptr, nullptr);
    return wynik;
}

// Keeps the old text beside the file under the first free backup name; returns its number.
int zrobKopie(const std::wstring &nazwa) {
    for (int numer = 0;; ++numer) {
        const std::wstring kopia = nazwaKopii(nazwa, numer);
        if (CreateHardLinkW(kopia.c_str(), nazwa.c_str(), nullptr) != 0) {
            return numer;
        }
        const DWORD blad = GetLastError();
        if (blad == ERROR_ALREADY_EXISTS || blad == ERROR_FILE_EXISTS) {
            continue;
        }
        break; // no second name for a file here (FAT): a copy of its own
    }
    Tymczasowy tymczasowa(nazwa);
    tymczasowa.zachowaj();
    if (CopyFileW(nazwa.c_str(), tymczasowa.nazwa().c_str(), FALSE) == 0) {
        zglos("nie da się zapisać kopii zapasowej", GetLastError());
    }
    for (int numer = 0;; ++numer) {
        const std::wstring kopia = nazwaKopii(nazwa, numer);
        if (MoveFileExW(tymczasowa.nazwa().c_str(), kopia.c_str(), MOVEFILE_WRITE_THROUGH) != 0) {
            tymczasowa.oddaj();
            return numer;
        }
        const DWORD blad = GetLastError();
        if (blad != ERROR_ALREADY_EXISTS && blad != ERROR_FILE_EXISTS) {
            zglos("nie da się zapisać kopii zapasowej " + waskio(kopia), blad);
        }
    }
}

// A file that another program holds open without letting it be replaced (as Word holds a
// document) is refused before anything is written beside it: a backup made then could not be
// taken back, since a name of a file held so cannot be removed either.
void sprawdzWolny(const std::wstring &nazwa) {
    const HANDLE plik =
        CreateFileW(nazwa.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (plik == INVALID_HANDLE_VALUE) {
        zglos("", GetLastError());
    }
    CloseHandle(plik);
}

void sprawdzNiezmieniony(const std::wstring &nazwa, const StanPliku &przeczytany, bool zeZmiana) {
    const HANDLE plik = CreateFileW(nazwa.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (plik == INVALID_HANDLE_VALUE) {
        zglos("plik zniknął w czasie poprawiania", GetLastError());
    }
    StanPliku teraz = stanUchwytu(plik);
    CloseHandle(plik);
    if (!zeZmiana) {
        teraz.zmiana = przeczytany.zmiana; // a name given to the backup changes it
    }
    if (!teraz.tenSam(przeczytany)) {
        throw BladPliku("plik zmienił się w czasie poprawiania (czy zapisano go w innym "
                        "programie?); uruchom quiz-check --popraw jeszcze raz");
    }
}

} // namespace

std::unique_ptr<PlikDoOdczytu> PlikDoOdczytu::otworz(const std::string &nazwa, bool tylkoZwykly) {
    if (nazwa == "-") {
        const HANDLE wejscie = GetStdHandle(STD_INPUT_HANDLE);
        if (wejscie == nullptr || wejscie == INVALID_HANDLE_VALUE) {
            throw BladPliku("błąd odczytu");
        }
        return std::make_unique<PlikWindows>(wejscie, false);
    }
    const std::wstring szeroka = szeroko(nazwa);
    const DWORD atrybuty = GetFileAttributesW(szeroka.c_str());
    if (atrybuty != INVALID_FILE_ATTRIBUTES && (atrybuty & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw BladPliku("to folder, a nie plik");
    }
    const HANDLE plik = CreateFileW(
        szeroka.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (plik == INVALID_HANDLE_VALUE) {
        zglos("", GetLastError(), Dzialanie::Odczyt);
    }
    auto otwarty = std::make_unique<PlikWindows>(plik, true);
    if (tylkoZwykly && !otwarty->stan().zwykly) {
        throw BladPliku("to nie jest zwykły plik, więc nie da się go poprawić");
    }
    return otwarty;
}

std::string zastapPlik(const std::string &nazwa, PlikDoOdczytu &oryginal, std::streambuf &nowa) {
    const StanPliku &stan = oryginal.stan();
    if (!stan.zwykly) {
        throw BladPliku("to nie jest zwykły plik");
    }
    if (stan.tylkoDoOdczytu) {
        throw BladPliku("plik jest tylko do odczytu (zdejmij tę ochronę, jeśli ma zostać "
                        "poprawiony)");
    }
    if (stan.dowiazania > 1) {
        throw BladPliku("plik ma więcej niż jedną nazwę (twarde dowiązanie), a nowy plik "
                        "odłączyłby od nich tę jedną");
    }
    // The whole path: the system's replacing of a file wants it.
    const std::wstring podana = szeroko(nazwa);
    std::wstring cel(MAX_PATH, L'\0');
    DWORD dlugosc =
        GetFullPathNameW(podana.c_str(), static_cast<DWORD>(cel.size()), cel.data(), nullptr);
    if (dlugosc >= cel.size()) {
        cel.resize(dlugosc);
        dlugosc = GetFullPathNameW(podana.c_str(), dlugosc, cel.data(), nullptr);
    }
    if (dlugosc == 0) {
        zglos("", GetLastError());
    }
    cel.resize(dlugosc);
    sprawdzWolny(cel);
    Tymczasowy nowy(cel);
    nowy.zapisz(nowa);
    nowy.zachowaj();
    const DWORD atrybuty = GetFileAttributesW(cel.c_str());
    if (atrybuty != INVALID_FILE_ATTRIBUTES) {
        (void)SetFileAttributesW(nowy.nazwa().c_str(), atrybuty);
    }

    sprawdzNiezmieniony(cel, stan, true);
    const int numerKopii = zrobKopie(cel);
    const std::wstring kopia = nazwaKopii(cel, numerKopii);
    try {
        sprawdzNiezmieniony(cel, stan, false);
        // The file keeps its attributes, its ACL and its creation time; where the system cannot
        // do that, the new file at least takes its place.
        if (ReplaceFileW(cel.c_str(), nowy.nazwa().c_str(), nullptr,
                         REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) == 0) {
            const DWORD blad = GetLastError();
            if (blad == ERROR_SHARING_VIOLATION || blad == ERROR_ACCESS_DENIED ||
                blad == ERROR_LOCK_VIOLATION || blad == ERROR_USER_MAPPED_FILE ||
                MoveFileExW(nowy.nazwa().c_str(), cel.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
                zglos("", blad);
            }
        }
    } catch (...) {
        DeleteFileW(kopia.c_str());
        throw;
    }
    nowy.oddaj();
    return numerKopii == 0 ? nazwa + ".bak" : nazwa + "." + std::to_string(numerKopii) + ".bak";
}

void usunPozostalosci(const std::string &nazwa) {
    const std::wstring cel = szeroko(nazwa);
    const std::wstring wzor = folder(cel) + L"\\" + przedrostekTymczasowych(cel) + L"*";
    WIN32_FIND_DATAW znaleziony{};
    const HANDLE szukanie = FindFirstFileW(wzor.c_str(), &znaleziony);
    if (szukanie == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        // A file that a running quiz-check still writes cannot be deleted: it holds it open.
        DeleteFileW((folder(cel) + L"\\" + znaleziony.cFileName).c_str());
    } while (FindNextFileW(szukanie, &znaleziony) != 0);
    FindClose(szukanie);
}

void strumienieBinarne() {
    (void)_setmode(_fileno(stdin), _O_BINARY);
    (void)_setmode(_fileno(stdout), _O_BINARY);
}

} // namespace quizCheck
