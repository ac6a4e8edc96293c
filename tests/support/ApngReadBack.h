#pragma once
// Reads an animated PNG back frame by frame for the tests: the chunks are
// taken apart here (their CRCs and sequence numbers checked), each frame's
// pixels decoded by libpng as a PNG of its own, and the frames composed
// over each other as a player shows them.

#include <cstdint>
#include <string>
#include <vector>

#include "model/Picture.h"

namespace quillot::test {

struct ApngShownFrame {
    int x = 0, y = 0, width = 0, height = 0;  // the frame's rectangle
    uint16_t delayNumerator = 0, delayDenominator = 0;
    int blend = 0;     // 0 source, 1 over
    RgbImage picture;  // the whole picture once the frame is drawn
};

struct ApngContents {
    std::vector<std::string> chunks;  // chunk types in file order
    uint32_t width = 0, height = 0;
    uint32_t plays = 0;
    std::vector<ApngShownFrame> frames;
};

// False (with the reason in `error`) when the file is not a well-formed
// animated PNG. Decodes through a scratch file beside `path`.
bool ReadApng(const std::string& path, ApngContents& apng, std::string& error);

}  // namespace quillot::test
