// Writes the program data files into the folder given as the argument.
#include <cstdio>

#include "DataFiles.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    if (!corvane::WriteProgramDataFiles(argv[1])) {
        std::fprintf(stderr, "cannot write the data files into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
