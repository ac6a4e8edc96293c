#pragma once
// The atlas's state switch: each plane's tiles in every room state besides
// the one its own data shows (--state, "as decoded" by default), as a data
// script of its own (data/statesNN.js). A state that changes nothing on the
// plane lists no tiles; the tiles of a state that does are named as all
// tiles are, so those it shares with the plane are the same files.

#include <string>
#include <vector>

#include "export/atlas/AtlasTiles.h"
#include "model/RoomState.h"

namespace quillot {

struct AtlasStateLevels {
    RoomState state = RoomState::Decoded;
    bool same = true;  // the plane's picture is the shown state's
    std::vector<AtlasLevel> levels;
};

// "data/states0A.js"
std::string AtlasStateDataName(int plane);
// quillotAtlas.states[plane] = {shown: "decoded", states: {"first-seen":
// null (the same tiles) or {tileNames, levels}, ...}}.
std::string AtlasStatesScript(int plane, RoomState shown, const std::vector<AtlasStateLevels>& states);

}  // namespace quillot
