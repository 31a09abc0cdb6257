// Question files on Linux, macOS and the BSDs.
#include "pliki.h"

#include "komunikaty.h"
#include "wywolania_posix.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__) || defined(__APPLE__)
#include <sys/xattr.h>
#define QUIZ_XATTR 1
#endif

namespace quizCheck {

namespace {

// ----- the system's calls ---------------------------------------------------------------------

int otworzPlik(const char *sciezka, int flagi, mode_t tryb) {
    return ::open(sciezka, flagi, tryb);
}

int stanSciezki(const char *sciezka, struct stat *opis) {
    return ::stat(sciezka, opis);
}

int stanPliku(int plik, struct stat *opis) {
    return ::fstat(plik, opis);
}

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

// ----- what went wrong, in Polish --------------------------------------------------------------

enum class Dzialanie { Odczyt, Zapis };

std::string powod(int numer, Dzialanie dzialanie) {
    switch (numer) {
    case ENOENT:
        return "nie ma takiego pliku";
    case EACCES:
    case EPERM:
        return dzialanie == Dzialanie::Odczyt ? "brak uprawnień do odczytu"
                                              : "brak uprawnień do zapisu";
    case EISDIR:
        return "to folder, a nie plik";
    case ENOTDIR:
        return "część ścieżki nie jest folderem";
    case ELOOP:
        return "za dużo dowiązań symbolicznych w ścieżce";
    case ENAMETOOLONG:
        return "za długa nazwa pliku";
    case ENOSPC:
    case EDQUOT:
        return "brak miejsca na dysku";
    case EROFS:
        return "dysk jest tylko do odczytu";
    case EFBIG:
        return "plik byłby większy, niż pozwala ograniczenie rozmiaru plików";
    case EIO:
        return "błąd wejścia-wyjścia (czy dysk jest uszkodzony albo odłączony?)";
    case ENOMEM:
        return "zabrakło pamięci";
    case EMFILE:
    case ENFILE:
        return "otwarto za dużo plików";
    case EBUSY:
    case ETXTBSY:
        return "plik jest zajęty przez inny program";
    case EXDEV:
        return "plik leży na innym dysku";
    default:
        return "błąd systemu numer " + std::to_string(numer);
    }
}

[[noreturn]] void zglos(const std::string &co, int numer, Dzialanie dzialanie = Dzialanie::Zapis) {
    const std::string dlaczego = powod(numer, dzialanie);
    throw BladPliku(co.empty() ? dlaczego : co + ": " + dlaczego);
}

std::string folder(const std::string &sciezka) {
    const std::size_t ukosnik = sciezka.rfind('/');
    if (ukosnik == std::string::npos) {
        return ".";
    }
    return ukosnik == 0 ? "/" : sciezka.substr(0, ukosnik);
}

std::string nazwaWFolderze(const std::string &sciezka) {
    const std::size_t ukosnik = sciezka.rfind('/');
    return ukosnik == std::string::npos ? sciezka : sciezka.substr(ukosnik + 1);
}

// The prefix of the temporary files written beside file `sciezka`: hidden, and named after it,
// so that the next run on the same file finds those of a run that was killed.
std::string przedrostekTymczasowych(const std::string &sciezka) {
    return "." + nazwaWFolderze(sciezka) + ".quiz-check-";
}

long long nanosekundy(const struct timespec &czas) {
    return static_cast<long long>(czas.tv_sec) * 1000000000LL + czas.tv_nsec;
}

StanPliku zOpisu(const struct stat &opis) {
    StanPliku stan;
    stan.zwykly = S_ISREG(opis.st_mode);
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
    return stan;
}

void zamknij(int plik) {
    if (plik >= 0) {
        (void)wywolania().close(plik);
    }
}

// ----- reading
// ------------------------------------------------------------------------------------

class PlikPosix : public PlikDoOdczytu {
public:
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

    bool odPoczatku() override {
        if (!stanPliku.zwykly || ::lseek(plik, 0, SEEK_SET) != 0) {
            return false;
        }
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
        for (;;) {
            const ssize_t n = wywolania().read(plik, cel, ile);
            if (n >= 0) {
                return static_cast<std::size_t>(n);
            }
            if (errno != EINTR) {
                zglos("błąd odczytu", errno, Dzialanie::Odczyt);
            }
        }
    }

private:
    int plik;
    bool swoj;
    struct stat opisPliku;
    StanPliku stanPliku;
};

// ----- temporary files, removed whatever ends the run -------------------------------------------

// The names of the temporary files being written, for the handler of SIGINT, SIGTERM and
// SIGHUP: fixed arrays, since a signal handler may only call what is safe there.
constexpr std::size_t miejscNaTymczasowe = 2;
std::array<std::array<char, PATH_MAX>, miejscNaTymczasowe> tymczasowe{};
volatile std::sig_atomic_t zajete[miejscNaTymczasowe] = {};

extern "C" void poSygnale(int sygnal) {
    for (std::size_t i = 0; i < miejscNaTymczasowe; ++i) {
        if (zajete[i] != 0) {
            (void)::unlink(tymczasowe[i].data());
        }
    }
    (void)std::signal(sygnal, SIG_DFL);
    (void)std::raise(sygnal);
}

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
    sigset_t dawne{};
};

// A file written beside another one, removed unless it is put in its place.
class Tymczasowy {
public:
    // A new file in folder `gdzie`, named after `wzgledem`, kept locked while it is written.
    Tymczasowy(const std::string &gdzie, const std::string &wzgledem) {
        sciezka = gdzie + "/" + przedrostekTymczasowych(wzgledem) + "XXXXXX";
        if (sciezka.size() >= PATH_MAX) {
            zglos("", ENAMETOOLONG);
        }
        przygotujSygnaly();
        for (miejsce = 0; miejsce < miejscNaTymczasowe && zajete[miejsce] != 0; ++miejsce) {
        }
        int bladTworzenia = 0;
        {
            // A signal between the file's making and its name's noting would leave it behind.
            const BezSygnalow wstrzymane;
            plik = wywolania().mkstemp(sciezka.data());
            if (plik < 0) {
                bladTworzenia = errno;
            } else if (miejsce < miejscNaTymczasowe) {
                std::memcpy(tymczasowe[miejsce].data(), sciezka.c_str(), sciezka.size() + 1);
                zajete[miejsce] = 1;
            }
        }
        if (plik < 0) {
            zglos("", bladTworzenia);
        }
        // A run that finds it unlocked knows that its writer is gone (usunPozostalosci).
        (void)::flock(plik, LOCK_EX | LOCK_NB);
    }

    Tymczasowy(const Tymczasowy &) = delete;
    Tymczasowy &operator=(const Tymczasowy &) = delete;

    ~Tymczasowy() {
        zamknij(plik);
        if (!oddany) {
            (void)wywolania().unlink(sciezka.c_str());
        }
        if (miejsce < miejscNaTymczasowe) {
            zajete[miejsce] = 0;
        }
    }

    // Writes what `tresc` gives, to its end.
    void zapisz(std::streambuf &tresc) const {
        std::vector<char> fragment(std::size_t{64} * 1024);
        for (;;) {
            const std::streamsize n =
                tresc.sgetn(fragment.data(), static_cast<std::streamsize>(fragment.size()));
            if (n <= 0) {
                return;
            }
            const char *dane = fragment.data();
            auto zostalo = static_cast<std::size_t>(n);
            while (zostalo > 0) {
                const ssize_t zapisane = wywolania().write(plik, dane, zostalo);
                if (zapisane < 0 && errno == EINTR) {
                    continue;
                }
                if (zapisane <= 0) {
                    zglos("", zapisane == 0 ? ENOSPC : errno);
                }
                dane += zapisane;
                zostalo -= static_cast<std::size_t>(zapisane);
            }
        }
    }

    // The owner, group, mode bits (setuid and setgid too) and extended attributes (the ACL
    // among them) of the file open as `wzor`.
    void jakOryginal(int wzor, const struct stat &opis) const {
        if (wywolania().fchown(plik, opis.st_uid, opis.st_gid) != 0) {
            zglos("nie da się zachować właściciela pliku", errno);
        }
        if (wywolania().fchmod(plik, opis.st_mode & 07777) != 0) {
            zglos("nie da się zachować uprawnień pliku", errno);
        }
        kopiujAtrybuty(wzor);
    }

    void naDysk() const {
        if (wywolania().fsync(plik) != 0) {
            zglos("", errno);
        }
    }

    const std::string &nazwa() const {
        return sciezka;
    }

    // It now stands under another name: it is no longer removed.
    void oddaj() {
        oddany = true;
    }

private:
    void kopiujAtrybuty(int wzor) const {
        ssize_t dlugosc = wywolania().flistxattr(wzor, nullptr, 0);
        if (dlugosc < 0) {
            if (errno == ENOTSUP || errno == ENOSYS) {
                return; // the system has none
            }
            zglos("nie da się odczytać atrybutów pliku", errno);
        }
        std::vector<char> nazwy(static_cast<std::size_t>(dlugosc));
        dlugosc = wywolania().flistxattr(wzor, nazwy.data(), nazwy.size());
        if (dlugosc < 0) {
            zglos("nie da się odczytać atrybutów pliku", errno);
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(dlugosc);) {
            const char *atrybutPliku = nazwy.data() + i;
            i += std::strlen(atrybutPliku) + 1;
            const ssize_t rozmiar = wywolania().fgetxattr(wzor, atrybutPliku, nullptr, 0);
            std::vector<char> wartosc(rozmiar > 0 ? static_cast<std::size_t>(rozmiar) : 0);
            if (rozmiar < 0 || wywolania().fgetxattr(wzor, atrybutPliku, wartosc.data(),
                                                     wartosc.size()) != rozmiar) {
                zglos("nie da się odczytać atrybutów pliku", errno);
            }
            if (wywolania().fsetxattr(plik, atrybutPliku, wartosc.data(), wartosc.size()) != 0) {
                // The system's own labels are the system's to give, and may not be copied.
                const bool systemowy = std::strncmp(atrybutPliku, "security.", 9) == 0 ||
                                       std::strncmp(atrybutPliku, "trusted.", 8) == 0;
                if (!systemowy || (errno != EPERM && errno != ENOTSUP && errno != EACCES)) {
                    zglos("nie da się zachować atrybutów pliku", errno);
                }
            }
        }
    }

    std::string sciezka;
    int plik = -1;
    std::size_t miejsce = miejscNaTymczasowe;
    bool oddany = false;
};

void folderNaDysk(const std::string &sciezka) {
    const int katalog = wywolania().open(folder(sciezka).c_str(), O_RDONLY | O_DIRECTORY, 0);
    if (katalog >= 0) {
        (void)wywolania().fsync(katalog);
        zamknij(katalog);
    }
}

// ----- the backup ---------------------------------------------------------------------------

// The name of backup `numer` of file `nazwa`: NAME.bak, NAME.1.bak, NAME.2.bak, …
std::string nazwaKopii(const std::string &nazwa, int numer) {
    return numer == 0 ? nazwa + ".bak" : nazwa + "." + std::to_string(numer) + ".bak";
}

// Gives file `z` the first free backup name of `nazwa`, never taking one that exists; false
// when the system cannot make a second name for a file (then the name is still free).
bool dowiazJakoKopie(const std::string &z, const std::string &nazwa, std::string &kopia) {
    for (int numer = 0;; ++numer) {
        kopia = nazwaKopii(nazwa, numer);
        if (wywolania().link(z.c_str(), kopia.c_str()) == 0) {
            return true;
        }
        if (errno == EEXIST) {
            continue;
        }
        if (errno == EPERM || errno == EXDEV || errno == EMLINK || errno == ENOTSUP ||
            errno == ENOSYS || errno == EOPNOTSUPP) {
            return false;
        }
        zglos("nie da się zapisać kopii zapasowej " + kopia, errno);
    }
}

// Keeps the text of `oryginal` as a backup of `nazwa`; returns the backup's name. The file
// itself gets a second name where the system allows it; elsewhere its bytes are copied.
std::string zrobKopie(const std::string &nazwa, const std::string &cel, PlikPosix &oryginal) {
    std::string kopia;
    if (dowiazJakoKopie(cel, nazwa, kopia)) {
        folderNaDysk(kopia);
        return kopia;
    }
    Tymczasowy tymczasowa(folder(nazwa), nazwa);
    if (!oryginal.odPoczatku()) {
        zglos("nie da się zapisać kopii zapasowej", EIO);
    }
    tymczasowa.zapisz(oryginal);
    tymczasowa.jakOryginal(oryginal.deskryptor(), oryginal.opis());
    tymczasowa.naDysk();
    if (!dowiazJakoKopie(tymczasowa.nazwa(), nazwa, kopia)) {
        // A name taken for it alone, then the copy put under it.
        for (int numer = 0;; ++numer) {
            kopia = nazwaKopii(nazwa, numer);
            const int rezerwacja =
                wywolania().open(kopia.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (rezerwacja >= 0) {
                zamknij(rezerwacja);
                break;
            }
            if (errno != EEXIST) {
                zglos("nie da się zapisać kopii zapasowej " + kopia, errno);
            }
        }
        if (wywolania().rename(tymczasowa.nazwa().c_str(), kopia.c_str()) != 0) {
            const int blad = errno;
            (void)wywolania().unlink(kopia.c_str());
            zglos("nie da się zapisać kopii zapasowej " + kopia, blad);
        }
        tymczasowa.oddaj();
    }
    folderNaDysk(kopia);
    return kopia;
}

void sprawdzNiezmieniony(const std::string &cel, const StanPliku &przeczytany, bool zeZmiana) {
    struct stat opis {};
    if (wywolania().stat(cel.c_str(), &opis) != 0) {
        zglos("plik zniknął w czasie poprawiania", errno);
    }
    StanPliku teraz = zOpisu(opis);
    if (!zeZmiana) {
        teraz.zmiana = przeczytany.zmiana; // a name given to the backup changes it
    }
    if (!teraz.tenSam(przeczytany)) {
        throw BladPliku("plik zmienił się w czasie poprawiania (czy zapisano go w innym "
                        "programie?); uruchom quiz-check --popraw jeszcze raz");
    }
}

} // namespace

Wywolania wywolaniaSystemu() {
    return {otworzPlik,  ::read,         ::write,  ::fsync,     ::close,  stanPliku,
            stanSciezki, ::mkstemp,      ::rename, ::link,      ::unlink, ::fchown,
            ::fchmod,    listaAtrybutow, atrybut,  ustawAtrybut};
}

Wywolania &wywolania() {
    static Wywolania tabela = wywolaniaSystemu();
    return tabela;
}

std::unique_ptr<PlikDoOdczytu> PlikDoOdczytu::otworz(const std::string &nazwa, bool tylkoZwykly) {
    struct stat opis {};
    if (nazwa == "-") {
        if (wywolania().fstat(STDIN_FILENO, &opis) != 0) {
            throw BladPliku("błąd odczytu"); // standard input closed
        }
        return std::make_unique<PlikPosix>(STDIN_FILENO, false, opis);
    }
    // A FIFO to be refused is not waited on: opened without waiting for its writer.
    const int plik =
        wywolania().open(nazwa.c_str(), O_RDONLY | O_CLOEXEC | (tylkoZwykly ? O_NONBLOCK : 0), 0);
    if (plik < 0) {
        zglos("", errno, Dzialanie::Odczyt);
    }
    if (wywolania().fstat(plik, &opis) != 0) {
        const int blad = errno;
        zamknij(plik);
        zglos("", blad, Dzialanie::Odczyt);
    }
    if (S_ISDIR(opis.st_mode)) {
        zamknij(plik);
        zglos("", EISDIR, Dzialanie::Odczyt);
    }
    if (tylkoZwykly && !S_ISREG(opis.st_mode)) {
        zamknij(plik);
        throw BladPliku("to nie jest zwykły plik, więc nie da się go poprawić");
    }
    return std::make_unique<PlikPosix>(plik, true, opis);
}

std::string zastapPlik(const std::string &nazwa, PlikDoOdczytu &oryginal, std::streambuf &nowa) {
    auto &plik = dynamic_cast<PlikPosix &>(oryginal);
    const StanPliku &stan = plik.stan();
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
    // A symbolic link stays: what is replaced is the file it points to.
    std::string cel = nazwa;
    std::array<char, PATH_MAX> rozwiazana{};
    if (::realpath(nazwa.c_str(), rozwiazana.data()) != nullptr) {
        cel = rozwiazana.data();
    }
    if (::access(cel.c_str(), W_OK) != 0) {
        zglos("", errno);
    }

    Tymczasowy nowy(folder(cel), cel);
    nowy.zapisz(nowa);
    nowy.jakOryginal(plik.deskryptor(), plik.opis());
    nowy.naDysk();

    sprawdzNiezmieniony(cel, stan, true);
    std::string kopia = zrobKopie(nazwa, cel, plik);
    try {
        sprawdzNiezmieniony(cel, stan, false);
        if (wywolania().rename(nowy.nazwa().c_str(), cel.c_str()) != 0) {
            zglos("", errno);
        }
    } catch (...) {
        (void)wywolania().unlink(kopia.c_str()); // the file stays as it was: no backup of it
        throw;
    }
    nowy.oddaj();
    folderNaDysk(cel);
    return kopia;
}

void usunPozostalosci(const std::string &nazwa) {
    std::array<char, PATH_MAX> rozwiazana{};
    std::vector<std::string> sciezki = {nazwa};
    if (::realpath(nazwa.c_str(), rozwiazana.data()) != nullptr) {
        sciezki.emplace_back(rozwiazana.data());
    }
    for (const std::string &sciezka : sciezki) {
        const std::string gdzie = folder(sciezka);
        const std::string przedrostek = przedrostekTymczasowych(sciezka);
        DIR *katalog = ::opendir(gdzie.c_str());
        if (katalog == nullptr) {
            continue;
        }
        while (const struct dirent *wpis = ::readdir(katalog)) {
            const std::string plik = wpis->d_name;
            if (plik.compare(0, przedrostek.size(), przedrostek) != 0 ||
                plik.size() != przedrostek.size() + 6) {
                continue;
            }
            std::string pelna = gdzie + "/";
            pelna += plik;
            const int deskryptor =
                ::open(pelna.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (deskryptor < 0) {
                continue;
            }
            struct stat opis {};
            // Only a file of this user's own, and only when no run still writes it.
            const bool swoj = ::fstat(deskryptor, &opis) == 0 && S_ISREG(opis.st_mode) &&
                              (opis.st_uid == ::geteuid() || ::geteuid() == 0);
            if (swoj && ::flock(deskryptor, LOCK_EX | LOCK_NB) == 0) {
                (void)::unlink(pelna.c_str());
            }
            ::close(deskryptor);
        }
        ::closedir(katalog);
    }
}

void strumienieBinarne() {}

} // namespace quizCheck
