#pragma once
// The outcome of reading or writing a file: success, or the reason a person
// can read ("Permission denied", "No space left on device").

#include <string>
#include <utility>

namespace quillot {

class FileResult {
public:
    static FileResult Success() { return FileResult(); }
    static FileResult Failure(std::string reason);
    // The system's text for an errno value.
    static FileResult FromErrno(int error);

    explicit operator bool() const { return ok_; }
    const std::string& Reason() const { return reason_; }

private:
    FileResult() = default;
    bool ok_ = true;
    std::string reason_;
};

}  // namespace quillot
