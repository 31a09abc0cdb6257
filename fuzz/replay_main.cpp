// Runs a fuzz target once over each file named on the command line (or each file of each
// folder named, and of the folders in it), without libFuzzer: the seed corpus and every saved crash
// are replayed by the ordinary test run.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar);

// The files of a folder, and of the folders in it; of the folders of end-to-end cases only
// their question files, not what is expected of them.
void zbierz(const std::filesystem::path &folder, std::vector<std::filesystem::path> &pliki) {
    for (const auto &wpis : std::filesystem::directory_iterator(folder)) {
        const std::string nazwa = wpis.path().filename().string();
        if (wpis.is_directory()) {
            zbierz(wpis.path(), pliki);
        } else if (nazwa != "args" && nazwa != "expected" && nazwa != "stderr" &&
                   nazwa != "status") {
            pliki.push_back(wpis.path());
        }
    }
}

int main(int argc, char **argv) {
    std::vector<std::filesystem::path> pliki;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path sciezka(argv[i]);
        if (std::filesystem::is_directory(sciezka)) {
            zbierz(sciezka, pliki);
        } else {
            pliki.push_back(sciezka);
        }
    }
    for (const auto &plik : pliki) {
        std::ifstream wejscie(plik, std::ios::binary);
        std::ostringstream tresc;
        tresc << wejscie.rdbuf();
        const std::string dane = tresc.str();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(dane.data()), dane.size());
    }
    std::cout << "replayed " << pliki.size() << " inputs\n";
    return pliki.empty() ? 1 : 0;
}
