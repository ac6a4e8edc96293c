#pragma once
// The command-line exporter's driver, kept apart from main() so that the
// tests can run it in-process with their own streams.

#include <iosfwd>
#include <string>
#include <vector>

namespace quillot::cli {

// Exit statuses.
constexpr int kSuccess = 0;
constexpr int kFailure = 1;     // unreadable cartridge, not a game, nothing to draw, a failed write
constexpr int kUsageError = 2;  // bad sub-command, argument or number
// diff, as diff(1) does: 0 the images look the same, 1 some room differs,
// 2 trouble (a bad command line, an unreadable image, a failed write).
constexpr int kDiffSame = 0;
constexpr int kDiffDifferent = 1;
constexpr int kDiffTrouble = 2;

struct Streams {
    std::ostream& out;
    std::ostream& err;
    bool showProgress;  // stderr is a terminal: batches report files done
};

// `args` without the program name. Never throws.
int Run(const std::vector<std::string>& args, const Streams& streams);

// The --help text.
const char* UsageText();
// The --version line: the program's name and version.
std::string VersionText();

}  // namespace quillot::cli
