// A fresh temporary working directory for each test that touches quiz.txt, and the files in it.
#ifndef KATALOG_ROBOCZY_H
#define KATALOG_ROBOCZY_H

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

class KatalogRoboczy : public ::testing::Test {
protected:
    void SetUp() override {
        poprzedni = std::filesystem::current_path();
        std::random_device los;
        katalog = std::filesystem::temp_directory_path() /
                  ("quiz-test-" + std::to_string(los()) + "-" + std::to_string(los()));
        std::filesystem::create_directories(katalog);
        std::filesystem::current_path(katalog);
    }

    void TearDown() override {
        std::filesystem::current_path(poprzedni);
        std::error_code blad;
        std::filesystem::remove_all(katalog, blad);
    }

    // Writes quiz.txt byte for byte, as a file saved an hour ago: a change made to it later has
    // a time of its own, however coarse the clock of the file system.
    static void zapiszPlik(const std::string &tresc) {
        zapisz("quiz.txt", tresc);
        const auto teraz = std::filesystem::last_write_time("quiz.txt");
        std::filesystem::last_write_time("quiz.txt", teraz - std::chrono::hours(1));
    }

    // Writes a file of the folder byte for byte, and reads one.
    static void zapisz(const std::string &plik, const std::string &tresc) {
        std::ofstream(plik, std::ios::binary | std::ios::trunc) << tresc;
    }

    static std::string przeczytaj(const std::string &plik) {
        std::ifstream wejscie(plik, std::ios::binary);
        std::ostringstream tresc;
        tresc << wejscie.rdbuf();
        return tresc.str();
    }

    // The names in the folder.
    static std::set<std::string> pliki() {
        std::set<std::string> wynik;
        for (const auto &wpis : std::filesystem::directory_iterator(".")) {
            wynik.insert(wpis.path().filename().string());
        }
        return wynik;
    }

    std::filesystem::path poprzedni;
    std::filesystem::path katalog;
};

#endif
