#pragma once
// The one way the program writes a file: whole or not at all. The bytes go
// to a temporary file beside the target (the same folder, so the same file
// system), and only once every byte is written and the file closed does a
// rename put it in the target's place. On a failure the temporary file is
// removed and the result gives the system's reason ("No space left on
// device", "Permission denied"); a file already at the target stays as it
// was. A program stopped half-way leaves at most the temporary file, never
// a partial target. A target that is not a plain file (a device such as
// /dev/stdout, a pipe) is written straight, as nothing can replace it; a
// link to a file has the file it names replaced.

#include <cstddef>
#include <cstdio>
#include <string>

#include "model/FileResult.h"

namespace quillot {

class FileOutput {
public:
    explicit FileOutput(std::string path);
    // An output that was not committed removes its temporary file.
    ~FileOutput();
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    // Creates the temporary file; its stream is then Stream().
    FileResult Open();
    std::FILE* Stream() const { return file_; }
    // Closes the temporary file and renames it over the target; the first
    // failure on the way (a write error kept by the stream, the flush, the
    // close, the rename) is the one reported.
    FileResult Commit();

private:
    void Discard();

    std::string path_;
    std::string temporary_;  // empty when writing the target straight
    std::FILE* file_ = nullptr;
};

// `size` bytes from `bytes` as the whole file at `path`.
FileResult WriteWholeFile(const std::string& path, const void* bytes, size_t size);
FileResult WriteWholeFile(const std::string& path, const std::string& text);

}  // namespace quillot
