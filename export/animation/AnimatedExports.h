#pragma once
// The animated pictures of the exports: the loaded room and whole planes
// as animated PNGs over one cycle of their tile animations, one frame per
// picture that differs from the one before. The first frame is the picture
// the game shows once the area has loaded (in Ages after its three load
// steps, so it can differ from the still picture). Markers and sprites of
// the rooms' contents stay still over the moving tiles.

#include <cstdint>
#include <string>
#include <vector>

#include "model/FileResult.h"
#include "model/GameData.h"
#include "model/RoomContents.h"
#include "export/pictures/ContentSprites.h"

namespace quillot {

struct AnimatedPicture {
    std::vector<uint8_t> png;  // the animated PNG; empty when nothing moves
    int frames = 0;            // frames in it (1: nothing moves, the still picture is the export)
    int cycleFrames = 0;       // screen frames of one cycle
    bool cut = false;          // the cycle was longer than 60 seconds and stops there
};

// The room `game` has loaded (15 columns of a large room); with `contents`,
// its layers (in `state`, see RoomConditions.h).
FileResult AnimateLoadedRoom(const GameData& game, int scale, const RoomContents* contents, ContentLayers layers,
                             bool largeRoom, const std::optional<int>& state, AnimatedPicture& out);

// A whole plane, every room in its own area's animation, with every room's
// layers. `book`: the sprite pictures shared by a batch (none: its own).
FileResult AnimatePlane(const GameData& game, int plane, int scale, ContentLayers layers, AnimatedPicture& out,
                        ObjectSpriteBook* book = nullptr);

// The plane file of `plane --animated`: the animation, or the still picture
// (as ExportPlane, ExportPlaneContents and ExportPlaneSprites write it)
// when nothing moves.
FileResult ExportAnimatedPlane(const GameData& game, int plane, const std::string& path, int scale, bool indexed,
                               ContentLayers layers, AnimatedPicture* made = nullptr,
                               ObjectSpriteBook* book = nullptr);

}  // namespace quillot
