#include "tests/support/CliRun.h"

#include <sstream>

#include "export/cli/CommandLine.h"

namespace quillot::test {

CliOutcome RunCli(const std::vector<std::string>& args, bool showProgress) {
    std::ostringstream out, err;
    const int status = cli::Run(args, cli::Streams{out, err, showProgress});
    return {status, out.str(), err.str()};
}

}  // namespace quillot::test
