/*
 * Builds the picture a whole plane should have, asking the oracle for one room at a time and
 * turning that room's colour indices into RGB through its own palette. Pixels no room covers keep
 * the background colour.
 */
#include "tests/export/ExpectedPlane.h"

#include "export/PictureAssembly.h"

namespace quillot::test {

RgbImage ExpectedPlane(cart::RoomOracle& oracle, const GameData& game, int plane, bool addTwo, int season) {
    const PlaneSize size = game.PlaneDimensions(plane);
    const int roomW = size.metatilesAcross * 16, roomH = size.metatilesDown * 16;
    RgbImage out(size.roomsAcross * roomW, size.roomsDown * roomH);
    out.Fill(kPlaneBackground);
    for (int y = 0; y < size.roomsDown; ++y)
        for (int x = 0; x < size.roomsAcross; ++x) {
            const cart::ExpectedRoom room = oracle.Expect(x, y, plane, addTwo, season);
            const std::vector<uint8_t> rgb = cart::ExpectedRgbPalette(room.paletteRam);
            // Stops at the room's cell, so a larger picture can't spill into the next room.
            for (int py = 0; py < room.picture.Height() && py < roomH; ++py)
                for (int px = 0; px < room.picture.Width() && px < roomW; ++px) {
                    const size_t c = room.picture.At(px, py);
                    // The first palette byte goes lowest: 0x12, 0x34, 0x56 become 0x563412.
                    out.At(x * roomW + px, y * roomH + py) =
                        rgb[3 * c] | rgb[3 * c + 1] << 8 | rgb[3 * c + 2] << 16;
                }
        }
    return out;
}

}  // namespace quillot::test
