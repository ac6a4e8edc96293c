// What each control of the editing panel does, said on hover.

#include "views/EditingPanelLayout.h"

namespace quillot {

void EditingPanelLayout::GiveToolTips() {
    const struct {
        wxWindow* control;
        const char* tip;
    } tips[] = {
        {areaClassSpin, "Loads this area's graphics, palette and tileset into the room on show"},
        {addTwoCheck, "Ages: show the plane's rooms from the room group two above (the past "
                      "dungeons' second groups)"},
        {seasonSpin, "Shows the room in another season: -1 none (the plane's own), 0 spring, "
                     "1 summer, 2 autumn, 3 winter"},
        {paletteSpin, "Loads this palette set"},
        {primaryGfxSpin, "Loads this primary graphics set into video RAM"},
        {secondaryGfxSpin, "Loads this secondary graphics set into video RAM"},
        {animationGfxSpin, "Loads this animation graphics set into video RAM"},
        {tilesetSpin, "Loads this tileset (the metatiles)"},
        {paletteView, "The palette: 8 palettes of 4 colours; hover for a colour's values"},
        {vramView, "Video RAM: the tiles loaded; hover for a tile's number and address"},
        {tilesetView, "The metatiles of the tileset; hover for a metatile's number"},
        {mapView, "The room: arrow keys step to the next room, Page Up and Page Down change "
                  "plane, Alt+Left goes back; hover names what lies under the pointer"},
        {minimapView, "The plane's rooms: click one to show it"},
        {planeChoice, "The plane shown"},
        {infoText, "The numbers of the room on show"},
        {contentsLines, "What the room holds that has no marker in the room view"},
    };
    for (const auto& t : tips) t.control->SetToolTip(t.tip);
}

}  // namespace quillot
