/*
 * Names and builds the script that hands the page one plane's tiles in its other room states; it
 * writes nothing to disk itself.
 */
#include "export/atlas/AtlasStates.h"

#include "export/atlas/AtlasData.h"
#include "export/batch/FileNaming.h"
#include "model/RoomStates.h"

namespace quillot {

std::string AtlasStateDataName(int plane) {
    return "data/states" + HexDigits(static_cast<uint32_t>(plane), 2) + ".js";
}

std::string AtlasStatesScript(int plane, RoomState shown, const std::vector<AtlasStateLevels>& states) {
    // The shared object and its states are created here only when missing, so the scripts of
    // several planes can load in any order without wiping each other's entries.
    std::string text = "(window.quillotAtlas = window.quillotAtlas || {planes: []}).states = "
                       "window.quillotAtlas.states || {};\nwindow.quillotAtlas.states[" +
                       std::to_string(plane) + "] = {\"shown\":\"" + RoomStateKey(shown) + "\",\"states\":{";
    for (size_t i = 0; i < states.size(); ++i) {
        text += (i ? ",\"" : "\"") + std::string(RoomStateKey(states[i].state)) + "\":";
        text += states[i].same ? std::string("null") : AtlasLevelsJson(states[i].levels);
    }
    return text + "}};\n";
}

}  // namespace quillot
