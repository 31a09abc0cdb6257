// The system calls behind reading and writing question files on Linux, macOS and the BSDs,
// through one table: the real calls, which a test may replace one by one to make each of them
// fail, or to see in which order they are made.
#ifndef WYWOLANIA_POSIX_H
#define WYWOLANIA_POSIX_H

#include <cstddef>

#include <sys/stat.h>
#include <sys/types.h>

namespace quizCheck {

struct Wywolania {
    int (*open)(const char *sciezka, int flagi, mode_t tryb);
    ssize_t (*read)(int plik, void *bufor, std::size_t ile);
    ssize_t (*write)(int plik, const void *bufor, std::size_t ile);
    int (*fsync)(int plik);
    int (*close)(int plik);
    int (*fstat)(int plik, struct stat *opis);
    int (*stat)(const char *sciezka, struct stat *opis);
    int (*mkstemp)(char *wzor);
    int (*rename)(const char *z, const char *na);
    int (*link)(const char *z, const char *na);
    int (*unlink)(const char *sciezka);
    int (*fchown)(int plik, uid_t wlasciciel, gid_t grupa);
    int (*fchmod)(int plik, mode_t tryb);
    // Extended attributes (the ACL among them); -1 with ENOTSUP where the system has none.
    ssize_t (*flistxattr)(int plik, char *nazwy, std::size_t ile);
    ssize_t (*fgetxattr)(int plik, const char *nazwa, void *wartosc, std::size_t ile);
    int (*fsetxattr)(int plik, const char *nazwa, const void *wartosc, std::size_t ile);
};

// The table in use: the system's own calls unless a test put others in it.
Wywolania &wywolania();

// The system's own calls.
Wywolania wywolaniaSystemu();

} // namespace quizCheck

#endif
