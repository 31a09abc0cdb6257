// Loading a question from files of about 1 KB, 1 MB and 100 MB, beside a plain read() of the
// same file: the floor that the loader is measured against. Both report bytes per second;
// the ratios are printed at the end.
#include "pytania.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The name in each pair serves as folder name, as suffix of the benchmark's name and as lookup key
// in Finalize, so these uses must keep agreeing. The sizes are powers of two: "1MB" is 1048576
// bytes.
const std::vector<std::pair<const char *, std::size_t>> rozmiary = {
    {"1KB", std::size_t{1} << 10},
    {"1MB", std::size_t{1} << 20},
    {"100MB", std::size_t{100} << 20}};

// Empty until main sets it, which has to happen before the first call of katalogDla.
std::filesystem::path katalogBazowy;

std::filesystem::path katalogDla(const char *nazwa) {
    return katalogBazowy / nazwa;
}

// Question blocks of Polish text until the file has at least `bajty` bytes.
void utworzPlik(const std::filesystem::path &katalog, std::size_t bajty) {
    std::filesystem::create_directories(katalog);
    std::ofstream plik(katalog / "quiz.txt", std::ios::binary);
    std::size_t zapisane = 0;
    // Only whole blocks are written, so the file passes `bajty` by less than one block. The count
    // is in bytes, not letters.
    for (int n = 1; zapisane < bajty; ++n) {
        const std::string blok = "Które z tych miast leży nad Wisłą? (" + std::to_string(n) +
                                 ")\nA) Kraków\nB) Wrocław\nC) Poznań\nD) Łódź\nA\n\n";
        plik << blok;
        zapisane += blok.size();
    }
}

void WczytanieBloku(benchmark::State &stan, const char *nazwa) {
    // The loader is given no path, so the process itself moves to the folder whose quiz.txt is to
    // be measured.
    std::filesystem::current_path(katalogDla(nazwa));
    SzablonPytania pytanie;
    int numer = 0;
    for (auto _ : stan) {
        // Cycles through questions 1 to 5: numer 0 gives 1, numer 4 gives 5, numer 5 gives 1
        // again.
        pytanie.numerPytania = numer % 5 + 1;
        pytanie.wczytajPytaniazPliku();
        benchmark::DoNotOptimize(pytanie.trescPytania.data());
        ++numer;
    }
    // Each iteration is credited with the size of the whole file, whichever question was loaded.
    stan.SetBytesProcessed(static_cast<std::int64_t>(stan.iterations()) *
                           static_cast<std::int64_t>(std::filesystem::file_size("quiz.txt")));
}

void CzytaniePliku(benchmark::State &stan, const char *nazwa) {
    std::filesystem::current_path(katalogDla(nazwa));
    // Set up outside the timed loop, so zeroing it is not measured. The 100MB file takes about 800
    // reads of this size.
    std::array<char, 128 * 1024> bufor{};
    std::int64_t razem = 0;
    for (auto _ : stan) {
        const int fd = ::open("quiz.txt", O_RDONLY);
        ssize_t ile = 0;
        while ((ile = ::read(fd, bufor.data(), bufor.size())) > 0) {
            razem += ile;
        }
        ::close(fd);
        benchmark::DoNotOptimize(bufor.data());
    }
    stan.SetBytesProcessed(razem);
}

// Prints what the console reporter prints, then the loader's speed as a share of the floor.
class ZeStosunkiem : public benchmark::ConsoleReporter {
public:
    explicit ZeStosunkiem(OutputOptions opcje) : ConsoleReporter(opcje) {}

    // Shows the runs as usual, then keeps their speeds for Finalize. A later run of the same name
    // overwrites the earlier one; with repetitions the aggregates are reported after the single
    // runs, so the median is what stays.
    void ReportRuns(const std::vector<Run> &przebiegi) override {
        ConsoleReporter::ReportRuns(przebiegi);
        for (const Run &przebieg : przebiegi) {
            const auto licznik = przebieg.counters.find("bytes_per_second");
            if (licznik == przebieg.counters.end()) {
                continue;
            }
            // With repetitions, the median stands for the benchmark.
            const bool mediana =
                przebieg.run_type == Run::RT_Aggregate && przebieg.aggregate_name == "median";
            if (przebieg.run_type == Run::RT_Iteration || mediana) {
                // function_name is the name given at registration, without suffixes such as the
                // repetition count, so Finalize can find it again.
                szybkosci[przebieg.run_name.function_name] = licznik->second.value;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nloader speed / plain read() speed:\n");
        for (const auto &rozmiar : rozmiary) {
            const char *const nazwa = rozmiar.first;
            const auto wczytanie = szybkosci.find(std::string("WczytanieBloku/") + nazwa);
            const auto czytanie = szybkosci.find(std::string("CzytaniePliku/") + nazwa);
            // A benchmark left out by a filter has no entry, and its size is then skipped.
            // Otherwise 2e9 against 4e9 bytes per second prints 0.50 (2000 MB/s against 4000
            // MB/s), with MB here meaning a million bytes.
            if (wczytanie != szybkosci.end() && czytanie != szybkosci.end()) {
                std::printf("  %-6s %.2f  (%.0f MB/s against %.0f MB/s)\n", nazwa,
                            wczytanie->second / czytanie->second, wczytanie->second / 1e6,
                            czytanie->second / 1e6);
            }
        }
    }

private:
    std::map<std::string, double> szybkosci;
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    // Remembered because the benchmarks change the working folder and leave it changed.
    const auto poczatek = std::filesystem::current_path();
    katalogBazowy =
        std::filesystem::temp_directory_path() / ("quiz-bench-" + std::to_string(::getpid()));
    for (const auto &[nazwa, bajty] : rozmiary) {
        utworzPlik(katalogDla(nazwa), bajty);
        benchmark::RegisterBenchmark((std::string("WczytanieBloku/") + nazwa).c_str(),
                                     WczytanieBloku, nazwa);
        benchmark::RegisterBenchmark((std::string("CzytaniePliku/") + nazwa).c_str(), CzytaniePliku,
                                     nazwa);
    }
    // Colours only on a terminal.
    ZeStosunkiem raport(::isatty(STDOUT_FILENO) != 0 ? benchmark::ConsoleReporter::OO_Defaults
                                                     : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&raport);
    benchmark::Shutdown();
    // Leaves the temporary folder before it is deleted: some systems refuse to remove a process's
    // current folder.
    std::filesystem::current_path(poczatek);
    std::filesystem::remove_all(katalogBazowy);
    return 0;
}
