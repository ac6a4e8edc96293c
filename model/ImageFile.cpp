// Reading a cartridge image file whole into memory.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <system_error>

#include "model/GameData.h"

namespace quillot {

namespace {

// The reason errno gives, or `fallback` when the stream library left none.
FileResult SystemFailure(const char* fallback) {
    return errno != 0 ? FileResult::FromErrno(errno) : FileResult::Failure(fallback);
}

}  // namespace

FileResult LoadImageFile(const std::string& path, Bytes& image) {
    // The path is UTF-8; u8path keeps non-ASCII names working on Windows too.
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code error;
    // A directory opens on some systems and reports a nonsense length.
    if (std::filesystem::is_directory(file, error)) return FileResult::FromErrno(EISDIR);

    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return SystemFailure("cannot be opened");
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0) return SystemFailure("its size cannot be found");
    in.seekg(0, std::ios::beg);
    Bytes loaded;
    try {
        loaded.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    } catch (const std::length_error&) {
        return FileResult::FromErrno(ENOMEM);
    }
    if (length > 0) {
        errno = 0;
        in.read(reinterpret_cast<char*>(loaded.data()), static_cast<std::streamsize>(length));
        if (in.gcount() != static_cast<std::streamsize>(length))
            return SystemFailure("it could not be read in full");
    }
    image.swap(loaded);
    return FileResult::Success();
}

}  // namespace quillot
