#pragma once
// Runs quillot-export's driver in-process and keeps what it printed.

#include <string>
#include <vector>

namespace quillot::test {

struct CliOutcome {
    int status;
    std::string out;
    std::string err;
};

CliOutcome RunCli(const std::vector<std::string>& args, bool showProgress = false);

}  // namespace quillot::test
