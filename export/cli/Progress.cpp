/*
 * Redraws one status line by returning to its start, and remembers that it is open so that Finish
 * ends it once.
 */
#include "export/cli/Progress.h"

#include <ostream>

namespace quillot::cli {

void ProgressLine::Update(int done, int total) {
    if (!enabled_) return;
    err_ << "\r" << done << " of " << total << " files written" << std::flush;
    open_ = true;
}

void ProgressLine::Finish() {
    if (!open_) return;
    err_ << "\n" << std::flush;
    open_ = false;
}

}  // namespace quillot::cli
