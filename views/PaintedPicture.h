#pragma once
// A picture kept in the form the window system paints from, made once per
// change and drawn as it is: under GTK 3 a cairo image surface (32 bits a
// pixel, which cairo paints without converting), elsewhere a bitmap made
// when the picture is finished. A wxBitmap under GTK 3 holds a GdkPixbuf,
// which is converted to such a surface when it is painted.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <wx/dc.h>
#include <wx/image.h>

#include "model/NearestEnlarging.h"

namespace quillot {

class PaintedPicture {
public:
    // Each pixel is four bytes in this order (cairo's 24-bit colour on a
    // little-endian machine); the fourth byte is unused.
    static constexpr int kBlue = 0, kGreen = 1, kRed = 2, kPixelBytes = 4;

    PaintedPicture() = default;
    // A picture of width x height pixels to fill row by row, then Finish.
    PaintedPicture(int width, int height);

    bool IsOk() const { return store_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    uint8_t* Row(int y);
    const uint8_t* Row(int y) const;
    size_t Stride() const { return stride_; }
    // Every pixel of a rectangle (clipped to the picture) in one colour.
    void Fill(int x, int y, int width, int height, uint8_t red, uint8_t green, uint8_t blue);
    // After the rows are written and before the picture is drawn.
    void Finish();

    // At (x, y) of the context's coordinates, pixel for pixel.
    void Draw(wxDC& dc, int x, int y) const;
    // The pixels as an image (for a copy or a check; drawing needs none).
    wxImage ToImage() const;

private:
    struct Store;
    std::shared_ptr<Store> store_;
    int width_ = 0, height_ = 0;
    size_t stride_ = 0;
};

// EnlargeNearest from 24-bit RGB rows (wxImage's) into a painted picture's
// rows, converting each source pixel once.
void EnlargeIntoPainted(const uint8_t* rgb, size_t rgbStride, const NearestRuns& columns, const NearestRuns& rows,
                        PaintedPicture& target);

}  // namespace quillot
