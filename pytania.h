// The question record: one question of the quiz, filled from its block of quiz.txt,
// shown to the user, and scored against the user's answer.
#ifndef PYTANIA_H
#define PYTANIA_H

#include <cstdint>
#include <string>

class SzablonPytania {
public:
    std::string trescPytania, odpowiedzA, odpowiedzB, odpowiedzC, odpowiedzD;
    std::string odpowiedzPoprawna, odpowiedzUzytkownika;
    std::int32_t numerPytania, zdobytyPunkt;

    // Fills the question text, the four answer lines and the correct answer from block
    // numerPytania (counted from 1) of quiz.txt in the working directory. The whole file is
    // read and closed again. If the file cannot be opened or read, writes a red message to
    // standard output and ends the process with status 1.
    void wczytajPytaniazPliku();

    // Shows the question screen and reads one whitespace-delimited answer token from
    // standard input into odpowiedzUzytkownika, upper-cased (a-z only). At end of input
    // nothing is read and odpowiedzUzytkownika keeps its value.
    void wyswietlPytanie();

    // Sets zdobytyPunkt to 1 when the user's answer matches the correct answer, else to 0.
    void sprawdzOdpowiedz();
};

#endif
