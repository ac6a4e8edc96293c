/*
 * Turns each room the oracle expects into packed colours through that room's own palette RAM, then
 * copies it into its grid cell on a grey plane.
 */
#include "tests/support/ExpectedPlane.h"

namespace quillot::test {

RgbImage ExpectedRoomInColour(const cart::ExpectedRoom& room) {
    const std::vector<uint8_t> rgb = cart::ExpectedRgbPalette(room.paletteRam);
    RgbImage out(room.picture.Width(), room.picture.Height());
    for (int y = 0; y < room.picture.Height(); ++y)
        for (int x = 0; x < room.picture.Width(); ++x) {
            const size_t c = room.picture.At(x, y);
            // The first palette byte goes into the low bits: 0x10, 0x20, 0x30 pack to 0x302010.
            out.At(x, y) = rgb[3 * c] | rgb[3 * c + 1] << 8 | rgb[3 * c + 2] << 16;
        }
    return out;
}

RgbImage ExpectedPlane(cart::RoomOracle& oracle, const GameData& game, int plane, bool addTwo, int season) {
    const PlaneSize size = game.PlaneDimensions(plane);
    const int roomW = size.metatilesAcross * 16, roomH = size.metatilesDown * 16;
    RgbImage out(size.roomsAcross * roomW, size.roomsDown * roomH);
    out.Fill(kPlaneGrey);
    for (int y = 0; y < size.roomsDown; ++y)
        for (int x = 0; x < size.roomsAcross; ++x) {
            const RgbImage room = ExpectedRoomInColour(oracle.Expect(x, y, plane, addTwo, season));
            // A room larger than its cell is cut at the cell's edge, so it cannot overwrite its
            // neighbour; a smaller one leaves grey to its right and below.
            for (int py = 0; py < room.Height() && py < roomH; ++py)
                for (int px = 0; px < room.Width() && px < roomW; ++px)
                    out.At(x * roomW + px, y * roomH + py) = room.At(px, py);
        }
    return out;
}

}  // namespace quillot::test
