// Writes the two-area test cartridge to a file, for the tests that run the
// command-line exporter as a program.
//   write-export-fixture-rom OUT.gbc ages|seasons

#include <cstdio>
#include <cstring>
#include <exception>

#include "tests/support/SyntheticImages.h"
#include "tests/support/TwoAreaCartridge.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "ages") != 0 && std::strcmp(argv[2], "seasons") != 0)) {
        std::fprintf(stderr, "usage: write-export-fixture-rom OUT.gbc ages|seasons\n");
        return 2;
    }
    const quillot::GameId game = std::strcmp(argv[2], "ages") == 0 ? quillot::Ages : quillot::Seasons;
    try {
        quillot::test::WriteFile(argv[1],
                                 quillot::test::BuildTwoAreaCartridge(quillot::test::TwoAreaDescription(game)));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "write-export-fixture-rom: %s\n", error.what());
        return 1;
    }
    return 0;
}
