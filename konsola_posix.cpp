// Terminals on Linux, macOS and the BSDs show UTF-8 and colours as they are, and a terminal
// window is never opened just for the program.
#include "konsola.h"

#include <unistd.h>

namespace konsola {

void przygotujSystem() {}

bool oknoTylkoDlaProgramu() {
    return false;
}

void czekajNaEnter() {}

bool naTerminalu() {
    return ::isatty(STDOUT_FILENO) == 1;
}

bool zTerminala() {
    return ::isatty(STDIN_FILENO) == 1;
}

} // namespace konsola
