#pragma once
// Animated PNG files (acTL, fcTL, fdAT around the ordinary chunks): the
// first frame is the whole picture, which every PNG reader shows; each
// later frame is the rectangle that changed since the one before. The
// frames' pixels are compressed by the project's PNG writer (PngWriter.h);
// only the chunks around them are made here.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/FileResult.h"
#include "model/Picture.h"

namespace quillot {

// Marks a pixel of a later frame (in bits 24-31, beside its colour) as the
// same as in the frame before: it is written transparent where the file
// keeps a palette, so the unchanged parts of a rectangle cost almost nothing.
constexpr uint32_t kUnchangedPixel = 0x01000000;

struct ApngFrame {
    int x = 0;  // where the rectangle goes (0, 0 and the whole picture for the first frame)
    int y = 0;
    RgbImage picture;
    int screenFrames = 1;  // how long it shows, in screen frames of the console
};

// The frame delay of `screenFrames` at 59.7275 frames a second as the
// fraction fcTL holds (both 16 bits), within a millisecond of the truth.
struct FrameDelay {
    uint16_t numerator;
    uint16_t denominator;
};
FrameDelay DelayOfScreenFrames(int screenFrames);

// Hands every frame, first to last, to the sink; called once more when the
// pictures turn out to have more colours than a palette holds (the frames
// are then written in true colour), so it must hand the same frames again.
using ApngFrames = std::function<FileResult(const std::function<void(ApngFrame&&)>& sink)>;

// An animation of `width` x `height` that loops for ever.
FileResult EncodeApng(int width, int height, const ApngFrames& frames, std::vector<uint8_t>& bytes);
// The same into a file, written whole or not at all (FileOutput.h).
FileResult WriteApng(const std::string& path, int width, int height, const ApngFrames& frames);

}  // namespace quillot
