// From the canvas's changes to the frames of the animated PNG.

#include "export/animation/AnimatedExports.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>

#include "export/animation/AnimatedCanvas.h"
#include "export/animation/ApngWriter.h"
#include "export/batch/Exports.h"
#include "export/files/FileOutput.h"
#include "export/pictures/ContentMarkers.h"
#include "export/pictures/PictureAssembly.h"
#include "export/pictures/Scaling.h"
#include "export/rooms/RoomWalk.h"
#include "model/Renderers.h"

namespace quillot {
namespace {

// Where the overlay of markers has nothing (no colour has bits 24-31 set).
constexpr uint32_t kNoMarker = 0xFE000000;

using CanvasMaker = std::function<std::unique_ptr<AnimatedCanvas>()>;

// A marker covers the tile pixel below it. The overlay must have the picture's size, as both are
// read at the same unscaled position.
uint32_t Shown(const RgbImage& picture, const RgbImage* overlay, int x, int y) {
    if (overlay != nullptr) {
        const uint32_t marker = overlay->Row(y)[x];
        if (marker != kNoMarker) return marker;
    }
    return picture.Row(y)[x];
}

// Hands the frames to the APNG writer: the first whole, then each change's
// differing rectangle, each lasting until the next picture that differs.
FileResult Animate(const CanvasMaker& make, const RgbImage* overlay, int scale, AnimatedPicture& out) {
    // Made once; made again only when the frames are asked for a second time.
    std::unique_ptr<AnimatedCanvas> ready = make();
    // Read now, because the first run of `frames` moves the canvas out of `ready`.
    const int width = ready->Picture().Width(), height = ready->Picture().Height();
    const ApngFrames frames = [&](const std::function<void(ApngFrame&&)>& sink) -> FileResult {
        // A canvas only plays forward, so a second run, when the writer turns from palette to true
        // colour, needs a new one at its first change.
        std::unique_ptr<AnimatedCanvas> canvas = ready ? std::move(ready) : make();
        const RgbImage& picture = canvas->Picture();
        out.cycleFrames = canvas->CycleFrames();
        out.cut = canvas->Cut();
        // Counted anew in each run, so a repeated run doesn't add its frames to those of the
        // first.
        out.frames = 0;
        canvas->Draw(0);
        // The unscaled picture as last handed on, markers included; later changes are compared
        // with it.
        RgbImage shown(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) shown.Row(y)[x] = Shown(picture, overlay, x, y);

        // One frame is held back because its length is known only at the next visible change. With
        // start 1, changes at 17 and 33 and a cycle of 48, where 17 looks the same, the first
        // frame lasts 33 - 1 = 32 and the last 1 + 48 - 33 = 16.
        ApngFrame pending;
        pending.picture = ScaleNearest(shown, scale);
        int pendingStart = canvas->Start();
        for (size_t i = 1; i < canvas->Changes().size(); ++i) {
            const PixelRect drawn = canvas->Draw(i);
            // Starts inverted, so the box stays empty unless a pixel differs. It shrinks the drawn
            // rectangle to the pixels that changed, ignoring changes hidden under a marker.
            int left = drawn.x + drawn.width, top = drawn.y + drawn.height, right = drawn.x, bottom = drawn.y;
            for (int y = drawn.y; y < drawn.y + drawn.height; ++y)
                for (int x = drawn.x; x < drawn.x + drawn.width; ++x)
                    if (Shown(picture, overlay, x, y) != shown.Row(y)[x]) {
                        left = std::min(left, x);
                        right = std::max(right, x + 1);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y + 1);
                    }
            if (right <= left) continue;  // the rooms drawn again look the same
            RgbImage rect(right - left, bottom - top);
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) {
                    const uint32_t now = Shown(picture, overlay, x, y);
                    uint32_t& before = shown.Row(y)[x];
                    // The flag marks pixels inside the box that kept their colour, for the palette
                    // form to leave transparent. The colour stays in the low bits for the
                    // true-colour form.
                    rect.Row(y - top)[x - left] = now == before ? now | kUnchangedPixel : now;
                    before = now;
                }
            const int start = canvas->Changes()[i];
            pending.screenFrames = start - pendingStart;
            sink(std::move(pending));
            ++out.frames;
            // Place and pixels are scaled alike: left 16 at scale 2 becomes 32. The length of 1 is
            // a placeholder, overwritten before the frame is handed on.
            pending = ApngFrame{left * scale, top * scale, ScaleNearest(rect, scale), 1};
            pendingStart = start;
        }
        // The last frame runs to the end of the cycle, so the lengths add up to cycleFrames.
        pending.screenFrames = canvas->Start() + canvas->CycleFrames() - pendingStart;
        sink(std::move(pending));
        ++out.frames;
        return FileResult::Success();
    };
    out.png.clear();
    const int factor = std::max(scale, 1);
    FileResult made = EncodeApng(width * factor, height * factor, frames, out.png);
    // A single frame means no change was visible; the empty PNG tells the caller to use the still
    // picture.
    if (out.frames <= 1) out.png.clear();
    return made;
}

}  // namespace

// Treats the loaded room as a canvas with one room at the origin. Running out of memory on the way
// comes back as an ENOMEM result instead of an exception.
FileResult AnimateLoadedRoom(const GameData& game, int scale, const RoomContents* contents, ContentLayers layers,
                             bool largeRoom, const std::optional<int>& state, AnimatedPicture& out) {
    try {
        const IndexedImage& layout = game.RoomLayout();
        // The picture's columns can be fewer than the layout's; the canvas then clips the room to
        // this width.
        const int width = RoomPictureColumns(layout) * kMetatilePixels;
        const int height = layout.Height() * kMetatilePixels;
        const int key = game.Loaded().areaKey;
        // A negative key must stop here, since splitting it below would still give an area number.
        if (width <= 0 || height <= 0 || key < 0) return FileResult::Failure("no room is loaded");
        std::unique_ptr<RgbImage> overlay;
        if (contents != nullptr && layers.Any()) {
            // Filled with the empty value, so the tiles show through wherever no marker or sprite
            // is drawn.
            overlay = std::make_unique<RgbImage>(width, height, kNoMarker);
            if (layers.sprites) {
                ObjectSpriteBook book(game.Image());
                DrawRoomContents(*overlay, book, game.Loaded().paletteId, MarkerRoomFor(game, largeRoom), *contents,
                                 state, layers);
            } else {
                DrawRoomContentMarkers(*overlay, MarkerRoomFor(game, largeRoom), *contents, state);
            }
        }
        const CanvasMaker make = [&] {
            // The layout is copied into the room, so the maker can be called a second time.
            std::vector<CanvasRoom> rooms{CanvasRoom{key & 0xFF, key >> 8, layout, {0, 0, width, height}}};
            return std::make_unique<AnimatedCanvas>(game.Image(), width, height, 0, std::move(rooms));
        };
        return Animate(make, overlay.get(), scale, out);
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
}

FileResult AnimatePlane(const GameData& game, int plane, int scale, ContentLayers layers, AnimatedPicture& out,
                        ObjectSpriteBook* book) {
    try {
        const PlaneGeometry geometry = game.PlaneGeometryOf(plane);
        // The plane is walked once; each canvas the maker builds gets its own copy of these rooms.
        const std::vector<CanvasRoom> rooms = PlaneCanvasRooms(game, plane);
        std::unique_ptr<RgbImage> overlay;
        if (layers.Any()) {
            overlay = std::make_unique<RgbImage>(geometry.Width(), geometry.Height(), kNoMarker);
            DrawPlaneContents(*overlay, game, plane, layers, {}, book);
        }
        const CanvasMaker make = [&] {
            return std::make_unique<AnimatedCanvas>(game.Image(), geometry.Width(), geometry.Height(),
                                                    kPlaneBackground, rooms);
        };
        return Animate(make, overlay.get(), scale, out);
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
}

// The animation is encoded in memory first, and its frame count decides whether it or a still
// picture goes to `path`.
FileResult ExportAnimatedPlane(const GameData& game, int plane, const std::string& path, int scale, bool indexed,
                               ContentLayers layers, AnimatedPicture* made, ObjectSpriteBook* book) {
    AnimatedPicture picture;
    // On failure nothing has been written and `made` is left as it was.
    if (FileResult result = AnimatePlane(game, plane, scale, layers, picture, book); !result) return result;
    if (made != nullptr) *made = picture;
    if (picture.frames <= 1) {
        // Sprites are asked for first, because that export takes the markers along as a flag; the
        // marker export serves markers alone.
        if (layers.sprites) return ExportPlaneSprites(game, plane, path, scale, indexed, layers.markers, book);
        return layers.markers ? ExportPlaneContents(game, plane, path, scale, indexed)
                              : ExportPlane(game, plane, path, scale, indexed);
    }
    return WriteWholeFile(path, picture.png.data(), picture.png.size());
}

}  // namespace quillot
