/*
 * Splits an animated PNG into chunks, gathers the compressed data of each frame, and rebuilds what
 * a viewer would see after each one. ReadApng works in three passes: it checks and copies the
 * chunks, sorts them into one control block and one data block per frame, then wraps each frame as
 * a still PNG for ReadPng and draws the result on a canvas. The canvas carries over from frame to
 * frame, so frames must be handled in file order.
 */
#include "tests/support/ApngReadBack.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>

#include "tests/support/PngReadBack.h"

namespace quillot::test {
namespace {

// PNG numbers are big-endian: 00 00 01 00 reads as 256. There is no bounds check here, so the
// caller must know that four bytes follow `at`.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] << 8 | b[at + 1]); }

// Appends length, type, data and CRC. The length counts the data alone, while the CRC covers type
// and data, which is why `at` is taken after the length is written. The type must have four
// characters.
void PutChunk(std::vector<uint8_t>& out, const std::string& type, const std::vector<uint8_t>& data) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(data.size() >> s));
    const size_t at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + at, static_cast<uInt>(4 + data.size()));
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(crc >> s));
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

}  // namespace

bool ReadApng(const std::string& path, ApngContents& apng, std::string& error) {
    // Clears what an earlier call left. After a failure the chunk list and frames read so far
    // remain, so callers should look at the result first.
    apng = ApngContents{};
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        error = "no PNG signature";
        return false;
    }
    std::vector<Chunk> chunks;
    for (size_t at = 8; at < bytes.size();) {
        // A chunk with no data still takes 12 bytes: length, type and CRC, four each. This check
        // has to come before the length is read.
        if (at + 12 > bytes.size()) {
            error = "a chunk is cut short";
            return false;
        }
        const size_t length = U32(bytes, at);
        if (at + 12 + length > bytes.size()) {
            error = "a chunk runs past the file's end";
            return false;
        }
        // The sum starts at the type, four bytes past the length. With 10 data bytes it covers 14,
        // and the stored CRC sits at `at` + 18.
        const uLong crc = crc32(0L, bytes.data() + at + 4, static_cast<uInt>(4 + length));
        if (crc != U32(bytes, at + 8 + length)) {
            error = "a chunk's CRC is wrong";
            return false;
        }
        Chunk chunk{std::string(bytes.begin() + static_cast<long>(at + 4), bytes.begin() + static_cast<long>(at + 8)),
                    std::vector<uint8_t>(bytes.begin() + static_cast<long>(at + 8),
                                         bytes.begin() + static_cast<long>(at + 8 + length))};
        apng.chunks.push_back(chunk.type);
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    if (chunks.empty() || chunks.front().type != "IHDR" || chunks.back().type != "IEND") {
        error = "IHDR must come first and IEND last";
        return false;
    }
    const std::vector<uint8_t>& header = chunks.front().data;
    apng.width = U32(header, 0);
    apng.height = U32(header, 4);
    std::vector<uint8_t> palette, transparency;
    // One counter serves fcTL and fdAT together. A file with fcTL, IDAT, fcTL, fdAT must number
    // them 0, 1 and 2, as IDAT carries no number.
    uint32_t declaredFrames = 0, sequence = 0;
    bool sawActl = false;
    struct Raw {
        std::vector<uint8_t> control, data;
    };
    std::vector<Raw> raws;
    for (const Chunk& chunk : chunks) {
        if (chunk.type == "acTL") {
            sawActl = true;
            declaredFrames = U32(chunk.data, 0);
            apng.plays = U32(chunk.data, 4);
        } else if (chunk.type == "PLTE") {
            palette = chunk.data;
        } else if (chunk.type == "tRNS") {
            transparency = chunk.data;
        } else if (chunk.type == "fcTL" || chunk.type == "fdAT") {
            if (U32(chunk.data, 0) != sequence++) {
                error = "sequence numbers out of order";
                return false;
            }
            // An fcTL opens a new frame, and the data chunks after it belong to that frame. From
            // an fdAT the leading four bytes, its sequence number, are dropped so that the rest
            // joins up as a plain zlib stream.
            if (chunk.type == "fcTL") raws.push_back(Raw{chunk.data, {}});
            else if (raws.empty()) {
                error = "fdAT before any fcTL";
                return false;
            } else raws.back().data.insert(raws.back().data.end(), chunk.data.begin() + 4, chunk.data.end());
        } else if (chunk.type == "IDAT") {
            // Exactly one fcTL must have come before, so a file whose still image is not part of
            // the animation is turned down.
            if (raws.size() != 1) {
                error = "IDAT not the first frame's";
                return false;
            }
            raws.back().data.insert(raws.back().data.end(), chunk.data.begin(), chunk.data.end());
        }
    }
    if (!sawActl || declaredFrames != raws.size() || raws.empty()) {
        error = "acTL missing or its frame count wrong";
        return false;
    }

    RgbImage canvas(static_cast<int>(apng.width), static_cast<int>(apng.height), 0);
    const std::string scratch = path + ".frame.png";
    for (const Raw& raw : raws) {
        ApngShownFrame frame;
        frame.width = static_cast<int>(U32(raw.control, 4));
        frame.height = static_cast<int>(U32(raw.control, 8));
        frame.x = static_cast<int>(U32(raw.control, 12));
        frame.y = static_cast<int>(U32(raw.control, 16));
        frame.delayNumerator = U16(raw.control, 20);
        frame.delayDenominator = U16(raw.control, 22);
        frame.blend = raw.control[25];
        // Byte 24 is the disposal method. Only 0, leave the picture in place, is accepted, because
        // the canvas is never cleared or restored between frames.
        if (raw.control[24] != 0 || frame.x + frame.width > canvas.Width() ||
            frame.y + frame.height > canvas.Height()) {
            error = "a frame outside the picture, or disposed";
            return false;
        }
        // The frame as a PNG of its own.
        std::vector<uint8_t> png(kSignature, kSignature + 8);
        // Bit depth, colour type and interlacing stay as in the file; only width and height
        // change. A width of 160 becomes 00 00 00 A0, highest byte first.
        std::vector<uint8_t> ihdr = header;
        for (int k = 0; k < 4; ++k) {
            ihdr[static_cast<size_t>(k)] = static_cast<uint8_t>(static_cast<uint32_t>(frame.width) >> (24 - 8 * k));
            ihdr[static_cast<size_t>(4 + k)] = static_cast<uint8_t>(static_cast<uint32_t>(frame.height) >> (24 - 8 * k));
        }
        PutChunk(png, "IHDR", ihdr);
        // Transparency is not passed on; the drawing loop below applies it by palette index.
        if (!palette.empty()) PutChunk(png, "PLTE", palette);
        PutChunk(png, "IDAT", raw.data);
        PutChunk(png, "IEND", {});
        {
            // The inner block closes the stream, so the bytes are on disk before ReadPng opens the
            // file.
            std::ofstream out(scratch, std::ios::binary);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        PngContents decoded;
        const bool read = ReadPng(scratch, decoded, error);
        // Removed before the result is looked at, so a failed decode leaves no scratch file behind
        // either.
        std::remove(scratch.c_str());
        if (!read) return false;
        const bool indexed = !decoded.palette.empty();
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const size_t p = static_cast<size_t>(y * frame.width + x);
                uint32_t colour;
                if (indexed) {
                    const uint8_t c = decoded.pixels[p];
                    // tRNS may be shorter than the palette; entries past its end are opaque. Only
                    // an alpha of 0 counts as clear, and partial alpha is drawn as solid colour.
                    const bool clear = c < transparency.size() && transparency[c] == 0;
                    if (clear && frame.blend == 1) continue;  // over: what was there stays
                    // Red goes in the low byte: 11 22 33 becomes 0x332211.
                    colour = decoded.palette[3 * c] | decoded.palette[3 * c + 1] << 8 | decoded.palette[3 * c + 2] << 16;
                } else {
                    colour = decoded.pixels[3 * p] | decoded.pixels[3 * p + 1] << 8 | decoded.pixels[3 * p + 2] << 16;
                }
                canvas.Row(frame.y + y)[frame.x + x] = colour;
            }
        // A copy, since the next frame draws on over the same canvas.
        frame.picture = canvas;
        apng.frames.push_back(std::move(frame));
    }
    return true;
}

}  // namespace quillot::test
