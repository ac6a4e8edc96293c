#include "model/FileResult.h"

#include <cstring>

namespace quillot {

// Builds failed results whose reason is never empty, putting a fixed text in place of an empty
// one.
FileResult FileResult::Failure(std::string reason) {
    FileResult result;
    result.ok_ = false;
    result.reason_ = reason.empty() ? "unknown error" : std::move(reason);
    return result;
}

FileResult FileResult::FromErrno(int error) {
    return Failure(error != 0 ? std::strerror(error) : "");
}

}  // namespace quillot
