// A fresh temporary working directory for each test that touches quiz.txt.
#ifndef KATALOG_ROBOCZY_H
#define KATALOG_ROBOCZY_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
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

    // Writes quiz.txt byte for byte.
    static void zapiszPlik(const std::string &tresc) {
        std::ofstream plik("quiz.txt", std::ios::binary | std::ios::trunc);
        plik << tresc;
    }

    std::filesystem::path poprzedni;
    std::filesystem::path katalog;
};

#endif
