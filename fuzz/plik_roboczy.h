// For the fuzz targets that load quiz.txt: a working folder of the process's own, removed at
// exit, and the file written into it.
#ifndef PLIK_ROBOCZY_H
#define PLIK_ROBOCZY_H

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace plikRoboczy {

inline std::filesystem::path &katalog() {
    static std::filesystem::path sciezka;
    return sciezka;
}

inline void usunKatalog() {
    std::error_code blad;
    std::filesystem::current_path(katalog().parent_path(), blad);
    std::filesystem::remove_all(katalog(), blad);
}

// Writes quiz.txt, byte for byte, into the working folder (made on the first call).
inline void zapisz(const std::string &tresc) {
    if (katalog().empty()) {
        katalog() =
            std::filesystem::temp_directory_path() / ("quiz-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(katalog());
        std::filesystem::current_path(katalog());
        (void)std::atexit(usunKatalog);
    }
    std::FILE *plik = std::fopen("quiz.txt", "wb");
    if (plik == nullptr) {
        std::abort();
    }
    (void)std::fwrite(tresc.data(), 1, tresc.size(), plik);
    (void)std::fclose(plik);
}

} // namespace plikRoboczy

#endif
