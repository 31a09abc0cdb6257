#include "konsola.h"

#include <iostream>

namespace konsola {

namespace {
const char *nazwa = "";
} // namespace

void przygotuj(const char *nazwaProgramu) {
    nazwa = nazwaProgramu;
    przygotujSystem();
}

int statusKonca(int status, int statusBledu) {
    if (std::cout.flush()) {
        return status;
    }
    std::cerr << nazwa << ": nie udało się zapisać na standardowe wyjście" << std::endl;
    return statusBledu;
}

bool samNaKonsoli(unsigned long procesyNaKonsoli, bool wejscieZKonsoli, bool wyjscieNaKonsole) {
    return procesyNaKonsoli == 1 && wejscieZKonsoli && wyjscieNaKonsole;
}

} // namespace konsola
