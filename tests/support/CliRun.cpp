/*
 * Runs the command line against string streams and trims its closing summary for comparison.
 */
#include "tests/support/CliRun.h"

#include <regex>
#include <sstream>

#include "export/cli/CommandLine.h"

namespace quillot::test {

CliOutcome RunCli(const std::vector<std::string>& args, bool showProgress) {
    std::ostringstream out, err;
    const int status = cli::Run(args, cli::Streams{out, err, showProgress});
    return {status, out.str(), err.str()};
}

std::string WithoutSummary(const std::string& err) {
    static const std::regex summary("quillot-export: [0-9]+ [a-z]+ written to [^\n]*\n$");
    // The search starts before the final newline, so it finds the one ending the previous line:
    // "a\nb\n" gives 1, and the last line starts at 2.
    const size_t start = err.empty() ? std::string::npos : err.rfind('\n', err.size() - 2);
    const size_t line = start == std::string::npos ? 0 : start + 1;
    if (std::regex_match(err.substr(line), summary)) return err.substr(0, line);
    return err;
}

}  // namespace quillot::test
