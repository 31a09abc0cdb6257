// Question files on Windows: the mechanics of reading and writing them, names as UTF-8 inside
// the program and UTF-16 for the system (so that "C:\Users\Łukasz\Sprawdziany – Łódź\quiz.txt"
// is found under every code page), through the wide API. The rules they serve are
// zastepowanie.cpp's.
#include "pliki_systemu.h"
#include "wywolania_windows.h"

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

Przyczyna przyczyna(DWORD numer) {
    switch (numer) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return Przyczyna::Brak;
    case ERROR_ACCESS_DENIED:
        return Przyczyna::BrakUprawnien;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return Przyczyna::OtwartyGdzieIndziej;
    case ERROR_WRITE_PROTECT:
        return Przyczyna::DyskTylkoDoOdczytu;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Przyczyna::BrakMiejsca;
    case ERROR_FILENAME_EXCED_RANGE:
        return Przyczyna::DlugaNazwa;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return Przyczyna::NiepoprawnaNazwa;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return Przyczyna::BrakPamieci;
    case ERROR_TOO_MANY_OPEN_FILES:
        return Przyczyna::ZaDuzoPlikow;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return Przyczyna::Istnieje;
    case ERROR_NOT_SAME_DEVICE:
        return Przyczyna::InnyDysk;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
        return Przyczyna::NieObslugiwane;
    case ERROR_DIRECTORY:
        return Przyczyna::NieFolder;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
        return Przyczyna::WeWy;
    case ERROR_BAD_NETPATH:
    case ERROR_NETNAME_DELETED:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_BAD_NET_NAME:
    case ERROR_SEM_TIMEOUT:
    case ERROR_CONNECTION_ABORTED:
        return Przyczyna::Siec;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_DEVICE_NOT_CONNECTED:
        return Przyczyna::Niedostepny;
    default:
        return Przyczyna::Nieznana;
    }
}

[[noreturn]] void zglos(DWORD numer, Czynnosc czynnosc = Czynnosc::Inna) {
    throw BladSystemu(przyczyna(numer), static_cast<long long>(numer), czynnosc);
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

void zamknij(HANDLE &plik) {
    if (plik != INVALID_HANDLE_VALUE) {
        (void)wywolaniaWindows().CloseHandle(plik);
        plik = INVALID_HANDLE_VALUE;
    }
}

// A running quiz-check's mark on its new file, from the moment it is closed until the run ends:
// a named object of the system, named by the file's volume and identity, which goes with the
// run however it ends. Not a handle on the file: replacing a file wants its replacement open
// nowhere else. Another run leaves a file so marked alone.
std::wstring nazwaZnaku(unsigned long long wolumin, unsigned long long wezel) {
    return L"Local\\quiz-check-" + std::to_wstring(wolumin) + L"-" + std::to_wstring(wezel);
}

bool naznaczony(const StanPliku &stan) {
    HANDLE znak = OpenMutexW(SYNCHRONIZE, FALSE, nazwaZnaku(stan.urzadzenie, stan.wezel).c_str());
    if (znak == nullptr) {
        return false;
    }
    CloseHandle(znak);
    return true;
}

// ----- reading ----------------------------------------------------------------------------------

class PlikWindows : public PlikDoOdczytu {
public:
    PlikWindows(HANDLE uchwyt, bool wlasny)
        : plik(uchwyt), swoj(wlasny), stanPliku(stanUchwytu(uchwyt)) {}

    PlikWindows(const PlikWindows &) = delete;
    PlikWindows &operator=(const PlikWindows &) = delete;

    ~PlikWindows() override {
        zakoncz();
    }

    void zakoncz() override {
        if (swoj && plik != INVALID_HANDLE_VALUE) {
            zamknij(plik);
            plik = INVALID_HANDLE_VALUE;
        }
    }

    const StanPliku &stan() const override {
        return stanPliku;
    }

    StanPliku stanTeraz() const override {
        return stanUchwytu(plik);
    }

    bool odPoczatku() override {
        LARGE_INTEGER zero{};
        if (!stanPliku.zwykly || SetFilePointerEx(plik, zero, nullptr, FILE_BEGIN) == 0) {
            return false;
        }
        zapomnijBufor();
        return true;
    }

    // The attributes the file had when it was opened.
    DWORD atrybuty() const {
        BY_HANDLE_FILE_INFORMATION opis{};
        return GetFileInformationByHandle(plik, &opis) != 0 ? opis.dwFileAttributes
                                                            : FILE_ATTRIBUTE_NORMAL;
    }

protected:
    std::size_t czytaj(char *cel, std::size_t ile) override {
        DWORD przeczytane = 0;
        const auto najwyzej = static_cast<DWORD>(std::min<std::size_t>(ile, 1U << 30U));
        if (wywolaniaWindows().ReadFile(plik, cel, najwyzej, &przeczytane, nullptr) == 0) {
            const DWORD blad = GetLastError();
            if (blad == ERROR_BROKEN_PIPE || blad == ERROR_HANDLE_EOF) {
                return 0; // the other end is closed: the end of the input
            }
            zglos(blad);
        }
        return przeczytane;
    }

private:
    HANDLE plik;
    bool swoj;
    StanPliku stanPliku;
};

// ----- the new file -----------------------------------------------------------------------------

// A file written beside another one. While it is written no other program may open it, and it
// is marked to be deleted when it is closed, so that a run that is stopped, however it stops,
// leaves nothing behind; kept, it loses the mark, and carries the run's own from then on until
// the run ends (another run may find it under its marked name in that time: it is no leftover).
class NowyWindows : public NowyPlik {
public:
    NowyWindows(const std::wstring &folderPliku, const std::string &przedrostek)
        : folder(folderPliku) {
        static unsigned licznik = 0;
        for (;;) {
            nazwaPliku = przedrostek + std::to_string(GetCurrentProcessId()) + "-" +
                         std::to_string(++licznik);
            plik =
                wywolaniaWindows().CreateFileW(sciezka().c_str(), GENERIC_WRITE | DELETE, 0,
                                               nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (plik != INVALID_HANDLE_VALUE) {
                break;
            }
            const DWORD blad = GetLastError();
            if (blad != ERROR_FILE_EXISTS) {
                zglos(blad);
            }
        }
        usuwanyPrzyZamknieciu(true);
    }

    NowyWindows(const NowyWindows &) = delete;
    NowyWindows &operator=(const NowyWindows &) = delete;

    ~NowyWindows() override {
        zamknij(plik);
        if (znak != nullptr) {
            CloseHandle(znak);
        }
        if (!oddany) {
            (void)wywolaniaWindows().DeleteFileW(sciezka().c_str());
        }
    }

    const std::string &nazwa() const override {
        return nazwaPliku;
    }

    unsigned long long wezel() const override {
        return wezelPliku;
    }

    void zapisz(std::streambuf &tresc) override {
        std::vector<char> fragment(std::size_t{64} * 1024);
        for (;;) {
            const std::streamsize n =
                tresc.sgetn(fragment.data(), static_cast<std::streamsize>(fragment.size()));
            if (n <= 0) {
                break;
            }
            DWORD zapisane = 0;
            if (wywolaniaWindows().WriteFile(plik, fragment.data(), static_cast<DWORD>(n),
                                             &zapisane, nullptr) == 0) {
                zglos(GetLastError());
            }
            if (zapisane != static_cast<DWORD>(n)) {
                zglos(ERROR_DISK_FULL);
            }
        }
    }

    void jakOryginal(PlikDoOdczytu &oryginal) override {
        // The ACL and the rest the replacing keeps; the attributes are set once it is closed.
        atrybuty = dynamic_cast<const PlikWindows &>(oryginal).atrybuty();
    }

    void naDysk() override {
        if (wywolaniaWindows().FlushFileBuffers(plik) == 0) {
            zglos(GetLastError());
        }
    }

    void gotowy() override {
        BY_HANDLE_FILE_INFORMATION opis{};
        if (GetFileInformationByHandle(plik, &opis) == 0) {
            zglos(GetLastError());
        }
        wezelPliku =
            (static_cast<unsigned long long>(opis.nFileIndexHigh) << 32U) | opis.nFileIndexLow;
        znak =
            CreateMutexW(nullptr, FALSE, nazwaZnaku(opis.dwVolumeSerialNumber, wezelPliku).c_str());
        if (znak == nullptr) {
            zglos(GetLastError());
        }
        usuwanyPrzyZamknieciu(false);
        zamknij(plik);
        if (wywolaniaWindows().SetFileAttributesW(sciezka().c_str(), atrybuty) == 0) {
            zglos(GetLastError(), Czynnosc::Atrybuty);
        }
    }

    void przemianowany(const std::string &nowaNazwa) override {
        nazwaPliku = nowaNazwa;
    }

    void oddaj() override {
        oddany = true;
    }

private:
    std::wstring sciezka() const {
        return folder + L"\\" + szeroko(nazwaPliku);
    }

    void usuwanyPrzyZamknieciu(bool usunac) {
        FILE_DISPOSITION_INFO usuniecie{};
        usuniecie.DeleteFile = usunac ? TRUE : FALSE;
        if (wywolaniaWindows().SetFileInformationByHandle(plik, FileDispositionInfo, &usuniecie,
                                                          sizeof usuniecie) == 0) {
            zglos(GetLastError());
        }
    }

    std::wstring folder;
    std::string nazwaPliku;
    HANDLE plik = INVALID_HANDLE_VALUE;
    HANDLE znak = nullptr;
    DWORD atrybuty = FILE_ATTRIBUTE_NORMAL;
    unsigned long long wezelPliku = 0;
    bool oddany = false;
};

// ----- the folder -------------------------------------------------------------------------------

class FolderWindows : public Folder {
public:
    FolderWindows(std::wstring sciezkaFolderu, std::string doPokazaniaFolderu)
        : folder(std::move(sciezkaFolderu)), doPokazania(std::move(doPokazaniaFolderu)) {}

    StanPliku stan(const std::string &nazwa) override {
        HANDLE plik = wywolaniaWindows().CreateFileW(
            pelna(nazwa).c_str(), FILE_READ_ATTRIBUTES,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (plik == INVALID_HANDLE_VALUE) {
            zglos(GetLastError());
        }
        const StanPliku wynik = stanUchwytu(plik);
        zamknij(plik);
        return wynik;
    }

    // A file that another program holds open without letting it be replaced (as Word holds a
    // document) is refused before anything is written beside it.
    void mozeZastapic(const std::string &nazwa) override {
        HANDLE plik = wywolaniaWindows().CreateFileW(
            pelna(nazwa).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (plik == INVALID_HANDLE_VALUE) {
            zglos(GetLastError());
        }
        zamknij(plik);
    }

    std::unique_ptr<NowyPlik> utworz(const std::string &przedrostek) override {
        return std::make_unique<NowyWindows>(folder, przedrostek);
    }

    void przenies(const std::string &z, const std::string &na) override {
        if (wywolaniaWindows().MoveFileExW(pelna(z).c_str(), pelna(na).c_str(),
                                           MOVEFILE_WRITE_THROUGH) == 0) {
            zglos(GetLastError());
        }
    }

    // ReplaceFileW replaces whatever stands under the backup's name: the old file is taken out
    // under a name of this run's own first (the new file's, one letter longer, its marks kept, so
    // that the next run knows it after a kill), and only then given the backup's, which another
    // program may have taken meanwhile.
    bool zastapZachowujac(const std::string &nowy, const std::string &cel, const std::string &kopia,
                          unsigned long long /*wezelNowego*/) override {
        const std::size_t znaki = nowy.rfind(".i");
        const std::string wyjety = znaki == std::string::npos
                                       ? nowy + "w"
                                       : nowy.substr(0, znaki) + "w" + nowy.substr(znaki);
        if (wywolaniaWindows().ReplaceFileW(pelna(cel).c_str(), pelna(nowy).c_str(),
                                            pelna(wyjety).c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS,
                                            nullptr, nullptr) == 0) {
            const DWORD blad = GetLastError();
            switch (blad) {
            case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
                // The old file already taken out, the new one not yet in its place: the old one
                // back in its place.
                if (wywolaniaWindows().MoveFileExW(pelna(wyjety).c_str(), pelna(cel).c_str(),
                                                   MOVEFILE_WRITE_THROUGH) == 0) {
                    zglos(GetLastError());
                }
                break;
            case ERROR_INVALID_FUNCTION:
            case ERROR_NOT_SUPPORTED:
            case ERROR_INVALID_PARAMETER:
                return false; // a file system without it
            default:
                break;
            }
            zglos(blad);
        }
        try {
            przenies(wyjety, kopia);
        } catch (const BladSystemu &blad) {
            // The new file's former name is free now: the old one waits there to be named.
            przenies(wyjety, nowy);
            throw Zamieniony(blad);
        }
        return true;
    }

    // The old file keeps its own ACL and attributes: it only takes its name back.
    // (Which file stands under `cel` is not asked: what the replacing leaves there need not keep
    // the new file's identity.)
    bool przywroc(const std::string &kopia, const std::string &cel, const std::string & /*przez*/,
                  unsigned long long /*wezelNowego*/) override {
        if (wywolaniaWindows().MoveFileExW(pelna(kopia).c_str(), pelna(cel).c_str(),
                                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ==
            0) {
            zglos(GetLastError());
        }
        return true;
    }

    void zastap(const std::string &z, const std::string &na) override {
        if (wywolaniaWindows().MoveFileExW(pelna(z).c_str(), pelna(na).c_str(),
                                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ==
            0) {
            zglos(GetLastError());
        }
    }

    void usun(const std::string &nazwa) override {
        if (wywolaniaWindows().DeleteFileW(pelna(nazwa).c_str()) == 0) {
            zglos(GetLastError());
        }
    }

    // Each name was written through to the disk as it was given (MOVEFILE_WRITE_THROUGH).
    void naDysk() override {}

    std::vector<std::string> nazwy() override {
        std::vector<std::string> wynik;
        WIN32_FIND_DATAW znaleziony{};
        const HANDLE szukanie = FindFirstFileW((folder + L"\\*").c_str(), &znaleziony);
        if (szukanie == INVALID_HANDLE_VALUE) {
            return wynik;
        }
        do {
            wynik.push_back(waskio(znaleziony.cFileName));
        } while (FindNextFileW(szukanie, &znaleziony) != 0);
        FindClose(szukanie);
        return wynik;
    }

    // A file that a running quiz-check still writes lets no one else open it; one it has
    // closed carries its mark. The file deleted is the one found free, through its handle.
    bool usunNieuzywany(const std::string &nazwa) override {
        const StanPliku przed = stan(nazwa);
        if (naznaczony(przed)) {
            return false;
        }
        HANDLE plik = otworzDoSprawdzenia(nazwa);
        DWORD blad = ERROR_SUCCESS;
        if (plik == INVALID_HANDLE_VALUE) {
            blad = GetLastError();
        } else if (stanUchwytu(plik).wezel != przed.wezel) {
            blad = ERROR_SHARING_VIOLATION; // another file under the name by now
        } else {
            FILE_DISPOSITION_INFO usuniecie{};
            usuniecie.DeleteFile = TRUE;
            if (wywolaniaWindows().SetFileInformationByHandle(plik, FileDispositionInfo, &usuniecie,
                                                              sizeof usuniecie) == 0) {
                blad = GetLastError();
            }
        }
        zamknij(plik);
        if (blad == ERROR_SUCCESS) {
            return true;
        }
        if (blad == ERROR_SHARING_VIOLATION || blad == ERROR_ACCESS_DENIED) {
            return false;
        }
        zglos(blad);
    }

    bool wUzyciu(const std::string &nazwa) override {
        if (naznaczony(stan(nazwa))) {
            return true;
        }
        HANDLE plik = otworzDoSprawdzenia(nazwa);
        if (plik == INVALID_HANDLE_VALUE) {
            return GetLastError() == ERROR_SHARING_VIOLATION;
        }
        zamknij(plik);
        return false;
    }

    // 255 UTF-16 units; a name's UTF-8 bytes are never fewer.
    std::size_t najdluzszaNazwa() const override {
        return 255;
    }

    std::string sciezka(const std::string &nazwa) const override {
        return doPokazania.empty() ? nazwa : doPokazania + "\\" + nazwa;
    }

private:
    HANDLE otworzDoSprawdzenia(const std::string &nazwa) const {
        return wywolaniaWindows().CreateFileW(
            pelna(nazwa).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    }

    std::wstring pelna(const std::string &nazwa) const {
        return folder + L"\\" + szeroko(nazwa);
    }

    std::wstring folder;
    std::string doPokazania;
};

// The folder of `sciezka`, named wholly (the system's replacing of a file wants that), and
// as it was named for messages.
std::unique_ptr<Folder> otworzFolderWindows(const std::string &sciezka, std::string &nazwa) {
    const std::wstring podana = szeroko(sciezka);
    std::wstring cala(MAX_PATH, L'\0');
    DWORD dlugosc =
        GetFullPathNameW(podana.c_str(), static_cast<DWORD>(cala.size()), cala.data(), nullptr);
    if (dlugosc >= cala.size()) {
        cala.resize(dlugosc);
        dlugosc = GetFullPathNameW(podana.c_str(), dlugosc, cala.data(), nullptr);
    }
    if (dlugosc == 0) {
        zglos(GetLastError());
    }
    cala.resize(dlugosc);
    const std::size_t ukosnik = cala.find_last_of(L"\\/");
    const std::wstring folder = ukosnik == std::wstring::npos ? L"." : cala.substr(0, ukosnik);
    nazwa = waskio(ukosnik == std::wstring::npos ? cala : cala.substr(ukosnik + 1));
    const std::size_t podanyUkosnik = sciezka.find_last_of("\\/");
    std::unique_ptr<Folder> wynik = std::make_unique<FolderWindows>(
        folder,
        podanyUkosnik == std::string::npos ? std::string() : sciezka.substr(0, podanyUkosnik));
    return opakowanieFolderu() ? opakowanieFolderu()(std::move(wynik)) : std::move(wynik);
}

} // namespace

WywolaniaWindows wywolaniaSystemuWindows() {
    return {::CreateFileW,        ::ReadFile,          ::WriteFile,
            ::FlushFileBuffers,   ::CloseHandle,       ::SetFileInformationByHandle,
            ::MoveFileExW,        ::ReplaceFileW,      ::DeleteFileW,
            ::SetFileAttributesW, ::GetFileAttributesW};
}

WywolaniaWindows &wywolaniaWindows() {
    static WywolaniaWindows tabela = wywolaniaSystemuWindows();
    return tabela;
}

OpakowanieFolderu &opakowanieFolderu() {
    static OpakowanieFolderu opakowanie;
    return opakowanie;
}

std::unique_ptr<PlikDoOdczytu> otworzDoOdczytu(const std::string &nazwa, bool tylkoZwykly) {
    if (nazwa == "-") {
        const HANDLE wejscie = GetStdHandle(STD_INPUT_HANDLE);
        if (wejscie == nullptr || wejscie == INVALID_HANDLE_VALUE) {
            throw BladPliku("błąd odczytu");
        }
        return std::make_unique<PlikWindows>(wejscie, false);
    }
    const std::wstring szeroka = szeroko(nazwa);
    const DWORD atrybuty = wywolaniaWindows().GetFileAttributesW(szeroka.c_str());
    if (atrybuty != INVALID_FILE_ATTRIBUTES && (atrybuty & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw BladSystemu(Przyczyna::Folder, 0);
    }
    // Replacing a file (ReplaceFileW) leaves its name empty for a moment: a file another
    // program replaces just then is there a moment later.
    HANDLE plik = INVALID_HANDLE_VALUE;
    for (int proba = 0; plik == INVALID_HANDLE_VALUE; ++proba) {
        plik = wywolaniaWindows().CreateFileW(
            szeroka.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        const DWORD blad = GetLastError();
        if (plik == INVALID_HANDLE_VALUE && (blad != ERROR_FILE_NOT_FOUND || proba == 25)) {
            zglos(blad);
        }
        if (plik == INVALID_HANDLE_VALUE) {
            Sleep(2);
        }
    }
    auto otwarty = std::make_unique<PlikWindows>(plik, true);
    if (tylkoZwykly && !otwarty->stan().zwykly) {
        throw BladSystemu(Przyczyna::NieZwykly, 0);
    }
    return otwarty;
}

std::unique_ptr<Folder> otworzFolder(const std::string &sciezka, std::string &nazwa) {
    return otworzFolderWindows(sciezka, nazwa);
}

std::unique_ptr<Folder> otworzFolderSciezki(const std::string &sciezka, std::string &nazwa) {
    return otworzFolderWindows(sciezka, nazwa);
}

void strumienieBinarne() {
    (void)_setmode(_fileno(stdin), _O_BINARY);
    (void)_setmode(_fileno(stdout), _O_BINARY);
}

} // namespace quizCheck
