/*
 * Runs an external script that unpacks an animated PNG into a folder, then loads what it wrote: a
 * text list with the loop count and one line per frame, and a raw pixel file for each frame. The
 * first mismatch ends the reading with a reason.
 */
#include "tests/support/PillowFrames.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace quillot::test {

bool ReadApngWithPillow(const std::string& reader, const std::string& path, PillowApng& apng, std::string& error) {
    namespace fs = std::filesystem;
    // Appends to the file name, so "a.png" gets the folder "a.png.pillow" beside it.
    const fs::path folder = fs::path(path).concat(".pillow");
    std::error_code ignored;
    // Clears frames of an earlier run, which could otherwise pass for this run's.
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    const std::string command = reader + " '" + path + "' '" + folder.string() + "'";
    if (std::system(command.c_str()) != 0) {
        error = "the reader failed: " + command;
        return false;
    }
    std::ifstream list(folder / "frames.txt");
    std::string word;
    if (!(list >> word >> apng.loop) || word != "loop") {
        error = "no frame list";
        return false;
    }
    apng.frames.clear();
    int width = 0, height = 0;
    double milliseconds = 0;
    while (list >> width >> height >> milliseconds) {
        // The count of frames read so far is the number of the next file, starting at 0.
        const fs::path file = folder / ("frame-" + std::to_string(apng.frames.size()) + ".rgb");
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Three bytes per pixel and no header: a 2 by 2 frame must have 12 bytes. A file that
        // cannot be opened reads as empty and fails here too.
        if (width <= 0 || height <= 0 || bytes.size() != 3 * size_t(width) * size_t(height)) {
            error = "frame " + std::to_string(apng.frames.size()) + " has the wrong size";
            return false;
        }
        PillowFrame frame{RgbImage(width, height), milliseconds};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t at = 3 * (size_t(y) * size_t(width) + size_t(x));
                frame.picture.At(x, y) = uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                                         uint32_t(uint8_t(bytes[at + 2])) << 16;
            }
        apng.frames.push_back(std::move(frame));
    }
    // The comma expression sets the reason and yields false.
    return !apng.frames.empty() || (error = "no frames", false);
}

}  // namespace quillot::test
