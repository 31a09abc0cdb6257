// Question files on Linux, macOS and the BSDs: the mechanics of reading and writing them, each
// name relative to a folder opened once, so that a folder swapped for a link in the middle of a
// run changes nothing. The rules they serve are zastepowanie.cpp's.
#include "pliki_systemu.h"
#include "wywolania_posix.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/fs.h>
#include <sys/syscall.h>
#endif
#if defined(__linux__) || defined(__APPLE__)
#include <sys/xattr.h>
#endif

#if !defined(ENODATA) && defined(ENOATTR)
// Lets the code below test for a missing attribute under one name where the system calls that
// error ENOATTR.
#define ENODATA ENOATTR
#endif

namespace quizCheck {

namespace {

// ----- the system's calls ---------------------------------------------------------------------

int otworzPlik(const char *sciezka, int flagi, mode_t tryb) {
    // open and openat take a variable number of arguments, so they get wrappers with a fixed
    // signature to stand in the table of wywolaniaSystemu. The mode counts only when a file is
    // created.
    return ::open(sciezka, flagi, tryb);
}

int otworzW(int folder, const char *nazwa, int flagi, mode_t tryb) {
    return ::openat(folder, nazwa, flagi, tryb);
}

int stanPliku(int plik, struct stat *opis) {
    return ::fstat(plik, opis);
}

int stanW(int folder, const char *nazwa, struct stat *opis, int flagi) {
    return ::fstatat(folder, nazwa, opis, flagi);
}

int dostepW(int folder, const char *nazwa, int tryb, int flagi) {
    return ::faccessat(folder, nazwa, tryb, flagi);
}

int przemianujW(int folder, const char *z, const char *na) {
    return ::renameat(folder, z, folder, na);
}

// Fails with EEXIST when `na` is taken instead of replacing it. ENOSYS, given where the call does
// not exist, is one of the errors on which przenies turns to its placeholder file.
int przemianujBezZastepowania(int folder, const char *z, const char *na) {
#if defined(__linux__) && defined(SYS_renameat2) && defined(RENAME_NOREPLACE)
    return static_cast<int>(::syscall(SYS_renameat2, folder, z, folder, na, RENAME_NOREPLACE));
#else
    (void)folder;
    (void)z;
    (void)na;
    errno = ENOSYS;
    return -1;
#endif
}

// Swaps the two names in one step, so neither is missing at any moment. ENOSYS makes
// zastapZachowujac return false with nothing changed.
int zamienW(int folder, const char *a, const char *b) {
#if defined(__linux__) && defined(SYS_renameat2) && defined(RENAME_EXCHANGE)
    return static_cast<int>(::syscall(SYS_renameat2, folder, a, folder, b, RENAME_EXCHANGE));
#else
    (void)folder;
    (void)a;
    (void)b;
    errno = ENOSYS;
    return -1;
#endif
}

int usunW(int folder, const char *nazwa) {
    return ::unlinkat(folder, nazwa, 0);
}

// ENOTSUP from here is read by jakAtrybuty as an empty list, so a system without such attributes
// does not stop the run.
ssize_t listaAtrybutow(int plik, char *nazwy, std::size_t ile) {
#if defined(__linux__)
    return ::flistxattr(plik, nazwy, ile);
#elif defined(__APPLE__)
    return ::flistxattr(plik, nazwy, ile, 0);
#else
    (void)plik;
    (void)nazwy;
    (void)ile;
    errno = ENOTSUP;
    return -1;
#endif
}

ssize_t atrybut(int plik, const char *nazwa, void *wartosc, std::size_t ile) {
#if defined(__linux__)
    return ::fgetxattr(plik, nazwa, wartosc, ile);
#elif defined(__APPLE__)
    // macOS takes two more arguments, a position within the value and options; zeros read the
    // value from its start.
    return ::fgetxattr(plik, nazwa, wartosc, ile, 0, 0);
#else
    (void)plik;
    (void)nazwa;
    (void)wartosc;
    (void)ile;
    errno = ENOTSUP;
    return -1;
#endif
}

// Zero flags create the attribute or replace its value, so one that the file already has need not
// be removed first.
int ustawAtrybut(int plik, const char *nazwa, const void *wartosc, std::size_t ile) {
#if defined(__linux__)
    return ::fsetxattr(plik, nazwa, wartosc, ile, 0);
#elif defined(__APPLE__)
    return ::fsetxattr(plik, nazwa, wartosc, ile, 0, 0);
#else
    (void)plik;
    (void)nazwa;
    (void)wartosc;
    (void)ile;
    errno = ENOTSUP;
    return -1;
#endif
}

int usunAtrybut(int plik, const char *nazwa) {
#if defined(__linux__)
    return ::fremovexattr(plik, nazwa);
#elif defined(__APPLE__)
    return ::fremovexattr(plik, nazwa, 0);
#else
    (void)plik;
    (void)nazwa;
    errno = ENOTSUP;
    return -1;
#endif
}

// On failure `flagi` keeps its old value, so it may be read only after a result of 0.
int flagiPliku(int plik, unsigned *flagi) {
#if defined(__linux__) && defined(FS_IOC_GETFLAGS)
    int wynik = 0;
    if (::ioctl(plik, FS_IOC_GETFLAGS, &wynik) != 0) {
        return -1;
    }
    *flagi = static_cast<unsigned>(wynik);
    return 0;
#else
    (void)plik;
    (void)flagi;
    errno = ENOTTY;
    return -1;
#endif
}

// The lock that marks a file as a run's own: a write lock, which only a program that may write
// the file can take (a lock that another user takes on a file that user may only read is a read
// lock, and marks nothing). On Linux it belongs to the open file, not to the process.
struct flock blokadaCalego(short rodzaj) {
    // The zeroed fields matter: start 0 with length 0 covers the file to its end however far it
    // grows, and the F_OFD calls require a process number of 0.
    struct flock blokada {};
    blokada.l_type = rodzaj;
    blokada.l_whence = SEEK_SET;
    return blokada;
}

// Does not wait: when another holds a conflicting lock, the call fails at once. The descriptor
// must be open for writing, or a write lock is refused.
int zablokujPlik(int plik) {
    struct flock blokada = blokadaCalego(F_WRLCK);
#if defined(F_OFD_SETLK)
    return ::fcntl(plik, F_OFD_SETLK, &blokada);
#else
    return ::fcntl(plik, F_SETLK, &blokada);
#endif
}

// Gives 1 when a write lock is held elsewhere, 0 when there is none or just a read lock, and -1
// when the system cannot tell. The call overwrites `blokada` with a lock that stands in the way,
// or sets its type to F_UNLCK when none does.
int zablokowanyPlik(int plik) {
    struct flock blokada = blokadaCalego(F_WRLCK);
#if defined(F_OFD_GETLK)
    const int wynik = ::fcntl(plik, F_OFD_GETLK, &blokada);
#else
    const int wynik = ::fcntl(plik, F_GETLK, &blokada);
#endif
    if (wynik != 0) {
        return -1;
    }
    return blokada.l_type == F_WRLCK ? 1 : 0;
}

// ----- what went wrong ------------------------------------------------------------------------

Przyczyna przyczyna(int numer) {
    // Several numbers share one cause where the user can do the same about them; zglos passes the
    // number along as well, so the exact error is not lost.
    switch (numer) {
    case ENOENT:
        return Przyczyna::Brak;
    case EACCES:
    case EPERM:
        return Przyczyna::BrakUprawnien;
    case EISDIR:
        return Przyczyna::Folder;
    case ENOTDIR:
        return Przyczyna::NieFolder;
    case ELOOP:
        return Przyczyna::PetlaDowiazan;
    case ENAMETOOLONG:
        return Przyczyna::DlugaNazwa;
    case ENOSPC:
    case EDQUOT:
        return Przyczyna::BrakMiejsca;
    case EROFS:
        return Przyczyna::DyskTylkoDoOdczytu;
    case EFBIG:
    case EOVERFLOW:
        return Przyczyna::ZaDuzy;
    case EIO:
        return Przyczyna::WeWy;
    case ENOMEM:
        return Przyczyna::BrakPamieci;
    case EMFILE:
    case ENFILE:
        return Przyczyna::ZaDuzoPlikow;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return Przyczyna::Zajety;
    case EXDEV:
        return Przyczyna::InnyDysk;
    case EEXIST:
    case ENOTEMPTY:
        return Przyczyna::Istnieje;
    case ENOTSUP:
#if EOPNOTSUPP != ENOTSUP
    // Where the two constants are equal, as on Linux, a second case with the same value would not
    // compile.
    case EOPNOTSUPP:
#endif
    case ENOSYS:
    case EMLINK:
    case ENOTTY:
        return Przyczyna::NieObslugiwane;
    case EINVAL:
    case EILSEQ:
        return Przyczyna::NiepoprawnaNazwa;
    case ESTALE:
    case ETIMEDOUT:
    case ENOTCONN:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ENOLINK:
        return Przyczyna::Siec;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        return Przyczyna::Niedostepny;
    default:
        return Przyczyna::Nieznana;
    }
}

// `numer` must be the errno of the call that failed. Code that closes or examines something before
// reporting has to save it first, as later calls may change errno.
[[noreturn]] void zglos(int numer, Czynnosc czynnosc = Czynnosc::Inna) {
    throw BladSystemu(przyczyna(numer), numer, czynnosc);
}

// A call made again when a signal cut it short.
template <typename Wywolanie> auto powtarzaj(Wywolanie &&wywolanie) {
    // Any failure but EINTR is returned with errno untouched, for the caller to read at once. The
    // call may run several times, so it must be one that can be repeated.
    for (;;) {
        const auto wynik = wywolanie();
        if (wynik >= 0 || errno != EINTR) {
            return wynik;
        }
    }
}

// 2 seconds and 5 nanoseconds give 2000000005, so two times compare as plain integers.
long long nanosekundy(const struct timespec &czas) {
    return static_cast<long long>(czas.tv_sec) * 1000000000LL + czas.tv_nsec;
}

StanPliku zOpisu(const struct stat &opis) {
    StanPliku stan;
    stan.zwykly = S_ISREG(opis.st_mode);
    // Looks at the owner's write bit alone: modes 0444 and 0464 count as read-only, 0644 does not.
    stan.tylkoDoOdczytu = (opis.st_mode & S_IWUSR) == 0;
    stan.dowiazania = static_cast<unsigned long long>(opis.st_nlink);
    stan.urzadzenie = static_cast<unsigned long long>(opis.st_dev);
    stan.wezel = static_cast<unsigned long long>(opis.st_ino);
    stan.rozmiar = static_cast<unsigned long long>(opis.st_size);
#if defined(__APPLE__)
    stan.modyfikacja = nanosekundy(opis.st_mtimespec);
    stan.zmiana = nanosekundy(opis.st_ctimespec);
#else
    stan.modyfikacja = nanosekundy(opis.st_mtim);
    stan.zmiana = nanosekundy(opis.st_ctim);
#endif
    // An effective user number of 0 makes every file count as the user's own, whoever owns it.
    stan.wlasny = opis.st_uid == ::geteuid() || ::geteuid() == 0;
    stan.wlasciciel = static_cast<unsigned long long>(opis.st_uid);
    return stan;
}

// Takes -1 as nothing open. A close cut short by a signal is not repeated: on Linux the number is
// free by then, and a second close could hit a file opened since.
void zamknij(int plik) {
    if (plik >= 0) {
        (void)wywolania().close(plik);
    }
}

// ----- reading ----------------------------------------------------------------------------------

class PlikPosix : public PlikDoOdczytu {
public:
    // With `wlasny` false the destructor leaves the descriptor open, as standard input needs.
    // `opis` is the state taken at opening, and stan() and jakOryginal go on using it however the
    // file changes later.
    PlikPosix(int deskryptor, bool wlasny, const struct stat &opis)
        : plik(deskryptor), swoj(wlasny), opisPliku(opis), stanPliku(zOpisu(opis)) {}

    PlikPosix(const PlikPosix &) = delete;
    PlikPosix &operator=(const PlikPosix &) = delete;

    ~PlikPosix() override {
        if (swoj) {
            zamknij(plik);
        }
    }

    const StanPliku &stan() const override {
        return stanPliku;
    }

    StanPliku stanTeraz() const override {
        struct stat opis {};
        if (powtarzaj([&] { return wywolania().fstat(plik, &opis); }) != 0) {
            zglos(errno);
        }
        return zOpisu(opis);
    }

    bool odPoczatku() override {
        if (!stanPliku.zwykly || ::lseek(plik, 0, SEEK_SET) != 0) {
            return false;
        }
        // The bytes read ahead must go together with the seek, or the next reading would begin
        // with what was left in the buffer.
        zapomnijBufor();
        return true;
    }

    int deskryptor() const {
        return plik;
    }

    const struct stat &opis() const {
        return opisPliku;
    }

protected:
    std::size_t czytaj(char *cel, std::size_t ile) override {
        const ssize_t n = powtarzaj([&] { return wywolania().read(plik, cel, ile); });
        if (n < 0) {
            zglos(errno);
        }
        // A short read is normal, above all from a pipe, and does not mean the end; only 0 does.
        return static_cast<std::size_t>(n);
    }

private:
    int plik;
    bool swoj;
    struct stat opisPliku;
    StanPliku stanPliku;
};

// ----- temporary files, removed whatever ends the run -------------------------------------------

// The temporary files being written, for the handler of SIGINT, SIGTERM and SIGHUP: fixed
// arrays, since a signal handler may only call what is safe there.
constexpr std::size_t miejscNaTymczasowe = 4;
// The folder's descriptor is borrowed, so the folder must stay open while an entry is in use. The
// name is copied into an array of its own, with room for the closing NUL, because the handler must
// not touch a std::string.
struct Zapisany {
    int folder;
    std::array<char, NAME_MAX + 1> nazwa;
};
std::array<Zapisany, miejscNaTymczasowe> tymczasowe{};
// Says which entries the handler may read. A volatile sig_atomic_t is a type that can be shared
// with a signal handler without being seen half written.
volatile std::sig_atomic_t zajete[miejscNaTymczasowe] = {};

// Removes the noted files and then ends the run by the same signal, so that the parent process
// sees what stopped it. The signal is blocked while its handler runs, so the raised one arrives on
// return, when the default action is already set.
extern "C" void poSygnale(int sygnal) {
    for (std::size_t i = 0; i < miejscNaTymczasowe; ++i) {
        if (zajete[i] != 0) {
            (void)::unlinkat(tymczasowe[i].folder, tymczasowe[i].nazwa.data(), 0);
        }
    }
    (void)std::signal(sygnal, SIG_DFL);
    (void)std::raise(sygnal);
}

// Done at the first temporary file, so a run that only checks files keeps the signal handling it
// started with.
void przygotujSygnaly() {
    static bool gotowe = false;
    if (!gotowe) {
        for (const int sygnal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction obsluga {};
            obsluga.sa_handler = poSygnale;
            sigemptyset(&obsluga.sa_mask);
            (void)::sigaction(sygnal, &obsluga, nullptr);
        }
        gotowe = true;
    }
}

// SIGINT, SIGTERM and SIGHUP held back while it lives: they come once it is gone.
class BezSygnalow {
public:
    BezSygnalow() {
        sigset_t sygnaly;
        sigemptyset(&sygnaly);
        for (const int sygnal : {SIGINT, SIGTERM, SIGHUP}) {
            sigaddset(&sygnaly, sygnal);
        }
        (void)::sigprocmask(SIG_BLOCK, &sygnaly, &dawne);
    }
    BezSygnalow(const BezSygnalow &) = delete;
    BezSygnalow &operator=(const BezSygnalow &) = delete;
    ~BezSygnalow() {
        (void)::sigprocmask(SIG_SETMASK, &dawne, nullptr);
    }

private:
    // The mask from before, not an empty one, so these objects may be nested: when
    // zastapZachowujac calls przenies, the end of the inner one leaves the signals still held.
    sigset_t dawne{};
};

// The name need only be unlikely to clash, since O_EXCL finds a taken one and the constructor of
// NowyPosix asks again. Taking 1 from sizeof leaves out the closing NUL, so the index runs from 0
// to 61.
std::string losoweZnaki() {
    static const char znaki[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 los{std::random_device{}()};
    std::string wynik(6, 'x');
    for (char &znak : wynik) {
        znak = znaki[los() % (sizeof znaki - 1)];
    }
    return wynik;
}

// Copies the extended attributes (the ACL among them) of file `wzor` to file `plik`, and takes
// from `plik` those that `wzor` lacks: the ACL a new file got from its folder's default one
// above all. The system's own labels ("security.", "trusted.") are the system's to give.
void jakAtrybuty(int wzor, int plik) {
    // Asks for the length first and then for the list, in which each name ends with a NUL:
    // "user.a" and "user.b" take 14 bytes, and the second starts at 6 + 1 = 7. `czynnosc` tells
    // the two files apart in the error.
    const auto nazwy = [](int z, Czynnosc czynnosc) {
        ssize_t dlugosc = powtarzaj([&] { return wywolania().flistxattr(z, nullptr, 0); });
        if (dlugosc < 0) {
            if (errno == ENOTSUP || errno == ENOSYS) {
                return std::vector<std::string>{}; // the system has none
            }
            zglos(errno, czynnosc);
        }
        std::vector<char> lista(static_cast<std::size_t>(dlugosc));
        dlugosc = powtarzaj([&] { return wywolania().flistxattr(z, lista.data(), lista.size()); });
        if (dlugosc < 0) {
            zglos(errno, czynnosc);
        }
        std::vector<std::string> wynik;
        for (std::size_t i = 0; i < static_cast<std::size_t>(dlugosc);) {
            wynik.emplace_back(lista.data() + i);
            i += wynik.back().size() + 1;
        }
        return wynik;
    };
    const auto systemowy = [](const std::string &nazwa) {
        return nazwa.rfind("security.", 0) == 0 || nazwa.rfind("trusted.", 0) == 0;
    };
    // Read before `plik` is touched, since the removal below must know which names the original
    // has.
    const std::vector<std::string> oryginalu = nazwy(wzor, Czynnosc::OdczytAtrybutow);
    for (const std::string &nazwa : nazwy(plik, Czynnosc::Atrybuty)) {
        // ENODATA is let pass: the attribute is gone already, which is what the removal was for.
        if (!systemowy(nazwa) &&
            std::find(oryginalu.begin(), oryginalu.end(), nazwa) == oryginalu.end() &&
            powtarzaj([&] { return wywolania().fremovexattr(plik, nazwa.c_str()); }) != 0 &&
            errno != ENODATA) {
            zglos(errno, Czynnosc::Atrybuty);
        }
    }
    for (const std::string &nazwa : oryginalu) {
        const ssize_t rozmiar =
            powtarzaj([&] { return wywolania().fgetxattr(wzor, nazwa.c_str(), nullptr, 0); });
        // An empty value is legal: size 0 gives an empty vector, and the second call, again with
        // size 0, must also return 0.
        std::vector<char> wartosc(rozmiar > 0 ? static_cast<std::size_t>(rozmiar) : 0);
        if (rozmiar < 0 || powtarzaj([&] {
                               return wywolania().fgetxattr(wzor, nazwa.c_str(), wartosc.data(),
                                                            wartosc.size());
                           }) != rozmiar) {
            zglos(errno, Czynnosc::OdczytAtrybutow);
        }
        if (powtarzaj([&] {
                return wywolania().fsetxattr(plik, nazwa.c_str(), wartosc.data(), wartosc.size());
            }) != 0) {
            // An ordinary user may be refused the system's own labels, and that is let pass. A
            // refusal for any other attribute is an error, since the new file would silently lack
            // something the original had.
            if (!systemowy(nazwa) || (errno != EPERM && errno != ENOTSUP && errno != EACCES)) {
                zglos(errno, Czynnosc::Atrybuty);
            }
        }
    }
}

class NowyPosix : public NowyPlik {
public:
    // A new file in folder `folder`, named `przedrostek` and six random characters: only its
    // owner may open it, and it is locked as this run's own while it is written.
    NowyPosix(int folderPliku, const std::string &przedrostek) : folder(folderPliku) {
        przygotujSygnaly();
        // Looks for a free entry for the signal handler. With all four in use `miejsce` stays at
        // 4, which means none: the file is still made, but the handler does not know of it.
        for (miejsce = 0; miejsce < miejscNaTymczasowe && zajete[miejsce] != 0; ++miejsce) {
        }
        for (int proba = 0; plik < 0; ++proba) {
            nazwaPliku = przedrostek + losoweZnaki();
            int blad = 0;
            {
                // A signal between the file's making and its name's noting would leave it.
                const BezSygnalow wstrzymane;
                // O_EXCL fails on any name that exists, even a symbolic link that points nowhere,
                // so no file of another's is opened or emptied. The descriptor must allow writing
                // for the write lock as well.
                plik = powtarzaj([&] {
                    return wywolania().openat(folder, nazwaPliku.c_str(),
                                              O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                              0600);
                });
                // Saved here because restoring the signal mask at the end of this block may change
                // errno.
                blad = errno;
                if (plik >= 0) {
                    zanotuj();
                }
            }
            // A taken name is tried again with new letters, up to 102 attempts (`proba` from 0 to
            // 101); any other error is reported at once.
            if (plik < 0 && (blad != EEXIST || proba > 100)) {
                zglos(blad);
            }
            bool nasz = false;
            try {
                nasz = plik >= 0 && wlasny();
            } catch (...) {
                // The destructor does not run for an object whose constructor throws, so the file
                // has to be removed here.
                usunTeraz();
                throw;
            }
            if (plik >= 0 && !nasz) {
                // Another run, clearing what killed runs left, took it in the moment before it
                // was locked, or removed it already: another one.
                usunTeraz();
                plik = -1;
                zapomnij();
                if (proba > 100) {
                    zglos(EBUSY);
                }
            }
        }
        try {
            // Whatever the folder's default ACL gives others, no one else opens it while it is
            // written: it gets the original's own at the end.
            if (powtarzaj([&] {
                    return wywolania().fremovexattr(plik, "system.posix_acl_access");
                }) != 0 &&
                errno != ENODATA && errno != ENOTSUP && errno != ENOSYS) {
                zglos(errno, Czynnosc::Atrybuty);
            }
        } catch (...) {
            usunTeraz();
            throw;
        }
    }

    NowyPosix(const NowyPosix &) = delete;
    NowyPosix &operator=(const NowyPosix &) = delete;

    ~NowyPosix() override {
        usunTeraz();
    }

    const std::string &nazwa() const override {
        return nazwaPliku;
    }

    // The inode stays with the file through renames and exchanges, so it tells the new file from
    // others whatever name it has at the moment.
    unsigned long long wezel() const override {
        struct stat opis {};
        if (powtarzaj([&] { return wywolania().fstat(plik, &opis); }) != 0) {
            zglos(errno);
        }
        return static_cast<unsigned long long>(opis.st_ino);
    }

    // Reads from the current position of `tresc` to its end. An exception thrown by it passes
    // through, and the half-written file is left to the destructor.
    void zapisz(std::streambuf &tresc) override {
        std::vector<char> fragment(std::size_t{64} * 1024);
        for (;;) {
            const std::streamsize n =
                tresc.sgetn(fragment.data(), static_cast<std::streamsize>(fragment.size()));
            if (n <= 0) {
                return;
            }
            const char *dane = fragment.data();
            auto zostalo = static_cast<std::size_t>(n);
            // write may take just a part: if it takes 60 of 100 bytes, `dane` moves on by 60 and
            // `zostalo` becomes 40.
            while (zostalo > 0) {
                const ssize_t zapisane =
                    powtarzaj([&] { return wywolania().write(plik, dane, zostalo); });
                if (zapisane <= 0) {
                    // A write that returns 0 sets no errno, so a full disk is reported instead of
                    // some older number.
                    zglos(zapisane == 0 ? ENOSPC : errno);
                }
                dane += zapisane;
                zostalo -= static_cast<std::size_t>(zapisane);
            }
        }
    }

    void jakOryginal(PlikDoOdczytu &oryginal) override {
        const auto &wzor = dynamic_cast<const PlikPosix &>(oryginal);
        const struct stat &opis = wzor.opis();
        // The owner comes before the mode, because a change of owner may clear the set-user and
        // set-group bits, which the fchmod at the end puts back. Owner, group and mode are those
        // the original had when it was opened.
        if (powtarzaj([&] { return wywolania().fchown(plik, opis.st_uid, opis.st_gid); }) != 0) {
            zglos(errno, Czynnosc::Wlasciciel);
        }
        jakAtrybuty(wzor.deskryptor(), plik);
        // The mode last: it gives the ACL's mask the original's group bits.
        if (powtarzaj([&] { return wywolania().fchmod(plik, opis.st_mode & 07777); }) != 0) {
            zglos(errno, Czynnosc::Uprawnienia);
        }
    }

    // Belongs before the file takes the original's name: if the rename reached the disk ahead of
    // the data, a power cut could leave an empty or partial file under that name.
    void naDysk() override {
        if (powtarzaj([&] { return wywolania().fsync(plik); }) != 0) {
            zglos(errno);
        }
    }

    // Nothing to do: POSIX renames a file while it is open.
    void gotowy() override {}

    // Does not rename anything, but takes note of a rename already made. The entry being rewritten
    // may be in use, so the signals are held: otherwise the handler could read half a name and
    // remove the wrong file.
    void przemianowany(const std::string &nowaNazwa) override {
        const BezSygnalow wstrzymane;
        nazwaPliku = nowaNazwa;
        zanotuj();
    }

    // After this the destructor closes the file without removing it, and the signal handler no
    // longer knows its name.
    void oddaj() override {
        oddany = true;
        zapomnij();
    }

private:
    // Locked as this run's own, as the file that its name still names: a run that finds it not
    // locked knows that its writer is gone; false where another run holds it, or removed it.
    bool wlasny() {
        if (powtarzaj([&] { return wywolania().zablokuj(plik); }) != 0) {
            // POSIX lets a lock held by another be reported under either of these numbers.
            if (errno == EAGAIN || errno == EACCES) {
                return false;
            }
            zglos(errno);
        }
        struct stat otwarty {};
        struct stat podNazwa {};
        if (powtarzaj([&] { return wywolania().fstat(plik, &otwarty); }) != 0) {
            zglos(errno);
        }
        // The lock is on the open file, which may have lost its name just before the lock was
        // taken. The same device and inode under the name show that it is still there.
        if (powtarzaj([&] {
                return wywolania().fstatat(folder, nazwaPliku.c_str(), &podNazwa,
                                           AT_SYMLINK_NOFOLLOW);
            }) != 0) {
            if (errno == ENOENT) {
                return false;
            }
            zglos(errno);
        }
        return otwarty.st_dev == podNazwa.st_dev && otwarty.st_ino == podNazwa.st_ino;
    }

    // Removed (unless given away, or its name is no longer its own) and closed.
    void usunTeraz() {
        if (!oddany && plik >= 0) {
            struct stat otwarty {};
            struct stat podNazwa {};
            // Taken as another's file only when both calls succeed and the numbers differ; if one
            // fails, the removal is still tried. After an exchange the temporary name can hold the
            // old text, and this test keeps it from being removed.
            const bool innyPodNazwa =
                wywolania().fstat(plik, &otwarty) == 0 &&
                wywolania().fstatat(folder, nazwaPliku.c_str(), &podNazwa, AT_SYMLINK_NOFOLLOW) ==
                    0 &&
                (otwarty.st_ino != podNazwa.st_ino || otwarty.st_dev != podNazwa.st_dev);
            if (!innyPodNazwa) {
                (void)wywolania().unlinkat(folder, nazwaPliku.c_str());
            }
        }
        zamknij(plik);
        // Makes a second call harmless, such as the destructor's after an earlier removal.
        plik = -1;
        zapomnij();
    }

    // Its name no longer where the signal handler finds it.
    void zapomnij() {
        // The value miejscNaTymczasowe means no entry, so calling this again changes nothing, even
        // if another file has taken the entry meanwhile.
        if (miejsce < miejscNaTymczasowe) {
            zajete[miejsce] = 0;
            miejsce = miejscNaTymczasowe;
        }
    }

    // Its name, where the signal handler finds it.
    void zanotuj() {
        if (miejsce < miejscNaTymczasowe && nazwaPliku.size() <= NAME_MAX) {
            tymczasowe[miejsce].folder = folder;
            std::memcpy(tymczasowe[miejsce].nazwa.data(), nazwaPliku.c_str(),
                        nazwaPliku.size() + 1);
            // Set last, once the folder and the name are in place, so that a marked entry is a
            // complete one.
            zajete[miejsce] = 1;
        }
    }

    int folder;
    std::string nazwaPliku;
    int plik = -1;
    std::size_t miejsce = miejscNaTymczasowe;
    bool oddany = false;
};

// ----- the folder -------------------------------------------------------------------------------

class FolderPosix : public Folder {
public:
    FolderPosix(int deskryptor, std::string sciezkaFolderu)
        : folder(deskryptor), doPokazania(std::move(sciezkaFolderu)) {}
    FolderPosix(const FolderPosix &) = delete;
    FolderPosix &operator=(const FolderPosix &) = delete;
    ~FolderPosix() override {
        zamknij(folder);
    }

    // Describes the name itself: for a symbolic link it is the link, not the file it points to.
    StanPliku stan(const std::string &nazwa) override {
        struct stat opis {};
        if (powtarzaj([&] {
                return wywolania().fstatat(folder, nazwa.c_str(), &opis, AT_SYMLINK_NOFOLLOW);
            }) != 0) {
            zglos(errno);
        }
        return zOpisu(opis);
    }

    // Creates and changes nothing, so it can be asked before any work is done. With flags 0,
    // faccessat judges by the real user, not the effective one.
    void mozeZastapic(const std::string &nazwa) override {
        if (powtarzaj([&] { return wywolania().faccessat(folder, nazwa.c_str(), W_OK, 0); }) != 0) {
            zglos(errno);
        }
        // A folder or a file that may only be added to ("chattr +a", "+i"): a new file could be
        // made there, but neither put in place nor removed again.
        unsigned flagi = 0;
        // Flags that cannot be read count as no protection, since many file systems have none.
        if (powtarzaj([&] { return wywolania().flagi(folder, &flagi); }) == 0 && chroniony(flagi)) {
            throw BladSystemu(Przyczyna::TylkoDopisywanie, EPERM);
        }
        // O_NONBLOCK keeps a FIFO under this name from holding up the run, and O_NOFOLLOW refuses
        // a link put there in place of the file.
        const int plik = powtarzaj([&] {
            return wywolania().openat(folder, nazwa.c_str(),
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
        });
        if (plik < 0) {
            zglos(errno);
        }
        const bool tylkoDopisywanie =
            powtarzaj([&] { return wywolania().flagi(plik, &flagi); }) == 0 && chroniony(flagi);
        zamknij(plik);
        if (tylkoDopisywanie) {
            throw BladSystemu(Przyczyna::TylkoDopisywanie, EPERM);
        }
    }

    std::unique_ptr<NowyPlik> utworz(const std::string &przedrostek) override {
        return std::make_unique<NowyPosix>(folder, przedrostek);
    }

    void przenies(const std::string &z, const std::string &na) override {
        const BezSygnalow wstrzymane;
        if (powtarzaj([&] { return wywolania().renameNoReplace(folder, z.c_str(), na.c_str()); }) ==
            0) {
            return;
        }
        // These three say that the system or file system lacks such a rename. Any other error is a
        // real answer and is reported, above all EEXIST for a taken name, which the placeholder
        // way below gives as well.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            zglos(errno);
        }
        // Without a rename that never replaces (exFAT, NTFS3, NFS, SMB, most FUSE file
        // systems): the name is taken first by an empty file of this run's own, made only if
        // the name is free, and then replaced. No moment gives the file a second name, which
        // a save in place would write through.
        const int zajety = powtarzaj([&] {
            return wywolania().openat(folder, na.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        });
        if (zajety < 0) {
            zglos(errno);
        }
        struct stat pusty {};
        // Which file the placeholder is, noted while it is still open, so that the failure path
        // can remove it and leave alone a file that another program has put under the name.
        const bool znany = wywolania().fstat(zajety, &pusty) == 0;
        zamknij(zajety);
        if (powtarzaj([&] { return wywolania().renameat(folder, z.c_str(), na.c_str()); }) != 0) {
            // Saved because the clean-up below may set errno anew, and the failed rename is what
            // has to be reported.
            const int blad = errno;
            struct stat podNazwa {};
            if (znany &&
                wywolania().fstatat(folder, na.c_str(), &podNazwa, AT_SYMLINK_NOFOLLOW) == 0 &&
                podNazwa.st_ino == pusty.st_ino && podNazwa.st_dev == pusty.st_dev) {
                (void)wywolania().unlinkat(folder, na.c_str());
            }
            zglos(blad);
        }
    }

    bool zastapZachowujac(const std::string &nowy, const std::string &cel, const std::string &kopia,
                          unsigned long long wezelNowego) override {
        // Say `nowy` is file 20 and `cel` is file 10. The exchange puts 20 under `cel` and 10
        // under `nowy`, and przenies then gives 10 the name `kopia`, so `nowy` is free again. The
        // signals are held because between the two steps the old text stands under a name that the
        // handler would remove.
        const BezSygnalow wstrzymane;
        if (powtarzaj([&] {
                return wywolania().renameExchange(folder, nowy.c_str(), cel.c_str());
            }) != 0) {
            // Nothing has changed at this point; false tells the caller that the file system
            // cannot exchange names and another way is needed.
            if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
                return false;
            }
            zglos(errno);
        }
        // The old file now stands under the temporary name: to its backup's.
        try {
            przenies(nowy, kopia);
        } catch (const BladSystemu &blad) {
            // A taken backup name leaves the exchange in place, and so does an undoing that fails:
            // Zamieniony tells the caller that the names were not put back. The plain error goes
            // out when the undoing worked and the files stand as before.
            if (blad.przyczyna != Przyczyna::Istnieje && cofnijZamiane(nowy, cel, wezelNowego)) {
                throw;
            }
            throw Zamieniony(blad);
        }
        return true;
    }

    // The exchange of `nowy` and `cel` undone, where `cel` still holds the new file (file
    // `wezelNowego`); where another run has put its own there meanwhile, that stays.
    bool cofnijZamiane(const std::string &nowy, const std::string &cel,
                       unsigned long long wezelNowego) {
        // Exchanges first and looks afterwards, because a look beforehand could be out of date by
        // the time of the exchange.
        if (powtarzaj([&] {
                return wywolania().renameExchange(folder, nowy.c_str(), cel.c_str());
            }) != 0) {
            return false;
        }
        try {
            // With new file 20 and old file 10, finding 20 back under `nowy` means success. If
            // another program had saved file 30 as `cel`, then 30 is found here, and the second
            // exchange returns it to `cel` and 10 to `nowy`.
            if (stan(nowy).wezel == wezelNowego) {
                return true;
            }
        } catch (const BladSystemu &) {
        }
        (void)powtarzaj(
            [&] { return wywolania().renameExchange(folder, nowy.c_str(), cel.c_str()); });
        return false;
    }

    bool przywroc(const std::string &kopia, const std::string &cel, const std::string &przez,
                  unsigned long long wezelNowego) override {
        const BezSygnalow wstrzymane;
        // Through a temporary name: a run killed in between leaves what the next one recognises.
        przenies(kopia, przez);
        // Puts the original under `cel` in one step, and whatever stood there under `przez`, where
        // it can be examined before it is removed.
        if (powtarzaj([&] {
                return wywolania().renameExchange(folder, przez.c_str(), cel.c_str());
            }) != 0) {
            zglos(errno);
        }
        // Not the new file, so another program saved its own under `cel` meanwhile. It is kept
        // under `przez` and not deleted; false tells the caller that it is there.
        if (stan(przez).wezel != wezelNowego) {
            return false;
        }
        if (powtarzaj([&] { return wywolania().unlinkat(folder, przez.c_str()); }) != 0) {
            zglos(errno);
        }
        return true;
    }

    // Replaces whatever `na` holds in one step and keeps no copy of it, so a text still needed
    // must have another name first.
    void zastap(const std::string &z, const std::string &na) override {
        const BezSygnalow wstrzymane;
        if (powtarzaj([&] { return wywolania().renameat(folder, z.c_str(), na.c_str()); }) != 0) {
            zglos(errno);
        }
    }

    void usun(const std::string &nazwa) override {
        if (powtarzaj([&] { return wywolania().unlinkat(folder, nazwa.c_str()); }) != 0) {
            zglos(errno);
        }
    }

    void naDysk() override {
        // Flushing a file does not cover its name: renames and removals are entries of the folder
        // and need this call of their own.
        if (powtarzaj([&] { return wywolania().fsync(folder); }) != 0 && errno != EINVAL) {
            zglos(errno); // EINVAL: a file system whose folders need no flushing
        }
    }

    std::vector<std::string> nazwy() override {
        std::vector<std::string> wynik;
        // closedir closes the descriptor it works on, so it gets a copy and `folder` stays open.
        // The copy shares its reading position with `folder`, hence the rewind: without it a
        // second call would start where the first one ended.
        const int kopia = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
        if (kopia < 0) {
            zglos(errno);
        }
        DIR *katalog = ::fdopendir(kopia);
        if (katalog == nullptr) {
            const int blad = errno;
            ::close(kopia);
            zglos(blad);
        }
        ::rewinddir(katalog);
        while (const struct dirent *wpis = ::readdir(katalog)) {
            // Names come as the system gives them, in no set order and with "." and ".." among
            // them.
            wynik.emplace_back(wpis->d_name);
        }
        ::closedir(katalog);
        return wynik;
    }

    // Gives false, with nothing removed, when the file cannot be opened or examined, is locked by
    // a run still writing it, or no longer has this name. Opened for writing because the write
    // lock requires it.
    bool usunNieuzywany(const std::string &nazwa) override {
        const int plik = powtarzaj([&] {
            return wywolania().openat(folder, nazwa.c_str(),
                                      O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
        });
        if (plik < 0) {
            return false;
        }
        struct stat otwarty {};
        struct stat podNazwa {};
        const bool wolny =
            powtarzaj([&] { return wywolania().zablokuj(plik); }) == 0 &&
            powtarzaj([&] { return wywolania().fstat(plik, &otwarty); }) == 0 &&
            powtarzaj([&] {
                return wywolania().fstatat(folder, nazwa.c_str(), &podNazwa, AT_SYMLINK_NOFOLLOW);
            }) == 0 &&
            otwarty.st_dev == podNazwa.st_dev && otwarty.st_ino == podNazwa.st_ino;
        // The lock is held until after the removal, so no other run can take the file as its own
        // in between.
        const int usuniety =
            wolny ? powtarzaj([&] { return wywolania().unlinkat(folder, nazwa.c_str()); }) : -1;
        // Saved before the descriptor is closed, which may change errno.
        const int blad = errno;
        zamknij(plik);
        if (wolny && usuniety != 0) {
            zglos(blad);
        }
        return wolny;
    }

    bool wUzyciu(const std::string &nazwa) override {
        // Open for reading is enough, as the lock is just asked about and not taken. A file that
        // cannot be opened counts as not in use.
        const int plik = powtarzaj([&] {
            return wywolania().openat(folder, nazwa.c_str(),
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
        });
        if (plik < 0) {
            return false;
        }
        const int zablokowany = wywolania().zablokowany(plik);
        zamknij(plik);
        return zablokowany != 0; // where it cannot be told, it is taken to be in use
    }

    std::size_t najdluzszaNazwa() const override {
        const long dlugosc = ::fpathconf(folder, _PC_NAME_MAX);
        // A limit that is unknown or not positive gives 255. A larger one is cut to NAME_MAX,
        // since the signal handler's entries hold no longer name.
        return dlugosc > 0 ? static_cast<std::size_t>(std::min<long>(dlugosc, NAME_MAX)) : 255;
    }

    std::string sciezka(const std::string &nazwa) const override {
        // For "quiz.txt" this gives "quiz.txt" with an empty folder, "/quiz.txt" with "/", which
        // must not get a second slash, and "dane/quiz.txt" with "dane".
        return doPokazania.empty()  ? nazwa
               : doPokazania == "/" ? "/" + nazwa
                                    : doPokazania + "/" + nazwa;
    }

private:
    static bool chroniony(unsigned flagi) {
#if defined(FS_APPEND_FL) && defined(FS_IMMUTABLE_FL)
        return (flagi & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
#else
        (void)flagi;
        return false;
#endif
    }

    int folder;
    std::string doPokazania; // empty: the working folder
};

// "dane/quiz.txt" gives "quiz.txt"; a path that ends in a slash gives an empty name.
std::string nazwaWFolderze(const std::string &sciezka) {
    const std::size_t ukosnik = sciezka.rfind('/');
    return ukosnik == std::string::npos ? sciezka : sciezka.substr(ukosnik + 1);
}

// The folder of `sciezka`, as it is named there.
std::unique_ptr<Folder> otworzFolderPosix(const std::string &sciezka) {
    const std::size_t ukosnik = sciezka.rfind('/');
    // "quiz.txt" gives ".", "/quiz.txt" gives "/" and "dane/quiz.txt" gives "dane". The root needs
    // its own case, as the part before its slash is empty and cannot be opened.
    const std::string nazwaFolderu = ukosnik == std::string::npos ? "."
                                     : ukosnik == 0               ? "/"
                                                                  : sciezka.substr(0, ukosnik);
    const int folder = powtarzaj([&] {
        return wywolania().open(nazwaFolderu.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    });
    if (folder < 0) {
        zglos(errno);
    }
    // For a bare name the folder gets an empty path to show, so messages say "quiz.txt" and not
    // "./quiz.txt".
    std::unique_ptr<Folder> wynik = std::make_unique<FolderPosix>(
        folder, ukosnik == std::string::npos ? std::string() : nazwaFolderu);
    // A wrapper, where one is set, takes over the folder and returns the one that callers will
    // use.
    return opakowanieFolderu() ? opakowanieFolderu()(std::move(wynik)) : std::move(wynik);
}

} // namespace

// The entries are matched by position, so their order must follow the fields of Wywolania. Two
// with the same signature, such as fsync and close, would be swapped without a word from the
// compiler.
Wywolania wywolaniaSystemu() {
    return {otworzPlik,
            otworzW,
            ::read,
            ::write,
            ::fsync,
            ::close,
            stanPliku,
            stanW,
            dostepW,
            przemianujW,
            przemianujBezZastepowania,
            zamienW,
            usunW,
            ::fchown,
            ::fchmod,
            listaAtrybutow,
            atrybut,
            ustawAtrybut,
            usunAtrybut,
            flagiPliku,
            zablokujPlik,
            zablokowanyPlik};
}

// Filled on first use and returned by reference, so an entry that a caller replaces holds for all
// later calls made through the table.
Wywolania &wywolania() {
    static Wywolania tabela = wywolaniaSystemu();
    return tabela;
}

// Empty until set, in which case folders are handed out as they are.
OpakowanieFolderu &opakowanieFolderu() {
    static OpakowanieFolderu opakowanie;
    return opakowanie;
}

std::unique_ptr<PlikDoOdczytu> otworzDoOdczytu(const std::string &nazwa, bool tylkoZwykly) {
    struct stat opis {};
    if (nazwa == "-") {
        if (wywolania().fstat(STDIN_FILENO, &opis) != 0) {
            throw BladPliku("błąd odczytu"); // standard input closed
        }
        // Descriptor 0 is not this object's to close. It is returned before the checks below, so
        // `tylkoZwykly` does not refuse a pipe on standard input.
        return std::make_unique<PlikPosix>(STDIN_FILENO, false, opis);
    }
    // A FIFO to be refused is not waited on: opened without waiting for its writer.
    const int plik = powtarzaj([&] {
        return wywolania().open(nazwa.c_str(),
                                O_RDONLY | O_CLOEXEC | (tylkoZwykly ? O_NONBLOCK : 0), 0);
    });
    if (plik < 0) {
        zglos(errno);
    }
    if (powtarzaj([&] { return wywolania().fstat(plik, &opis); }) != 0) {
        const int blad = errno;
        zamknij(plik);
        zglos(blad);
    }
    // A folder can be opened for reading and would fail only at the first read, so it is refused
    // here.
    if (S_ISDIR(opis.st_mode)) {
        zamknij(plik);
        zglos(EISDIR);
    }
    if (tylkoZwykly && !S_ISREG(opis.st_mode)) {
        zamknij(plik);
        throw BladSystemu(Przyczyna::NieZwykly, 0);
    }
    if (tylkoZwykly) {
        // Read as any file is: a read that waits where it must.
        const int flagi = ::fcntl(plik, F_GETFL);
        if (flagi >= 0) {
            (void)::fcntl(plik, F_SETFL, flagi & ~O_NONBLOCK);
        }
    }
    return std::make_unique<PlikPosix>(plik, true, opis);
}

std::unique_ptr<Folder> otworzFolder(const std::string &sciezka, std::string &nazwa) {
    // A symbolic link stays: what is replaced is the file it points to, in its own folder.
    std::string cel = sciezka;
    struct stat opis {};
    std::array<char, PATH_MAX> rozwiazana{};
    // A path that is not a link is kept as it was typed, and so is a link that realpath cannot
    // follow, such as one to a missing file. For a link from "quiz.txt" to "/dane/pytania.txt" the
    // folder opened is "/dane" and `nazwa` becomes "pytania.txt".
    if (::lstat(sciezka.c_str(), &opis) == 0 && S_ISLNK(opis.st_mode) &&
        ::realpath(sciezka.c_str(), rozwiazana.data()) != nullptr) {
        cel = rozwiazana.data();
    }
    nazwa = nazwaWFolderze(cel);
    return otworzFolderPosix(cel);
}

// Unlike otworzFolder, does not follow a link in the last part of the path: `nazwa` is then the
// link's own name in its own folder.
std::unique_ptr<Folder> otworzFolderSciezki(const std::string &sciezka, std::string &nazwa) {
    nazwa = nazwaWFolderze(sciezka);
    return otworzFolderPosix(sciezka);
}

// Empty because POSIX streams pass bytes unchanged, with no text mode to turn off.
void strumienieBinarne() {}

} // namespace quizCheck
