// Writing files on Linux, macOS and the BSDs.
#include "zapis.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sprawdzanie {

namespace {

std::string powod(int numer) {
    switch (numer) {
    case EACCES:
    case EPERM:
        return "brak uprawnień do zapisu";
    case ENOSPC:
    case EDQUOT:
        return "brak miejsca na dysku";
    case EROFS:
        return "system plików jest tylko do odczytu";
    default:
        return std::strerror(numer);
    }
}

std::string folder(const std::string &sciezka) {
    const std::size_t ukosnik = sciezka.rfind('/');
    if (ukosnik == std::string::npos) {
        return ".";
    }
    return ukosnik == 0 ? "/" : sciezka.substr(0, ukosnik);
}

// Writes `tresc` to a new file beside `cel`, with permission bits `tryb`, flushed to the disk;
// returns its name, or empty with the error in `blad`.
std::string zapiszObok(const std::string &cel, const std::string &tresc, mode_t tryb, int &blad) {
    std::string wzor = folder(cel) + "/.quiz-check-XXXXXX";
    const int plik = ::mkstemp(wzor.data());
    if (plik < 0) {
        blad = errno;
        return {};
    }
    blad = ::fchmod(plik, tryb) == 0 ? 0 : errno;
    const char *dane = tresc.data();
    std::size_t zostalo = tresc.size();
    while (blad == 0 && zostalo > 0) {
        const ssize_t zapisane = ::write(plik, dane, zostalo);
        if (zapisane < 0) {
            blad = errno == EINTR ? 0 : errno;
        } else if (zapisane == 0) {
            blad = ENOSPC;
        } else {
            dane += zapisane;
            zostalo -= static_cast<std::size_t>(zapisane);
        }
    }
    if (blad == 0 && ::fsync(plik) != 0) {
        blad = errno;
    }
    if (::close(plik) != 0 && blad == 0) {
        blad = errno;
    }
    if (blad != 0) {
        ::unlink(wzor.c_str());
        return {};
    }
    return wzor;
}

void zapiszFolder(const std::string &sciezka) {
    const int katalog = ::open(folder(sciezka).c_str(), O_RDONLY | O_DIRECTORY);
    if (katalog >= 0) {
        (void)::fsync(katalog);
        ::close(katalog);
    }
}

} // namespace

std::string zastapPlik(const std::string &nazwa, const std::string &nowa,
                       const std::string &stara) {
    // A symbolic link stays: what is replaced is the file it points to.
    std::string cel = nazwa;
    char rozwiazana[PATH_MAX];
    if (::realpath(nazwa.c_str(), rozwiazana) != nullptr) {
        cel = rozwiazana;
    }
    struct stat opis {};
    if (::stat(cel.c_str(), &opis) != 0) {
        return powod(errno);
    }
    const mode_t tryb = opis.st_mode & 07777;

    int blad = 0;
    const std::string nowy = zapiszObok(cel, nowa, tryb, blad);
    if (nowy.empty()) {
        return powod(blad);
    }
    const std::string kopia = nazwa + ".bak";
    const std::string kopiaObok = zapiszObok(kopia, stara, tryb, blad);
    if (!kopiaObok.empty() && ::rename(kopiaObok.c_str(), kopia.c_str()) != 0) {
        blad = errno;
        ::unlink(kopiaObok.c_str());
    }
    if (blad != 0) {
        ::unlink(nowy.c_str());
        return powod(blad);
    }
    // The owner too, where the user may give it (root may); otherwise the file is now the
    // user's own, as any file the user writes.
    if (::chown(nowy.c_str(), opis.st_uid, opis.st_gid) != 0) {
        errno = 0;
    }
    if (::rename(nowy.c_str(), cel.c_str()) != 0) {
        blad = errno;
        ::unlink(nowy.c_str());
        return powod(blad);
    }
    zapiszFolder(cel);
    return {};
}

void strumienieBinarne() {}

} // namespace sprawdzanie
