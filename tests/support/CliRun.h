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

// Stderr without the batches' closing summary ("quillot-export: 32 planes
// written to DIR"), which a batch prints on success; unchanged when its
// last line is no such summary.
std::string WithoutSummary(const std::string& err);

}  // namespace quillot::test
