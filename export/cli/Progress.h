#pragma once
// "files done of total" for the batch sub-commands, rewritten in place on a
// terminal; silent when stderr is not one.

#include <iosfwd>

namespace quillot::cli {

class ProgressLine {
public:
    ProgressLine(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}
    ~ProgressLine() { Finish(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Update(int done, int total);
    // Ends the line so that the next message starts on a fresh one.
    void Finish();

private:
    std::ostream& err_;
    bool enabled_;
    bool open_ = false;
};

}  // namespace quillot::cli
