// What each control of the editing panel does, said on hover. The picture
// views speak through the status bar instead: a tip would cover the
// picture the pointer is reading.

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
        {planeChoice, "The plane shown"},
        {infoText, "The numbers of the room on show"},
        {contentsLines, "What the room holds that has no marker in the room view"},
    };
    for (const auto& t : tips) t.control->SetToolTip(t.tip);
}

}  // namespace quillot
