// quillot-export: the command-line face of the export library.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "export/cli/CommandLine.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const quillot::cli::Streams streams{std::cout, std::cerr, isatty(STDERR_FILENO) == 1};
    return quillot::cli::Run(args, streams);
}
