// Saves a language pair into a settings file the way the main window does when it goes, so
// a test can kill it at any step of the write. Exit code 0 saved, 1 "Unable to write to ...",
// 2 bad arguments, 3 the rights of root could not be given up.
// With "nobody" as last argument a writer started as root first drops to the unprivileged
// account, which a folder's permissions bind.
#include "exceptions.h"
#include "inifile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s file origem destino [nobody]\n", argv[0]);
        return 2;
    }
    if (argc == 5) {
        const uid_t ninguem = 65534;
        if (std::strcmp(argv[4], "nobody") != 0) return 2;
        if (::geteuid() == 0 && (::setresgid(ninguem, ninguem, ninguem) != 0 || ::setresuid(ninguem, ninguem, ninguem) != 0))
            return 3;
    }
    try {
        lumbrisa::TIniFile ini(argv[1]);
        ini.WriteIntegers("principal", {{"origem", std::atoi(argv[2])}, {"destino", std::atoi(argv[3])}});
    } catch (const lumbrisa::EIniFileException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
