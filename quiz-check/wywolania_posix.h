// The system calls behind reading and writing question files on Linux, macOS and the BSDs,
// through one table: the real calls, which a test may replace one by one to make each of them
// fail, or to see in which order they are made. Names are always relative to an opened folder.
#ifndef WYWOLANIA_POSIX_H
#define WYWOLANIA_POSIX_H

#include <cstddef>

#include <sys/stat.h>
#include <sys/types.h>

namespace quizCheck {

struct Wywolania {
    int (*open)(const char *sciezka, int flagi, mode_t tryb);
    int (*openat)(int folder, const char *nazwa, int flagi, mode_t tryb);
    ssize_t (*read)(int plik, void *bufor, std::size_t ile);
    ssize_t (*write)(int plik, const void *bufor, std::size_t ile);
    int (*fsync)(int plik);
    int (*close)(int plik);
    int (*fstat)(int plik, struct stat *opis);
    int (*fstatat)(int folder, const char *nazwa, struct stat *opis, int flagi);
    int (*faccessat)(int folder, const char *nazwa, int tryb, int flagi);
    // Renames in a folder: plain (replacing), never replacing, or exchanging the two names;
    // -1 with EINVAL or ENOSYS where the system or its file system cannot.
    int (*renameat)(int folder, const char *z, const char *na);
    int (*renameNoReplace)(int folder, const char *z, const char *na);
    int (*renameExchange)(int folder, const char *a, const char *b);
    int (*unlinkat)(int folder, const char *nazwa);
    int (*fchown)(int plik, uid_t wlasciciel, gid_t grupa);
    int (*fchmod)(int plik, mode_t tryb);
    // Extended attributes (the ACL among them); -1 with ENOTSUP where the system has none.
    ssize_t (*flistxattr)(int plik, char *nazwy, std::size_t ile);
    ssize_t (*fgetxattr)(int plik, const char *nazwa, void *wartosc, std::size_t ile);
    int (*fsetxattr)(int plik, const char *nazwa, const void *wartosc, std::size_t ile);
    int (*fremovexattr)(int plik, const char *nazwa);
    // The file's or folder's flags of "chattr" (append only, immutable); -1 where it has none.
    int (*flagi)(int plik, unsigned *flagi);
    // The lock that marks a file as a run's own while it is written: taken, and looked at (1:
    // a run holds it, 0: none does).
    int (*zablokuj)(int plik);
    int (*zablokowany)(int plik);
};

// The table in use: the system's own calls unless a test put others in it.
Wywolania &wywolania();

// The system's own calls.
Wywolania wywolaniaSystemu();

} // namespace quizCheck

#endif
