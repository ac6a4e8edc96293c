// The chunks of an animated PNG around the compressed pixels of ordinary
// PNGs: each frame is encoded alone, and its IDAT data is kept (as IDAT for
// the first frame, fdAT for the others) under one header and one palette.

#include "export/animation/ApngWriter.h"

#include <cerrno>
#include <cmath>
#include <new>
#include <unordered_map>

#include "export/files/FileOutput.h"
#include "export/png/DeflateStream.h"
#include "export/png/PngWriter.h"

namespace quillot {
namespace {

// Opens the finished file, and is the stretch ChunksOf skips before the first chunk.
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kTransparent = 0;  // palette entry of unchanged pixels

// PNG numbers are stored high byte first: 0x0102 becomes 00 00 01 02.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The length counts the data alone, while the CRC covers type and data. Only the four letters of
// `type` are written, not its closing zero.
void PutChunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // Kept as an offset, since the inserts can move the vector's memory.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc32(0, out.data() + typeAt, 4 + data.size()));
}

// The caller must make sure that four bytes are there.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// The IHDR data and the IDAT data, joined, of a PNG the writer made.
struct EncodedFrame {
    std::vector<uint8_t> header;
    std::vector<uint8_t> data;
};
// Steps from chunk to chunk and ignores other types, so a frame's own PLTE is dropped. The 12
// bytes are length, type and CRC: an IHDR with 13 bytes of data at offset 8 puts the next chunk at
// 33. A chunk reaching past the end stops the walk.
EncodedFrame ChunksOf(const std::vector<uint8_t>& png) {
    EncodedFrame frame;
    for (size_t at = sizeof kSignature; at + 12 <= png.size();) {
        const size_t length = U32At(png, at);
        if (at + 12 + length > png.size()) break;
        const std::string type(png.begin() + static_cast<long>(at + 4), png.begin() + static_cast<long>(at + 8));
        const auto from = png.begin() + static_cast<long>(at + 8);
        if (type == "IHDR") frame.header.assign(from, from + static_cast<long>(length));
        if (type == "IDAT") frame.data.insert(frame.data.end(), from, from + static_cast<long>(length));
        at += 12 + length;
    }
    return frame;
}

// Collects the frames' chunks; in palette form it numbers the colours as
// they come, entry 0 kept transparent.
class Assembly {
public:
    Assembly(int width, int height, bool palette) : width_(width), height_(height), palette_(palette) {
        // Takes entry 0 for the unchanged pixels, which leaves 255 for real colours.
        if (palette_) colours_ = {0, 0, 0};
    }

    bool Overflowed() const { return overflowed_; }
    const FileResult& Result() const { return result_; }

    // After an overflow or a failure further frames are ignored, since the sink has no way to stop
    // whoever supplies them.
    void Add(ApngFrame&& frame) {
        if (overflowed_ || !result_) return;
        const int w = frame.picture.Width(), h = frame.picture.Height();
        // Each frame must lie within the canvas, and the first must fill it, as its header becomes
        // the file's.
        if (w <= 0 || h <= 0 || frame.x < 0 || frame.y < 0 || frame.x + w > width_ || frame.y + h > height_ ||
            (frames_ == 0 && (w != width_ || h != height_))) {
            result_ = FileResult::Failure("an animation frame lies outside the picture");
            return;
        }
        std::vector<uint8_t> png;
        if (palette_) {
            IndexedImage indices(w, h);
            for (int y = 0; y < h; ++y) {
                const uint32_t* from = frame.picture.Row(y);
                uint8_t* to = indices.Row(y);
                for (int x = 0; x < w; ++x) {
                    // The first frame has nothing beneath it, so there the flag is ignored and the
                    // colour written.
                    if (frames_ > 0 && (from[x] & kUnchangedPixel)) {
                        to[x] = kTransparent;
                        continue;
                    }
                    const uint32_t colour = from[x] & 0xFFFFFF;
                    auto found = numbers_.find(colour);
                    if (found == numbers_.end()) {
                        // 768 bytes are 256 entries with the transparent one, so the 256th
                        // different colour overflows. EncodeApng then starts over in true colour.
                        if (colours_.size() >= 3 * 256) {
                            overflowed_ = true;
                            return;
                        }
                        // The number is taken before the three bytes are added: the first colour
                        // finds 3 bytes and becomes 3 / 3 = 1.
                        found = numbers_.emplace(colour, static_cast<uint8_t>(colours_.size() / 3)).first;
                        colours_.push_back(static_cast<uint8_t>(colour));
                        colours_.push_back(static_cast<uint8_t>(colour >> 8));
                        colours_.push_back(static_cast<uint8_t>(colour >> 16));
                    }
                    to[x] = found->second;
                }
            }
            // Every number is below 256: the full palette lets the writer take them all.
            static const RgbPalette kAnyNumber(3 * 256, 0);
            // The bytes of this palette don't matter, as Finish writes the collected colours
            // instead.
            result_ = EncodeIndexedPng(indices, kAnyNumber, png);
        } else {
            result_ = EncodeRgbPng(frame.picture, png);
        }
        if (!result_) return;
        EncodedFrame encoded = ChunksOf(png);
        // Only the first frame's header is kept; the sizes of later ones go into their fcTL.
        if (header_.empty()) header_ = encoded.header;

        std::vector<uint8_t> control;
        // fcTL and fdAT share one running number: the first frame uses 0, the second 1 and 2, the
        // third 3 and 4. The control must therefore be built before the frame's data.
        PutU32(control, sequence_++);
        PutU32(control, static_cast<uint32_t>(w));
        PutU32(control, static_cast<uint32_t>(h));
        PutU32(control, static_cast<uint32_t>(frame.x));
        PutU32(control, static_cast<uint32_t>(frame.y));
        const FrameDelay delay = DelayOfScreenFrames(frame.screenFrames);
        PutU16(control, delay.numerator);
        PutU16(control, delay.denominator);
        control.push_back(0);  // dispose: none, the next frame draws over this one
        // Blend over: transparent pixels keep what was there; a true-colour
        // frame has none and simply replaces its rectangle.
        control.push_back(frames_ == 0 || !palette_ ? 0 : 1);
        PutChunk(body_, "fcTL", control);
        // As IDAT the first frame is also what a viewer without APNG support shows.
        if (frames_ == 0) {
            PutChunk(body_, "IDAT", encoded.data);
        } else {
            std::vector<uint8_t> data;
            PutU32(data, sequence_++);
            data.insert(data.end(), encoded.data.begin(), encoded.data.end());
            PutChunk(body_, "fdAT", data);
        }
        ++frames_;
    }

    // Puts the file together once all frames are in, because acTL holds their count yet must stand
    // before the first IDAT. PLTE and tRNS have to precede the image data too.
    void Finish(std::vector<uint8_t>& bytes) const {
        bytes.assign(kSignature, kSignature + sizeof kSignature);
        PutChunk(bytes, "IHDR", header_);
        std::vector<uint8_t> control;
        PutU32(control, frames_);
        PutU32(control, 0);  // plays for ever
        PutChunk(bytes, "acTL", control);
        if (palette_) {
            PutChunk(bytes, "PLTE", colours_);
            // One byte makes entry 0 transparent; entries without a byte are opaque.
            PutChunk(bytes, "tRNS", {0});
        }
        bytes.insert(bytes.end(), body_.begin(), body_.end());
        PutChunk(bytes, "IEND", {});
    }

    uint32_t Frames() const { return frames_; }

private:
    int width_, height_;
    bool palette_;
    // Kept apart from result_, because too many colours call for another attempt while a failure
    // ends the encoding.
    bool overflowed_ = false;
    FileResult result_ = FileResult::Success();
    std::vector<uint8_t> colours_;
    // From the 24-bit colour to its entry in colours_, shared by all frames.
    std::unordered_map<uint32_t, uint8_t> numbers_;
    std::vector<uint8_t> header_;
    // The finished fcTL, IDAT and fdAT chunks, held until Finish can write what goes before them.
    std::vector<uint8_t> body_;
    uint32_t sequence_ = 0;
    uint32_t frames_ = 0;
};

}  // namespace

FrameDelay DelayOfScreenFrames(int screenFrames) {
    if (screenFrames < 1) screenFrames = 1;
    // 59.7275 frames a second is 23891 frames in 400 seconds: exact while
    // the numerator fits, else in milliseconds (under half a millisecond off).
    if (400 * screenFrames <= 0xFFFF) return {static_cast<uint16_t>(400 * screenFrames), 23891};
    const long ms = std::lround(screenFrames * 1000.0 / 59.7275);
    return {static_cast<uint16_t>(std::min(ms, 0xFFFFL)), 1000};
}

// Tries a palette first and true colour after an overflow. `frames` can thus be called twice and
// must supply the same animation from its beginning each time. `bytes` is filled only on success.
FileResult EncodeApng(int width, int height, const ApngFrames& frames, std::vector<uint8_t>& bytes) {
    try {
        for (const bool palette : {true, false}) {
            Assembly assembly(width, height, palette);
            const FileResult made = frames([&](ApngFrame&& frame) { assembly.Add(std::move(frame)); });
            if (!made) return made;
            // Tested before the result, since an overflow leaves the result a success although
            // frames are missing.
            if (assembly.Overflowed()) continue;
            if (!assembly.Result()) return assembly.Result();
            if (assembly.Frames() == 0) return FileResult::Failure("an animation without frames");
            assembly.Finish(bytes);
            return FileResult::Success();
        }
        return FileResult::Failure("an animation frame could not be encoded");
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
}

// Encodes completely before writing, so a failed encoding doesn't touch the file at `path`.
FileResult WriteApng(const std::string& path, int width, int height, const ApngFrames& frames) {
    std::vector<uint8_t> bytes;
    if (FileResult made = EncodeApng(width, height, frames, bytes); !made) return made;
    return WriteWholeFile(path, bytes.data(), bytes.size());
}

}  // namespace quillot
