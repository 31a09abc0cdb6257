// The calls of the Windows API behind reading and writing question files, through one table:
// the real calls, which a test may replace one by one to make each of them fail, or to see in
// which order they are made.
#ifndef WYWOLANIA_WINDOWS_H
#define WYWOLANIA_WINDOWS_H

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace quizCheck {

struct WywolaniaWindows {
    HANDLE(WINAPI *CreateFileW)
    (LPCWSTR nazwa, DWORD dostep, DWORD dzielenie, LPSECURITY_ATTRIBUTES ochrona, DWORD jak,
     DWORD atrybuty, HANDLE wzor);
    BOOL(WINAPI *ReadFile)(HANDLE plik, LPVOID bufor, DWORD ile, LPDWORD przeczytane, LPOVERLAPPED);
    BOOL(WINAPI *WriteFile)
    (HANDLE plik, LPCVOID bufor, DWORD ile, LPDWORD zapisane, LPOVERLAPPED);
    BOOL(WINAPI *FlushFileBuffers)(HANDLE plik);
    BOOL(WINAPI *CloseHandle)(HANDLE plik);
    BOOL(WINAPI *SetFileInformationByHandle)
    (HANDLE plik, FILE_INFO_BY_HANDLE_CLASS klasa, LPVOID opis, DWORD rozmiar);
    BOOL(WINAPI *MoveFileExW)(LPCWSTR z, LPCWSTR na, DWORD flagi);
    BOOL(WINAPI *ReplaceFileW)
    (LPCWSTR zastepowany, LPCWSTR nowy, LPCWSTR kopia, DWORD flagi, LPVOID, LPVOID);
    BOOL(WINAPI *DeleteFileW)(LPCWSTR nazwa);
    BOOL(WINAPI *SetFileAttributesW)(LPCWSTR nazwa, DWORD atrybuty);
    DWORD(WINAPI *GetFileAttributesW)(LPCWSTR nazwa);
};

// The table in use: the system's own calls unless a test put others in it.
WywolaniaWindows &wywolaniaWindows();

// The system's own calls.
WywolaniaWindows wywolaniaSystemuWindows();

} // namespace quizCheck

#endif
