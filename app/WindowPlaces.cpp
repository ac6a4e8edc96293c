/*
 * Reads and writes the window settings kept between runs, in pairs of Restore and Save functions
 * that share their keys. Restored positions and zooms are checked before use; one that is absent
 * or out of range leaves the window as it is or gives the default. The Save functions only write
 * to the config, and flushing it is left to the caller.
 */
#include "app/WindowPlaces.h"

#include <wx/display.h>

#include "views/PlaneWindow.h"
#include "views/ScaledLayout.h"

namespace quillot {
namespace {

// These names are the stored format: after a renaming, values saved under the old name are no
// longer found.
constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kMaximized = "windowMaximized";
constexpr const char* kPlaneZoom = "planeZoom";
constexpr const char* kPlaneGrid = "planeGrid";
constexpr const char* kContents = "roomContents";
constexpr const char* kAnimateTiles = "animateTiles";
constexpr const char* kSprites = "objectSprites";
constexpr const char* kRoomZoom = "roomZoom";

}  // namespace

void RestoreWindowPlace(wxConfigBase& config, wxTopLevelWindow& window) {
    long x, y, width, height;
    // All four values must be there. Read leaves its variable unset when a key is absent, and the
    // chain of tests then keeps the incomplete place from being used.
    if (config.Read(kX, &x) && config.Read(kY, &y) && config.Read(kWidth, &width) &&
        config.Read(kHeight, &height)) {
        // A place at x 100, y 50 and 800 wide is tested at the point (500, 58).
        const wxRect place{int(x), int(y), int(width), int(height)};
        // A screen that was unplugged since must not hide the window: the
        // title bar's middle has to be on one that is there now.
        const bool onScreen = place.width > 0 && place.height > 0 &&
                              wxDisplay::GetFromPoint(wxPoint(place.x + place.width / 2,
                                                              place.y + 8)) != wxNOT_FOUND;
        if (onScreen) window.SetSize(place);
    }
    // A window only ever closed maximised has no ordinary place yet, and
    // still opens maximised.
    bool maximized = false;
    // Maximised after the size is set, so the saved place is the one the window returns to when
    // made ordinary.
    if (config.Read(kMaximized, &maximized) && maximized) window.Maximize();
}

void SaveWindowPlace(wxConfigBase& config, const wxTopLevelWindow& window) {
    config.Write(kMaximized, window.IsMaximized());
    // A maximised window keeps the ordinary place it had, for when it is
    // made ordinary again.
    if (window.IsMaximized() || window.IsIconized()) return;
    const wxRect place = window.GetRect();
    config.Write(kX, long(place.x));
    config.Write(kY, long(place.y));
    config.Write(kWidth, long(place.width));
    config.Write(kHeight, long(place.height));
}

void RestorePlaneView(wxConfigBase& config, PlaneWindow& window) {
    double zoom = 0;
    // A zoom outside 1/64 to kMaxZoom is ignored and the view keeps its own.
    if (config.Read(kPlaneZoom, &zoom) && zoom >= 1.0 / 64 && zoom <= ZoomedPictureView::kMaxZoom)
        window.View()->SetZoom(zoom);
    bool grid = false;
    if (config.Read(kPlaneGrid, &grid)) window.ShowGrid(grid);
}

void SavePlaneView(wxConfigBase& config, const PlaneWindow& window) {
    config.Write(kPlaneZoom, window.View()->Zoom());
    config.Write(kPlaneGrid, window.View()->GridShown());
}

int RestoreRoomZoom(wxConfigBase& config) {
    long zoom = kFitRoomZoom;
    // An absent key, a zoom below 1 and one above kMaxViewScale are treated alike.
    if (!config.Read(kRoomZoom, &zoom) || zoom < 1 || zoom > kMaxViewScale) return kFitRoomZoom;
    return int(zoom);
}

void SaveRoomZoom(wxConfigBase& config, int zoom) { config.Write(kRoomZoom, long(zoom)); }

bool RestoreContentsShown(wxConfigBase& config) {
    bool shown = false;
    // Read is false for an absent key, so only a stored true turns this on.
    return config.Read(kContents, &shown) && shown;
}

void SaveContentsShown(wxConfigBase& config, bool shown) { config.Write(kContents, shown); }

bool RestoreSpritesShown(wxConfigBase& config) {
    bool shown = false;
    return config.Read(kSprites, &shown) && shown;
}

void SaveSpritesShown(wxConfigBase& config, bool shown) { config.Write(kSprites, shown); }

bool RestoreTilesAnimated(wxConfigBase& config) {
    bool on = false;
    return config.Read(kAnimateTiles, &on) && on;
}

void SaveTilesAnimated(wxConfigBase& config, bool on) { config.Write(kAnimateTiles, on); }

}  // namespace quillot
