// A test helper for Windows: starts a program in a console of its own, as a double-click
// does, types keys into that console and reads its screen back, character by character with
// each character's attribute, as a person in front of the window would see it.
//
// usage: ekran.exe [--shared] [--args ARGUMENTS] FOLDER PROGRAM [STEP]...
//   --shared     start the program in the helper's own console instead, set up first with
//                attributes 0x1F and code page 437, as a shell's console would be: the
//                program then shares it, and what it leaves behind can be read after it ends
//   --args       the rest of the program's command line, as it stands there
//   type:TEXT    type TEXT into the console ("\r" in TEXT is ENTER, "\b" BACKSPACE, "\z"
//                Ctrl+Z)
//   wait:TEXT    wait until TEXT is on the screen
//   screen       write the screen: "row N: TEXT" and "attr N: XX XX …" for each row
//   running      write "running" if the program has not ended, else "ended"
//   exit         wait for the program to end and write "exit STATUS"
//   ctrlc        press Ctrl+C in the console (--shared only)
//   console      write the console's attributes and output code page: "console XX CP"
//   kill:NAME    end the process of the program file NAME (a child of the program started)
//                at once, as Task Manager or taskkill /F ends it
// A step is done as soon as what it waits for shows, and waits at most 60 seconds (a busy
// machine); a step that times out writes "timeout: STEP", a wait for text that the program ended
// without showing writes "ended: STEP", and either ends the helper with status 3. Output is
// UTF-8.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr DWORD limit = 60000; // milliseconds for one step

// With --shared the helper is on the program's console all the time.
bool wspolna = false;

std::wstring szeroki(const std::string &tekst) {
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

std::string waski(const std::wstring &tekst) {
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

struct Ekran {
    std::vector<std::wstring> wiersze;
    std::vector<std::vector<WORD>> atrybuty;
};

// The helper joins the program's console only for a moment at a time.
class Dolaczenie {
public:
    explicit Dolaczenie(DWORD proces) : wlasna(wspolna) {
        if (!wlasna) {
            FreeConsole();
        }
        dolaczony = wlasna || AttachConsole(proces) != 0;
        if (dolaczony) {
            wyjscie =
                CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
            wejscie =
                CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        }
    }
    ~Dolaczenie() {
        if (wyjscie != INVALID_HANDLE_VALUE) {
            CloseHandle(wyjscie);
        }
        if (wejscie != INVALID_HANDLE_VALUE) {
            CloseHandle(wejscie);
        }
        if (dolaczony && !wlasna) {
            FreeConsole();
        }
    }
    Dolaczenie(const Dolaczenie &) = delete;
    Dolaczenie &operator=(const Dolaczenie &) = delete;

    bool wlasna;
    bool dolaczony = false;
    HANDLE wyjscie = INVALID_HANDLE_VALUE;
    HANDLE wejscie = INVALID_HANDLE_VALUE;
};

bool czytajEkran(DWORD proces, Ekran &ekran) {
    const Dolaczenie konsola(proces);
    CONSOLE_SCREEN_BUFFER_INFO opis{};
    if (!konsola.dolaczony || GetConsoleScreenBufferInfo(konsola.wyjscie, &opis) == 0) {
        return false;
    }
    ekran = {};
    const SHORT szerokosc = opis.dwSize.X;
    const SHORT wysokosc = static_cast<SHORT>(opis.dwCursorPosition.Y + 1);
    for (SHORT y = 0; y < wysokosc; ++y) {
        std::wstring znaki(static_cast<std::size_t>(szerokosc), L' ');
        std::vector<WORD> atrybuty(static_cast<std::size_t>(szerokosc), 0);
        DWORD przeczytane = 0;
        ReadConsoleOutputCharacterW(konsola.wyjscie, znaki.data(), static_cast<DWORD>(szerokosc),
                                    COORD{0, y}, &przeczytane);
        ReadConsoleOutputAttribute(konsola.wyjscie, atrybuty.data(), static_cast<DWORD>(szerokosc),
                                   COORD{0, y}, &przeczytane);
        ekran.wiersze.push_back(znaki);
        ekran.atrybuty.push_back(atrybuty);
    }
    return true;
}

bool pisz(DWORD proces, const std::wstring &tekst) {
    const Dolaczenie konsola(proces);
    if (!konsola.dolaczony) {
        return false;
    }
    std::vector<INPUT_RECORD> klawisze;
    for (const wchar_t znak : tekst) {
        INPUT_RECORD klawisz{};
        klawisz.EventType = KEY_EVENT;
        klawisz.Event.KeyEvent.bKeyDown = TRUE;
        klawisz.Event.KeyEvent.wRepeatCount = 1;
        klawisz.Event.KeyEvent.uChar.UnicodeChar = znak;
        klawisz.Event.KeyEvent.wVirtualKeyCode = znak == L'\r'     ? VK_RETURN
                                                 : znak == L'\b'   ? VK_BACK
                                                 : znak == L'\x1A' ? static_cast<WORD>('Z')
                                                                   : 0;
        klawisz.Event.KeyEvent.dwControlKeyState = znak == L'\x1A' ? LEFT_CTRL_PRESSED : 0;
        klawisze.push_back(klawisz);
        klawisz.Event.KeyEvent.bKeyDown = FALSE;
        klawisze.push_back(klawisz);
    }
    DWORD zapisane = 0;
    return WriteConsoleInputW(konsola.wejscie, klawisze.data(), static_cast<DWORD>(klawisze.size()),
                              &zapisane) != 0;
}

std::wstring rozwin(const std::string &tekst) {
    std::string wynik;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const char nastepny = i + 1 < tekst.size() ? tekst[i + 1] : '\0';
        if (tekst[i] == '\\' && (nastepny == 'r' || nastepny == 'b' || nastepny == 'z')) {
            wynik += nastepny == 'r' ? '\r' : nastepny == 'b' ? '\b' : '\x1A';
            ++i;
        } else {
            wynik += tekst[i];
        }
    }
    return szeroki(wynik);
}

void wypisz(const Ekran &ekran) {
    (void)std::printf("screen\n");
    for (std::size_t y = 0; y < ekran.wiersze.size(); ++y) {
        (void)std::printf("row %zu: %s\n", y, waski(ekran.wiersze[y]).c_str());
        (void)std::printf("attr %zu:", y);
        for (const WORD atrybut : ekran.atrybuty[y]) {
            (void)std::printf(" %02X", atrybut & 0xFFU);
        }
        (void)std::printf("\n");
    }
    (void)std::fflush(stdout);
}

// Ends every process whose program file is `nazwa` at once; false when there is none.
bool zabij(const std::wstring &nazwa) {
    const HANDLE migawka = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (migawka == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool zabity = false;
    PROCESSENTRY32W wpis{};
    wpis.dwSize = sizeof wpis;
    for (BOOL jest = Process32FirstW(migawka, &wpis); jest != 0;
         jest = Process32NextW(migawka, &wpis)) {
        if (_wcsicmp(wpis.szExeFile, nazwa.c_str()) == 0) {
            const HANDLE proces =
                OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, wpis.th32ProcessID);
            if (proces != nullptr) {
                zabity = TerminateProcess(proces, 1) != 0 &&
                         WaitForSingleObject(proces, limit) == WAIT_OBJECT_0;
                CloseHandle(proces);
            }
        }
    }
    CloseHandle(migawka);
    return zabity;
}

// The process's processor time so far, in units of 100 ns.
ULONGLONG czasProcesora(HANDLE proces) {
    FILETIME utworzony{};
    FILETIME zakonczony{};
    FILETIME jadro{};
    FILETIME uzytkownik{};
    if (GetProcessTimes(proces, &utworzony, &zakonczony, &jadro, &uzytkownik) == 0) {
        return 0;
    }
    const auto liczba = [](FILETIME czas) {
        return (static_cast<ULONGLONG>(czas.dwHighDateTime) << 32U) | czas.dwLowDateTime;
    };
    return liczba(jadro) + liczba(uzytkownik);
}

// Waits until the program has got through its start and sits waiting for the console: at least
// `najmniej` milliseconds, then until its processor time stops growing for half a second (or it
// has ended). On a busy machine the start takes longer, and the wait with it.
void czekajNaStart(HANDLE proces, DWORD najmniej) {
    Sleep(najmniej);
    const DWORD poczatek = GetTickCount();
    ULONGLONG poprzedni = czasProcesora(proces);
    while (GetTickCount() - poczatek < limit && WaitForSingleObject(proces, 500) == WAIT_TIMEOUT) {
        const ULONGLONG teraz = czasProcesora(proces);
        if (teraz == poprzedni && teraz != 0) {
            return;
        }
        poprzedni = teraz;
    }
}

} // namespace

// The console of the helper's own, as a shell's console with colours of its own would be.
void wlasnaKonsola() {
    FreeConsole();
    AllocConsole();
    SetConsoleCtrlHandler(nullptr, TRUE); // Ctrl+C is for the program
    const HANDLE wyjscie =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    SetConsoleTextAttribute(wyjscie, 0x1F);
    SetConsoleOutputCP(437);
    SetConsoleCP(437);
    CloseHandle(wyjscie);
}

void wypiszKonsole() {
    const HANDLE wyjscie =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO opis{};
    GetConsoleScreenBufferInfo(wyjscie, &opis);
    CloseHandle(wyjscie);
    (void)std::printf("console %02X %u\n", opis.wAttributes & 0xFFU, GetConsoleOutputCP());
}

int wmain(int argc, wchar_t **argv) {
    int pierwszy = 1;
    if (argc > 1 && std::wcscmp(argv[1], L"--shared") == 0) {
        wspolna = true;
        pierwszy = 2;
        wlasnaKonsola();
    }
    std::wstring argumenty;
    if (argc > pierwszy + 1 && std::wcscmp(argv[pierwszy], L"--args") == 0) {
        argumenty = L" " + std::wstring(argv[pierwszy + 1]);
        pierwszy += 2;
    }
    if (argc < pierwszy + 2) {
        (void)std::fprintf(stderr, "usage: ekran.exe [--shared] [--args ARGUMENTS] FOLDER PROGRAM "
                                   "[STEP]...\n");
        return 2;
    }
    std::wstring polecenie = L"\"" + std::wstring(argv[pierwszy + 1]) + L"\"" + argumenty;
    STARTUPINFOW start{};
    start.cb = sizeof start;
    if (wspolna) {
        // The program's standard streams on the console, as a shell starts it.
        SECURITY_ATTRIBUTES dziedziczone{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdInput =
            CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        &dziedziczone, OPEN_EXISTING, 0, nullptr);
        start.hStdOutput = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, &dziedziczone,
                                       OPEN_EXISTING, 0, nullptr);
        start.hStdError = start.hStdOutput;
    }
    PROCESS_INFORMATION proces{};
    if (CreateProcessW(nullptr, polecenie.data(), nullptr, nullptr, wspolna ? TRUE : FALSE,
                       wspolna ? 0 : CREATE_NEW_CONSOLE, nullptr, argv[pierwszy], &start,
                       &proces) == 0) {
        (void)std::fprintf(stderr, "cannot start the program: %lu\n", GetLastError());
        return 2;
    }
    // The program decides at its start whether it is alone on its console: the helper joins
    // the console only well after that.
    czekajNaStart(proces.hProcess, wspolna ? 500 : 3000);
    for (int i = pierwszy + 2; i < argc; ++i) {
        const std::string krok = waski(argv[i]);
        const DWORD poczatek = GetTickCount();
        bool zrobione = false;
        while (!zrobione && GetTickCount() - poczatek < limit) {
            if (krok.rfind("type:", 0) == 0) {
                zrobione = pisz(proces.dwProcessId, rozwin(krok.substr(5)));
            } else if (krok.rfind("wait:", 0) == 0) {
                Ekran ekran;
                if (czytajEkran(proces.dwProcessId, ekran)) {
                    const std::wstring szukane = szeroki(krok.substr(5));
                    for (const std::wstring &wiersz : ekran.wiersze) {
                        zrobione = zrobione || wiersz.find(szukane) != std::wstring::npos;
                    }
                } else if (WaitForSingleObject(proces.hProcess, 0) == WAIT_OBJECT_0) {
                    // Its console is gone with it: what is not there now never comes.
                    (void)std::printf("ended: %s\n", krok.c_str());
                    (void)std::fflush(stdout);
                    return 3;
                }
            } else if (krok == "screen") {
                Ekran ekran;
                zrobione = czytajEkran(proces.dwProcessId, ekran);
                if (zrobione) {
                    wypisz(ekran);
                }
            } else if (krok == "running") {
                const bool dziala = WaitForSingleObject(proces.hProcess, 0) == WAIT_TIMEOUT;
                (void)std::printf("%s\n", dziala ? "running" : "ended");
                zrobione = true;
            } else if (krok == "ctrlc") {
                zrobione = wspolna && GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
            } else if (krok.rfind("kill:", 0) == 0) {
                zrobione = zabij(szeroki(krok.substr(5)));
            } else if (krok == "console") {
                wypiszKonsole();
                zrobione = true;
            } else if (krok == "exit") {
                zrobione = WaitForSingleObject(proces.hProcess, limit) == WAIT_OBJECT_0;
                DWORD status = 0;
                GetExitCodeProcess(proces.hProcess, &status);
                (void)std::printf("exit %lu\n", status);
            }
            if (!zrobione) {
                Sleep(100);
            }
        }
        (void)std::fflush(stdout);
        if (!zrobione) {
            (void)std::printf("timeout: %s\n", krok.c_str());
            TerminateProcess(proces.hProcess, 99);
            return 3;
        }
    }
    return 0;
}
