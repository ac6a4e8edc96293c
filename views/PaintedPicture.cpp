/*
 * Holds a picture as raw four-byte pixels and paints it. The constructor allocates the store,
 * callers write through Row, Fill or EnlargeIntoPainted, Finish makes those writes ready to paint,
 * and Draw paints them. Writes made after Finish need another Finish. Copies of a picture share
 * one store, so writing through one changes the pixels of the others.
 */
#include "views/PaintedPicture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <wx/bitmap.h>

#ifdef __WXGTK3__
#include <cairo.h>
#include <wx/graphics.h>
#endif

namespace quillot {

struct PaintedPicture::Store {
#ifdef __WXGTK3__
    cairo_surface_t* surface = nullptr;
    ~Store() {
        if (surface) cairo_surface_destroy(surface);
    }
#else
    std::vector<uint8_t> pixels;
    wxBitmap bitmap;
#endif
};

PaintedPicture::PaintedPicture(int width, int height) {
    if (width <= 0 || height <= 0) return;
    auto store = std::make_shared<Store>();
#ifdef __WXGTK3__
    store->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // On failure cairo returns an error surface, not null. The early return lets Store destroy it
    // and leaves the picture not OK, with sizes of 0.
    if (cairo_surface_status(store->surface) != CAIRO_STATUS_SUCCESS) return;
    // Cairo picks the row length, which may exceed width * 4, so rows must be reached through the
    // stride.
    stride_ = size_t(cairo_image_surface_get_stride(store->surface));
    // Cairo asks for a flush before its pixels are touched directly; Finish gives the matching
    // mark_dirty.
    cairo_surface_flush(store->surface);
#else
    stride_ = size_t(width) * kPixelBytes;
    store->pixels.assign(stride_ * size_t(height), 0);
#endif
    width_ = width;
    height_ = height;
    store_ = std::move(store);
}

// Neither the store nor y is checked: the picture must be OK and y within 0 to Height() - 1.
const uint8_t* PaintedPicture::Row(int y) const {
#ifdef __WXGTK3__
    return cairo_image_surface_get_data(store_->surface) + size_t(y) * stride_;
#else
    return store_->pixels.data() + size_t(y) * stride_;
#endif
}

uint8_t* PaintedPicture::Row(int y) { return const_cast<uint8_t*>(static_cast<const PaintedPicture&>(*this).Row(y)); }

void PaintedPicture::Fill(int x, int y, int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
    if (!store_) return;
    // For x = -3 and width = 10 in a wide enough picture, left is 0 and right is 7, so columns 0
    // to 6 are painted.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, width_), bottom = std::min(y + height, height_);
    if (right <= left || bottom <= top) return;
    uint8_t pixel[kPixelBytes] = {};
    pixel[kBlue] = blue;
    pixel[kGreen] = green;
    pixel[kRed] = red;
    for (int row = top; row < bottom; ++row) {
        uint8_t* at = Row(row) + size_t(left) * kPixelBytes;
        for (int column = left; column < right; ++column, at += kPixelBytes) std::memcpy(at, pixel, kPixelBytes);
    }
}

void PaintedPicture::Finish() {
    if (!store_) return;
#ifdef __WXGTK3__
    cairo_surface_mark_dirty(store_->surface);
#else
    store_->bitmap = wxBitmap(ToImage());
#endif
}

wxImage PaintedPicture::ToImage() const {
    if (!store_) return wxImage();
    wxImage image(width_, height_, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height_; ++y) {
        const uint8_t* in = Row(y);
        for (int x = 0; x < width_; ++x, in += kPixelBytes, out += 3) {
            out[0] = in[kRed];
            out[1] = in[kGreen];
            out[2] = in[kBlue];
        }
    }
    return image;
}

void PaintedPicture::Draw(wxDC& dc, int x, int y) const {
    if (!store_) return;
#ifdef __WXGTK3__
    // The window's own cairo context paints the surface straight.
    wxGraphicsContext* context = dc.GetGraphicsContext();
    if (auto* cr = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr) {
        cairo_save(cr);
        cairo_set_source_surface(cr, store_->surface, x, y);
        // The filter belongs to the source pattern, so it has to follow cairo_set_source_surface.
        // Nearest keeps pixel edges hard if the context is scaled.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, x, y, width_, height_);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    dc.DrawBitmap(wxBitmap(ToImage()), x, y, false);
#else
    dc.DrawBitmap(store_->bitmap, x, y, false);
#endif
}

void EnlargeIntoPainted(const uint8_t* rgb, size_t rgbStride, const NearestRuns& columns, const NearestRuns& rows,
                        PaintedPicture& target) {
    constexpr int kBytes = PaintedPicture::kPixelBytes;
    // Too many columns refuse the whole call, while too many rows are cut off at the picture's
    // bottom.
    if (!target.IsOk() || columns.Length() > target.Width()) return;
    const size_t rowBytes = size_t(columns.Length()) * kBytes;
    int y = 0;
    for (size_t r = 0; r < rows.repeats.size(); ++r) {
        // With row repeats {2, 0, 3}, the first source row fills target rows 0 and 1, the second
        // is left out, and the third fills rows 2 to 4.
        if (rows.repeats[r] <= 0) continue;
        if (y >= target.Height()) return;
        const uint8_t* from = rgb + (size_t(rows.first) + r) * rgbStride + size_t(columns.first) * 3;
        uint8_t* line = target.Row(y);
        uint8_t* out = line;
        for (const int repeat : columns.repeats) {
            uint8_t pixel[kBytes] = {};
            pixel[PaintedPicture::kRed] = from[0];
            pixel[PaintedPicture::kGreen] = from[1];
            pixel[PaintedPicture::kBlue] = from[2];
            for (int k = 0; k < repeat; ++k, out += kBytes) std::memcpy(out, pixel, kBytes);
            from += 3;
        }
        ++y;
        // The block's other rows repeat its first.
        for (int k = 1; k < rows.repeats[r] && y < target.Height(); ++k, ++y)
            std::memcpy(target.Row(y), line, rowBytes);
    }
}

}  // namespace quillot
