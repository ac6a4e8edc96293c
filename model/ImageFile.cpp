// Reading a cartridge image file whole into memory.

#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <system_error>

#include "GameData.h"

namespace quillot {

bool LoadImageFile(const std::string& path, Bytes& image) {
    // The path is UTF-8; u8path keeps non-ASCII names working on Windows too.
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code error;
    // A directory opens on some systems and reports a nonsense length.
    if (std::filesystem::is_directory(file, error)) return false;

    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0) return false;
    in.seekg(0, std::ios::beg);
    try {
        image.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    if (length == 0) return true;
    in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(length));
    return in.gcount() == static_cast<std::streamsize>(length);
}

}  // namespace quillot
