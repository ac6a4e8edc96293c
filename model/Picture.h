#pragma once
// The model's in-memory pictures: a grid of pixel values, top row first.
// IndexedImage holds colour numbers (palette x 4 + colour, so 0-31; raw tiles
// hold 0-3); RgbImage holds colours with red in bits 0-7, green 8-15 and
// blue 16-23. Pixels are stored row-major in one block.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quillot {

template <class Pixel>
class Picture {
public:
    Picture() = default;
    Picture(int width, int height) { Resize(width, height); }
    // Every pixel `value`, in one pass over the pixels (a plane picture is
    // some 20 MB).
    Picture(int width, int height, Pixel value)
        : width_(std::max(width, 0)), height_(std::max(height, 0)),
          pixels_(static_cast<size_t>(width_) * height_, value) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Pixels that already existed keep their value; new ones are 0.
    void Resize(int width, int height) {
        width = std::max(width, 0);
        height = std::max(height, 0);
        if (width == width_ && height == height_) return;
        std::vector<Pixel> grown(static_cast<size_t>(width) * height, Pixel{});
        const int keepW = std::min(width, width_);
        const int keepH = std::min(height, height_);
        for (int y = 0; y < keepH; ++y)
            std::copy_n(Row(y), keepW, grown.data() + static_cast<size_t>(y) * width);
        pixels_.swap(grown);
        width_ = width;
        height_ = height;
    }
    void Fill(Pixel value) { std::fill(pixels_.begin(), pixels_.end(), value); }

    Pixel* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const Pixel* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    // Unchecked access; callers stay inside Width() x Height().
    Pixel& At(int x, int y) { return Row(y)[x]; }
    Pixel At(int x, int y) const { return Row(y)[x]; }

    const std::vector<Pixel>& Pixels() const { return pixels_; }

    void FlipHorizontal() {
        for (int y = 0; y < height_; ++y) std::reverse(Row(y), Row(y) + width_);
    }
    void FlipVertical() {
        for (int y = 0; y < height_ / 2; ++y)
            std::swap_ranges(Row(y), Row(y) + width_, Row(height_ - 1 - y));
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

using IndexedImage = Picture<uint8_t>;
using RgbImage = Picture<uint32_t>;
// Three bytes per colour (red, green, blue), colour 0 first.
using RgbPalette = std::vector<uint8_t>;

// Copies the w x h rectangle at (sx, sy) of src to (dx, dy) of dst, clipped to
// both pictures; source pixels equal to key are left out.
template <class Pixel>
void Blit(Picture<Pixel>& dst, const Picture<Pixel>& src, int dx, int dy, int sx, int sy,
          int w, int h, Pixel key) {
    // Shrink each side by whichever of the two pictures it sticks out of more.
    const int left = std::max({0, -sx, -dx});
    const int top = std::max({0, -sy, -dy});
    sx += left; dx += left; w -= left;
    sy += top;  dy += top;  h -= top;
    w = std::min({w, src.Width() - sx, dst.Width() - dx});
    h = std::min({h, src.Height() - sy, dst.Height() - dy});
    if (w <= 0 || h <= 0) return;
    for (int y = 0; y < h; ++y) {
        const Pixel* from = src.Row(sy + y) + sx;
        Pixel* to = dst.Row(dy + y) + dx;
        for (int x = 0; x < w; ++x)
            if (from[x] != key) to[x] = from[x];
    }
}

template <class Pixel>
void BlitWhole(Picture<Pixel>& dst, const Picture<Pixel>& src, int dx, int dy, Pixel key) {
    Blit(dst, src, dx, dy, 0, 0, src.Width(), src.Height(), key);
}

// Adds delta to every pixel, modulo 256.
void AddToAll(IndexedImage& image, int delta);

// Width x height x 3 bytes, rows top to bottom; empty when the picture is.
std::vector<uint8_t> ToRgb24(const IndexedImage& image, const RgbPalette& palette);
std::vector<uint8_t> ToRgb24(const RgbImage& image);

// The RgbImage form of colour c of a palette (0 beyond its end).
uint32_t PaletteColour(const RgbPalette& palette, int c);

}  // namespace quillot
