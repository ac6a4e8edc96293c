// The plane window's tiles in motion: the rooms' animation drawn into the
// picture under whatever the window drew over the tiles.

#include "export/pictures/PictureAssembly.h"
#include "views/PictureBitmaps.h"
#include "views/PlaneWindow.h"

namespace quillot {

namespace {
constexpr uint32_t kNotOver = 0xFE000000;  // no colour has bits 24-31 set
}

void PlaneWindow::AnimateTiles(bool on) {
    if (on == animate_) return;
    animate_ = on;
    // Composed again: the still picture, or the animation from its load.
    animation_.Stop();
    shownKey_.reset();
    if (IsShown()) Follow();
}

void PlaneWindow::StartAnimation() {
    animation_.Stop();
    if (!animate_ || !document_.HasImage()) return;
    std::unique_ptr<AnimatedCanvas> canvas = MakePlaneCanvas(document_.Model(), plane_, Variant());
    if (canvas->Changes().size() < 2) return;
    // Markers and sprites are what the picture has beyond its plain tiles.
    const RgbImage plain = ComposePlane(document_.Model(), plane_, Variant());
    over_ = RgbImage(picture_.Width(), picture_.Height(), kNotOver);
    if (plain.Width() == picture_.Width() && plain.Height() == picture_.Height())
        for (int y = 0; y < picture_.Height(); ++y)
            for (int x = 0; x < picture_.Width(); ++x)
                if (picture_.At(x, y) != plain.At(x, y)) over_.At(x, y) = picture_.At(x, y);
    animation_.onStep = [this](const RgbImage& tiles, const PixelRect& changed) { ShowAnimationStep(tiles, changed); };
    animation_.Start(std::move(canvas));
}

void PlaneWindow::ShowAnimationStep(const RgbImage& tiles, const PixelRect& changed) {
    if (tiles.Width() != picture_.Width() || tiles.Height() != picture_.Height()) return;
    RgbImage part(changed.width, changed.height);
    for (int y = 0; y < changed.height; ++y)
        for (int x = 0; x < changed.width; ++x) {
            const int px = changed.x + x, py = changed.y + y;
            const uint32_t over = over_.At(px, py);
            picture_.At(px, py) = part.At(x, y) = over != kNotOver ? over : tiles.At(px, py);
        }
    view_->ShowPicturePart(ToImage(part), wxPoint(changed.x, changed.y));
}

}  // namespace quillot
