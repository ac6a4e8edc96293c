#pragma once
// Reads an animated PNG back with Pillow (tests/export/apng_frames.py), a
// reader independent of this program's writer and of ApngReadBack: each
// frame composed as a player shows it, with its duration.

#include <string>
#include <vector>

#include "model/Picture.h"

namespace quillot::test {

struct PillowFrame {
    RgbImage picture;
    double milliseconds = 0;
};

struct PillowApng {
    int loop = -1;
    std::vector<PillowFrame> frames;
};

// `reader`: the command that runs the script (python3 and its path).
// False, with the reason in `error`, when Pillow cannot read the file as
// an animated PNG. Works in a scratch folder beside `path`.
bool ReadApngWithPillow(const std::string& reader, const std::string& path, PillowApng& apng, std::string& error);

}  // namespace quillot::test
