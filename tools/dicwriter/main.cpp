// lumbrisa-dicwriter SOURCE BASEPATH: turns a dictionary source text into the three files
// BASEPATH.dic, BASEPATH.idw and BASEPATH.idk.
#include "dicwriter.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE BASEPATH\n", argc > 0 ? argv[0] : "lumbrisa-dicwriter");
        return 2;
    }
    try {
        lumbrisa::EscreveDicionario(argv[2], lumbrisa::LeFonte(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
