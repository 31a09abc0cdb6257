// What a line looks like: the shape that tells the shift search the place it was written for.
#include "ksztalty.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a line looks like, which tells the shift search the place it was written for.
TEST(Ksztalty, CoMowiWygladLinii) {
    using quizCheck::RodzajLinii;
    const struct {
        std::string linia;
        RodzajLinii rodzaj;
        char litera;
        bool samaLitera;
        bool podobna;
        bool zMalej;
    } przypadki[] = {
        {"A) Kraków", RodzajLinii::Etykieta, 'A', false, false, false},
        {"d. 4", RodzajLinii::Etykieta, 'D', false, false, false},
        {"(C) x", RodzajLinii::Etykieta, 'C', false, false, false},
        {"[b] y", RodzajLinii::Etykieta, 'B', false, false, false},
        {"A - Kraków", RodzajLinii::Etykieta, 'A', false, false, false},
        {"B \xE2\x80\x93 Kraków", RodzajLinii::Etykieta, 'B', false, false, false}, // en dash
        {"C \xE2\x80\x94 Kraków", RodzajLinii::Etykieta, 'C', false, false, false}, // em dash
        // Only A to D label an answer.
        {"E) coś jeszcze", RodzajLinii::Tekst, 0, false, false, false},
        {"F. nic", RodzajLinii::Tekst, 0, false, false, false},
        {"B", RodzajLinii::Litera, 'B', true, false, false},
        {"c", RodzajLinii::Litera, 'C', true, false, false},
        {"C\t", RodzajLinii::Litera, 'C', true, false, false},
        {" \tD \t", RodzajLinii::Litera, 'D', true, false, false},
        {"B)", RodzajLinii::Litera, 'B', false, false, false},
        {"(b).", RodzajLinii::Litera, 'B', false, false, false},
        // Markdown and a chat's check marks around a letter.
        {"**B**", RodzajLinii::Litera, 'B', false, false, false},
        {"`c`", RodzajLinii::Litera, 'C', false, false, false},
        {"__D__", RodzajLinii::Litera, 'D', false, false, false},
        {"\xE2\x9C\x85 B", RodzajLinii::Litera, 'B', false, false, false},             // ✅
        {"\xE2\x9C\x93 a", RodzajLinii::Litera, 'A', false, false, false},             // ✓
        {"\xE2\x9C\x94\xEF\xB8\x8F C", RodzajLinii::Litera, 'C', false, false, false}, // ✔️
        {"\xC2\xA0"
         "A",
         RodzajLinii::Litera, 'A', true, false, false},
        {"E", RodzajLinii::Litera, 'E', true, false, false},
        // Letters of other alphabets that look like Latin ones.
        {"\xD0\x92", RodzajLinii::Litera, 'B', false, true, false},     // Cyrillic Ve
        {"\xD0\xA1", RodzajLinii::Litera, 'C', false, true, false},     // Cyrillic Es
        {"\xEF\xBC\xA4", RodzajLinii::Litera, 'D', false, true, false}, // full width D
        {"Pytanie 3:", RodzajLinii::Naglowek, 0, false, false, false},
        {"Zadanie nr 2", RodzajLinii::Naglowek, 0, false, false, false},
        {"1.", RodzajLinii::Naglowek, 0, false, false, false},
        {"2)", RodzajLinii::Naglowek, 0, false, false, false},
        // A test platform's or a worksheet's header: how many questions, and the points.
        {"Pytanie 1 (1 pkt)", RodzajLinii::Naglowek, 0, false, false, false},
        {"Zadanie 3. (2 pkt.)", RodzajLinii::Naglowek, 0, false, false, false},
        {"Pytanie 4 z 10", RodzajLinii::Naglowek, 0, false, false, false},
        {"Pytanie 2/10 [1 punkt]", RodzajLinii::Naglowek, 0, false, false, false},
        {"Pytanie 5 \xE2\x80\x93 3 punkty", RodzajLinii::Naglowek, 0, false, false, false},
        {"Pytanie 1 z 3 dotyczy Wisły", RodzajLinii::Tekst, 0, false, false, false},
        {"Pytanie 2 (1 pkt) o Wiśle", RodzajLinii::Tekst, 0, false, false, false},
        {"1. (2 pkt)", RodzajLinii::Tekst, 0, false, false, false},
        // A bare number is an answer or a question, not a header.
        {"12", RodzajLinii::Tekst, 0, false, false, false},
        {"# uwaga", RodzajLinii::Komentarz, 0, false, false, false},
        {"// uwaga", RodzajLinii::Komentarz, 0, false, false, false},
        {"---", RodzajLinii::Ozdobna, 0, false, false, false},
        {"* * *", RodzajLinii::Ozdobna, 0, false, false, false},
        {"", RodzajLinii::Pusta, 0, false, false, false},
        {" \t\xE2\x80\x8B", RodzajLinii::Pusta, 0, false, false, false},
        // A line carried over from the one before begins in small letters, Polish ones too.
        {"najdłuższa w Polsce?", RodzajLinii::Tekst, 0, false, false, true},
        {"łódka", RodzajLinii::Tekst, 0, false, false, true},
        {"żółw", RodzajLinii::Tekst, 0, false, false, true},
        {"Łódź", RodzajLinii::Tekst, 0, false, false, false},
        {"Która rzeka", RodzajLinii::Tekst, 0, false, false, false},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.linia);
        const quizCheck::Ksztalt k = quizCheck::ksztaltLinii(p.linia);
        EXPECT_EQ(k.rodzaj, p.rodzaj);
        if (p.rodzaj == RodzajLinii::Etykieta || p.rodzaj == RodzajLinii::Litera) {
            EXPECT_EQ(k.litera, p.litera);
        }
        EXPECT_EQ(k.samaLitera, p.samaLitera);
        EXPECT_EQ(k.podobna, p.podobna);
        EXPECT_EQ(k.zMalej, p.zMalej);
    }
}

// A line broken off after a word no sentence ends in, as a mail program wraps a long one.
TEST(Ksztalty, UrwanaPoSlowieBezKonca) {
    const struct {
        const char *linia;
        bool urwana;
    } przypadki[] = {
        {"Która z tych rzek płynie przez", true},
        {"Ile nóg ma pająk i", true},
        {"Co robi pies, gdy jest", true},
        {"Która rzeka płynie przez Kraków", false},
        {"Która rzeka płynie przez?", false}, // it ends as a question does
        {"przez", false},                     // one word tells nothing
        {"Wyprzedaż", false},                 // a word that only ends like one
    };
    for (const auto &p : przypadki) {
        EXPECT_EQ(quizCheck::ksztaltLinii(p.linia).urwana, p.urwana) << p.linia;
    }
}

} // namespace
