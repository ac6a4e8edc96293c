// Writes the demo cartridge with names for the atlas's browser test: its
// present overworld's map cells name regions of rooms (two of them one
// name apart, two small runs of long names side by side), two dungeons have
// names and floors, and a sign stands in room 0x11. With --still, no area
// names an animation set, so nothing moves.
//   write-named-demo OUT.gbc [--still]

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tools/demo/DemoCartridge.h"

namespace {

using namespace quillot;

// A text of characters, each "\n" a line break.
cart::TextDesc Text(const std::string& text) {
    cart::TextDesc desc;
    size_t from = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; from = at + 1, at = text.find('\n', from)) {
        desc.pieces.push_back(cart::Chars(text.substr(from, at - from)));
        desc.pieces.push_back(cart::LineBreak());
    }
    desc.pieces.push_back(cart::Chars(text.substr(from)));
    return desc;
}

cart::CartridgeDescription NamedDemo(bool still) {
    cart::CartridgeDescription desc = demo::MakeDemoDescription();
    if (still)
        for (auto& area : desc.areas) {
            area.second.record.animation = 0xFF;
            if (area.second.seasons)
                for (auto& season : *area.second.seasons) season.animation = 0xFF;
        }
    // The present overworld is outdoors, so each room shows its own map cell.
    for (uint8_t area : desc.roomAreas[0]) desc.areas[area & 0x7F].record.flags2 |= 0x01;
    cart::TextsDesc texts;
    texts.groups[0x02] = {Text("   Maku Road"), Text(" Level 1\n  Spirit's Grave")};
    texts.groups[0x03] = {Text(""), Text("Lynna City"), Text("Yoll Graveyard"), Text("Nuun Highlands"),
                          Text("Talus Peaks Lookout"), Text("Rolling Ridge West")};
    texts.groups[0x2E] = {Text("Welcome to\nLynna City")};
    constexpr int kCells = 14;
    texts.mapCells[0] = Bytes(kCells * kCells, 0x00);
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x)
            texts.mapCells[0][static_cast<size_t>(y * kCells + x)] = y >= 7 ? 3 : x < 7 ? 1 : 2;
    texts.mapCells[0][12 * kCells + 12] = 2;
    texts.mapCells[0][9 * kCells + 3] = 4;
    texts.mapCells[0][9 * kCells + 4] = 5;
    texts.dungeonTextIndices = Bytes(16, 0x00);
    texts.dungeonTextIndices[1] = 0x01;
    // Dungeon 0 on floors 0 and 1, dungeon 1 on floor 2.
    texts.dungeonData = {{0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00},
                         {0x00, 0x00, 0x02, 0x01, 0x02, 0x00, 0x00, 0x00}};
    texts.floorLabelTiles = {0x9B, 0x91, 0x80, 0x91, 0x80, 0x91};
    texts.signLists = {{}, {cart::SignDesc{0x33, 0x11, 0x00}}};
    texts.signListOfGroup[0] = 1;
    desc.texts = texts;
    return desc;
}

}  // namespace

int main(int argc, char** argv) {
    const bool still = argc == 3 && std::string(argv[2]) == "--still";
    if (argc != 2 && !still) {
        std::fprintf(stderr, "usage: write-named-demo OUT.gbc [--still]\n");
        return 2;
    }
    const cart::BuildResult built = cart::BuildCartridge(NamedDemo(still));
    if (!built.Ok()) {
        std::fprintf(stderr, "write-named-demo: %s\n", built.error.c_str());
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(built.image.data()), static_cast<std::streamsize>(built.image.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "write-named-demo: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
