#pragma once
// What the program remembers of its windows between runs, beside the recent
// files in the settings store: the main window's size, position and
// maximised state, the room view's zoom, the plane window's zoom and grid
// lines, and whether the rooms' contents are marked and their objects drawn.

#include <wx/config.h>
#include <wx/toplevel.h>

namespace quillot {

class PlaneWindow;

// Puts the window where it was when last closed, if that place is still on
// one of the screens; otherwise it keeps its own.
void RestoreWindowPlace(wxConfigBase& config, wxTopLevelWindow& window);
void SaveWindowPlace(wxConfigBase& config, const wxTopLevelWindow& window);

void RestorePlaneView(wxConfigBase& config, PlaneWindow& window);
void SavePlaneView(wxConfigBase& config, const PlaneWindow& window);

// The room view's zoom: kFitRoomZoom (ScaledLayout.h) until one is chosen.
int RestoreRoomZoom(wxConfigBase& config);
void SaveRoomZoom(wxConfigBase& config, int zoom);

// View > Room Contents: off until it is first turned on.
bool RestoreContentsShown(wxConfigBase& config);
void SaveContentsShown(wxConfigBase& config, bool shown);
// View > Object Sprites: off unless the store says on.
bool RestoreSpritesShown(wxConfigBase& config);
void SaveSpritesShown(wxConfigBase& config, bool shown);
// View > Animate Tiles: off unless the store says on.
bool RestoreTilesAnimated(wxConfigBase& config);
void SaveTilesAnimated(wxConfigBase& config, bool on);

}  // namespace quillot
