// quillot-export: the command-line face of the export library.

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "export/cli/CommandLine.h"

int main(int argc, char** argv) {
#ifdef _WIN32
    // Standard output carries data (a PNG for "-", JSON, path lists): byte
    // for byte, with no line ends translated. Messages on standard error
    // keep the system's text mode.
    _setmode(_fileno(stdout), _O_BINARY);
    const bool errorsOnTerminal = _isatty(_fileno(stderr)) != 0;
#else
    const bool errorsOnTerminal = isatty(STDERR_FILENO) == 1;
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    const quillot::cli::Streams streams{std::cout, std::cerr, errorsOnTerminal};
    return quillot::cli::Run(args, streams);
}
