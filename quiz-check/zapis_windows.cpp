// Writing files on Windows.
#include "zapis.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace quizCheck {

namespace {

std::string powod(DWORD numer) {
    switch (numer) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return "brak uprawnień do zapisu";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "brak miejsca na dysku";
    default:
        // Any other code is shown as its bare number: 32 gives "błąd systemu 32".
        return "błąd systemu " + std::to_string(numer);
    }
}

// Writes `tresc` to a new file `nazwa`, flushed to the disk; false with the error kept.
bool zapiszNowy(const std::string &nazwa, const std::string &tresc) {
    // CREATE_NEW fails if the name is already taken, so an existing file is never overwritten
    // here.
    const HANDLE plik = CreateFileA(nazwa.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (plik == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD zapisane = 0;
    // Empty text needs no write and counts as success. The count is compared with the full size
    // because the cast keeps only 32 bits: 4 GiB + 10 bytes would write 10 and be reported as a
    // failure.
    bool dobrze = tresc.empty() || (WriteFile(plik, tresc.data(), static_cast<DWORD>(tresc.size()),
                                              &zapisane, nullptr) != 0 &&
                                    zapisane == tresc.size());
    dobrze = dobrze && FlushFileBuffers(plik) != 0;
    // Read before closing and deleting, which may change the last error; it is set again below
    // because the callers take their message from GetLastError().
    const DWORD blad = GetLastError();
    CloseHandle(plik);
    if (!dobrze) {
        DeleteFileA(nazwa.c_str());
        SetLastError(blad);
    }
    return dobrze;
}

std::string obok(const std::string &nazwa) {
    // The process number keeps two simultaneous runs apart: process 4120 gives
    // "quiz.txt.quiz-check-4120", in the same folder as the file.
    return nazwa + ".quiz-check-" + std::to_string(GetCurrentProcessId());
}

} // namespace

std::string zastapPlik(const std::string &nazwa, const std::string &nowa,
                       const std::string &stara) {
    const std::string nowy = obok(nazwa);
    if (!zapiszNowy(nowy, nowa)) {
        return powod(GetLastError());
    }
    const std::string kopia = nazwa + ".bak";
    const std::string kopiaObok = obok(kopia);
    // The backup takes its name before the original is touched, so a failure up to here leaves
    // `nazwa` unchanged.
    if (!zapiszNowy(kopiaObok, stara) ||
        MoveFileExA(kopiaObok.c_str(), kopia.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        const DWORD blad = GetLastError();
        DeleteFileA(kopiaObok.c_str());
        DeleteFileA(nowy.c_str());
        return powod(blad);
    }
    if (MoveFileExA(nowy.c_str(), nazwa.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        // The finished .bak stays even when this last move fails; only the new text is removed.
        const DWORD blad = GetLastError();
        DeleteFileA(nowy.c_str());
        return powod(blad);
    }
    return {};
}

// In text mode the C runtime would write "\n" as "\r\n" and take Ctrl-Z in the input as its end.
void strumienieBinarne() {
    (void)_setmode(_fileno(stdin), _O_BINARY);
    (void)_setmode(_fileno(stdout), _O_BINARY);
}

} // namespace quizCheck
