// Takes the single-instance lock of the name given on the command line, looking for the
// user's runtime folder under the folder given first, and reports what it got in its exit
// code: 10 alone, 11 another holds it, 12 no lock could be made.
// With "hold" as third argument a holder writes one line to stdout once it has the lock
// and keeps it until its stdin closes, so a test can start a rival while it runs.
#include "singleinstance.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

using lumbrisa::Instancia;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s user-folders name [hold]\n", argv[0]);
        return 2;
    }
    const Instancia r = lumbrisa::ReservaInstancia(argv[2], argv[1]);
    const int code = r == Instancia::Unica ? 10 : r == Instancia::JaRodando ? 11 : 12;
    if (argc > 3 && std::strcmp(argv[3], "hold") == 0 && r == Instancia::Unica) {
        const char ready[] = "held\n";
        if (::write(STDOUT_FILENO, ready, sizeof ready - 1) < 0) return 3;
        char c;
        while (::read(STDIN_FILENO, &c, 1) > 0) {
        }
    }
    return code;
}
