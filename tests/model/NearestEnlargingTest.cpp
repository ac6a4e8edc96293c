// The one nearest-neighbour enlarger, against its definition pixel by
// pixel: enlarged pixel (x, y) shows source pixel ((ox + x) / zoom,
// (oy + y) / zoom) rounded down and kept inside the source.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/NearestEnlarging.h"

namespace quillot {
namespace {

constexpr size_t kPixelBytes = 3;

// Every pixel a different colour, so a wrong source shows.
std::vector<uint8_t> Numbered(int width, int height) {
    // The factor 7 is odd, so i * 7 modulo 256 differs for every i below 256, and the 105 bytes of
    // a 7 x 5 picture are all distinct. From byte 251 on, i / 251 shifts the sequence.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * kPixelBytes);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return pixels;
}

// The expected answer for one axis. At zoom 2.5, position 3 gives floor(1.2) = 1; at zoom 4,
// position 31 gives 7, which a size of 7 pulls back to 6. The size must be at least 1, because
// clamp needs its lower bound not above its upper one.
int SourceOf(int at, double zoom, int size) {
    return std::clamp(static_cast<int>(std::floor(at / zoom)), 0, size - 1);
}

TEST(NearestEnlarging, EveryPixelShowsTheSourcePixelUnderIt) {
    const struct {
        double zoom;
        int originX, originY, width, height;
    } cases[] = {
        {1, 0, 0, 7, 5},     {1, 3, 2, 4, 3},       {2, 0, 0, 14, 10},   {3, 5, 4, 11, 9},
        {8, 0, 0, 56, 40},   {2.5, 1, 3, 13, 11},   {1.37, 7, 0, 9, 6},  {0.5, 0, 0, 4, 3},
        {0.3, 1, 1, 2, 2},   {4, 20, 16, 12, 8},    // past the source's edge: the edge repeats
    };
    const int sourceWidth = 7, sourceHeight = 5;
    const std::vector<uint8_t> source = Numbered(sourceWidth, sourceHeight);
    for (const auto& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom) + " at " + std::to_string(c.originX) + "," +
                     std::to_string(c.originY));
        const NearestRuns columns = RunsAtZoom(c.originX, c.width, c.zoom, sourceWidth);
        const NearestRuns rows = RunsAtZoom(c.originY, c.height, c.zoom, sourceHeight);
        // The output buffer is sized from width and height, so runs of another length must end the
        // test before anything is enlarged into it.
        ASSERT_EQ(columns.Length(), c.width);
        ASSERT_EQ(rows.Length(), c.height);
        std::vector<uint8_t> enlarged(static_cast<size_t>(c.width) * c.height * kPixelBytes);
        EnlargeNearest<kPixelBytes>(source.data(), sourceWidth * kPixelBytes, columns, rows, enlarged.data(),
                                    c.width * kPixelBytes);
        // Wrong pixels are counted so that a bad case reports one failure instead of one for each
        // pixel.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const size_t from = (static_cast<size_t>(SourceOf(c.originY + y, c.zoom, sourceHeight)) * sourceWidth +
                                     SourceOf(c.originX + x, c.zoom, sourceWidth)) * kPixelBytes;
                const size_t to = (static_cast<size_t>(y) * c.width + x) * kPixelBytes;
                if (!std::equal(source.begin() + from, source.begin() + from + kPixelBytes, enlarged.begin() + to))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(NearestEnlarging, WholeFactorsRepeatEveryPixelAsOften) {
    for (const int factor : {1, 2, 3, 8}) {
        SCOPED_TRACE(factor);
        const NearestRuns byFactor = RunsOfFactor(9, factor);
        // The window covers the 9 source pixels exactly, so no edge pixel is repeated extra times
        // and both ways of making runs must agree.
        const NearestRuns byZoom = RunsAtZoom(0, 9 * factor, factor, 9);
        EXPECT_EQ(byFactor.first, byZoom.first);
        EXPECT_EQ(byFactor.repeats, byZoom.repeats);
        EXPECT_EQ(byFactor.OneToOne(), factor == 1);
        EXPECT_EQ(byFactor.Factor(), factor);
    }
    EXPECT_EQ(RunsAtZoom(0, 10, 2.5, 9).Factor(), 0);  // 3, 2, 3, 2: not one factor
    EXPECT_EQ(RunsOfFactor(0, 3).Length(), 0);
    // The length is 0 although 5 pixels were asked for, so a caller cannot take the requested
    // extent as the length when the source is empty.
    EXPECT_EQ(RunsAtZoom(0, 5, 2, 0).Length(), 0);  // no source: nothing to show
}

}  // namespace
}  // namespace quillot
