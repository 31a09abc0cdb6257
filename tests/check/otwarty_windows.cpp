// A test helper for Windows: holds a file open as an editor such as Word does, reading it and
// letting others read it but not write, rename or delete it, until its standard input ends.
//
// usage: otwarty.exe FILE
// Writes "otwarty" once the file is open; status 1 when it cannot be opened.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t **argv) {
    if (argc != 2) {
        (void)std::fputs("usage: otwarty.exe FILE\n", stderr);
        return 2;
    }
    const HANDLE plik = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (plik == INVALID_HANDLE_VALUE) {
        (void)std::fprintf(stderr, "cannot open the file (error %lu)\n", GetLastError());
        return 1;
    }
    (void)std::puts("otwarty");
    (void)std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    CloseHandle(plik);
    return 0;
}
