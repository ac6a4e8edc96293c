// quillot-export: the command-line face of the export library.

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// after windows.h, whose types it uses
#include <shellapi.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "export/cli/CommandLine.h"

namespace {

#ifdef _WIN32
// The arguments in UTF-8, as the exporter takes every path: argv holds them
// in the ANSI code page, which cannot spell every file name.
std::vector<std::string> Arguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(size > 1 ? static_cast<size_t>(size - 1) : 0, '\0');
        if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), size, nullptr, nullptr);
        args.push_back(text);
    }
    LocalFree(wide);
    return args;
}
#else
std::vector<std::string> Arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }
#endif

}  // namespace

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
    const quillot::cli::Streams streams{std::cout, std::cerr, errorsOnTerminal};
    return quillot::cli::Run(Arguments(argc, argv), streams);
}
