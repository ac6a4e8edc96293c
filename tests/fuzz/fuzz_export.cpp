// The exporter's pictures from a whole cartridge image: the loaded tileset
// and room, a plane in one of its variants, the minimaps and, now and then,
// the comparison of the image with a changed copy; each enlarged as the
// exporter may enlarge it, encoded as a PNG in memory and read back with
// libpng, which must give the picture's own colours.

#include <png.h>

#include <algorithm>
#include <set>
#include <cstdint>
#include <vector>

#include "export/batch/Exports.h"
#include "export/diff/CartridgeDiff.h"
#include "export/diff/ContentsDiff.h"
#include "export/diff/PlaceNamesDiff.h"
#include "export/diff/TextsDiff.h"
#include "export/pictures/ContentMarkers.h"
#include "export/pictures/Minimaps.h"
#include "export/pictures/PictureAssembly.h"
#include "export/pictures/Scaling.h"
#include "export/png/PngWriter.h"
#include "export/rooms/RoomStateListing.h"
#include "model/RoomStates.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/ImageInput.h"

namespace quillot::fuzz {
namespace {

// Larger factors only repeat the same pixels at more cost.
constexpr int kLargestFuzzedScale = 3;
constexpr int kAffordableRooms = 64;
constexpr size_t kAffordableTexts = 1024;
constexpr int kCropSide = 256;
// A colour no picture holds: Blit copies every pixel.
constexpr uint32_t kNoKey = 0xFF000000;

std::vector<uint8_t> ReadBack(const std::vector<uint8_t>& png, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) Fail(image.message);
    Expect(static_cast<int>(image.width) == width && static_cast<int>(image.height) == height,
           "PNG of the picture's size");
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) Fail(image.message);
    return pixels;
}

// No PNG holds a picture without pixels: the writer says so. Every other
// picture must encode.
void ExpectEncodedUnlessEmpty(const FileResult& encoded, bool empty) {
    if (!empty) {
        Expect(static_cast<bool>(encoded), encoded.Reason().c_str());
        return;
    }
    Expect(!encoded && encoded.Reason().find("the picture is empty") != std::string::npos,
           "an empty picture is refused as empty");
}

void CheckPng(const IndexedImage& picture, const RgbPalette& palette) {
    std::vector<uint8_t> png;
    const FileResult encoded = EncodeIndexedPng(picture, palette, png);
    ExpectEncodedUnlessEmpty(encoded, picture.Empty());
    if (picture.Empty()) return;
    Expect(ReadBack(png, picture.Width(), picture.Height()) == ToRgb24(picture, palette),
           "indexed PNG reads back as its picture");
}

void CheckPng(const RgbImage& picture) {
    std::vector<uint8_t> png;
    const FileResult encoded = EncodeRgbPng(picture, png);
    ExpectEncodedUnlessEmpty(encoded, picture.Empty());
    if (picture.Empty()) return;
    Expect(ReadBack(png, picture.Width(), picture.Height()) == ToRgb24(picture),
           "true-colour PNG reads back as its picture");
}

// Compressing megapixels only exercises zlib: the PNG round trip of a plane
// takes a window of it, at most kCropSide square, from (x, y) on.
RgbImage Crop(const RgbImage& picture, int x, int y) {
    x = picture.Width() > 0 ? x % picture.Width() : 0;
    y = picture.Height() > 0 ? y % picture.Height() : 0;
    RgbImage window(std::min(kCropSide, picture.Width() - x), std::min(kCropSide, picture.Height() - y));
    Blit(window, picture, 0, 0, x, y, window.Width(), window.Height(), kNoKey);
    return window;
}

}  // namespace
}  // namespace quillot::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillot;
    using namespace quillot::fuzz;
    ImageInput input(data, size);
    const Choices& choose = input.choices;

    GameData game;
    game.Attach(input.image);
    const int plane = choose[0] % game.PlaneCount();
    const PlaneSize dims = game.PlaneDimensions(plane);
    const int scale = 1 + choose[1] % kLargestFuzzedScale;
    const PlaneVariant variant{(choose[2] & 1) != 0, SeasonOverrideFrom(choose[3] % 5 - 1)};
    game.SetRoomState(kRoomStates[choose[14] % 3]);
    game.SelectRoom({plane, choose[4] % dims.roomsAcross, choose[5] % dims.roomsDown, variant.addTwo,
                     variant.season});

    CheckPng(ScaleNearest(TilesetPicture(game), scale), game.Colours());
    CheckPng(ScaleNearest(MapPicture(game), scale), game.Colours());
    // A plane of 16 x 16 rooms costs four of 8 x 8: one input in sixteen
    // composes the large ones, so the fuzzer spends its time on many inputs.
    const bool affordable = dims.roomsAcross * dims.roomsDown <= kAffordableRooms || (choose[6] & 0x1E) == 0;
    const int cropX = choose[12] * 16, cropY = choose[13] * 16;
    if (affordable) {
        const RgbImage planePicture = ComposePlane(game, plane, variant);
        Expect(planePicture.Width() == dims.roomsAcross * dims.metatilesAcross * 16 &&
                   planePicture.Height() == dims.roomsDown * dims.metatilesDown * 16,
               "a plane picture holds its rooms");
        CheckPng(Crop(planePicture, cropX, cropY));
    }

    // Comparing two images composes the plane twice and reads its group's
    // contents twice: only for planes of at most kAffordableRooms rooms,
    // which run the same code as the large ones in a fraction of the time.
    const bool smallPlane = dims.roomsAcross * dims.roomsDown <= kAffordableRooms;
    const int extra = affordable ? choose[7] % 16 : -1;
    switch (extra == 1 && !smallPlane ? -1 : extra) {
        case 0:
            for (const RgbImage& minimap : BuildPlaneMinimaps(game)) CheckPng(minimap);
            break;
        case 1: {
            // The same image with one byte changed somewhere.
            Bytes modified = input.image;
            if (!modified.empty()) {
                const size_t at = static_cast<size_t>((choose[8] << 16) | (choose[9] << 8) | choose[10]) % modified.size();
                modified[at] = static_cast<uint8_t>(modified[at] ^ (choose[11] | 1));
            }
            GameData before, after;
            before.Attach(input.image);
            after.Attach(modified);
            // The contents of the plane's group only: all eight groups of a
            // garbage image, read twice, would take most of the input's time.
            const int group = PlaneVariantGroup(after, plane, false);
            const std::vector<RoomContents> was = ReadGroupRoomContents(before, group);
            const std::vector<RoomContents> is = ReadGroupRoomContents(after, group);
            std::set<int> contentsChanged;
            for (size_t room = 0; room < was.size() && room < is.size(); ++room)
                for (const ContentDifference& d : DiffRoomContents(after.Game(), was[room], is[room])) {
                    Expect(d.group == group && d.room == static_cast<int>(room), "a difference names its room");
                    contentsChanged.insert(d.group * 256 + d.room);
                }
            // The texts and place names: each difference has a side, and an
            // image against itself differs nowhere.
            const PlaceNames namesBefore(before), namesAfter(after);
            // Every text of both images is decoded: a garbage table of tens
            // of thousands of ids takes seconds, so only modest tables.
            if (namesBefore.Texts().AllIds().size() + namesAfter.Texts().AllIds().size() <= kAffordableTexts)
                for (const TextDifference& d : DiffTexts(namesBefore.Texts(), namesAfter.Texts()))
                    Expect(d.before.has_value() || d.after.has_value(), "a text difference has a side");
            for (const PlaceDifference& d : DiffPlaceNames(namesBefore, namesAfter))
                Expect(!d.before.is_null() || !d.after.is_null(), "a place difference has a side");
            Expect(DiffPlaceNames(namesBefore, namesBefore).empty(), "names differ from themselves nowhere");
            const PlaneDiff diff = DiffPlane(input.image, modified, plane, contentsChanged);
            Expect(diff.rooms.empty() == diff.picture.Empty(), "a picture when rooms changed");
            CheckPng(Crop(diff.picture, cropX, cropY));
            break;
        }
        case 2: {
            // Every room in its first-seen and changed states, listed.
            const std::vector<RoomStateEntry> rooms = ListRoomStates(game);
            Expect(RoomStatesText(rooms).empty() == rooms.empty(), "a line for every listed room");
            (void)RoomStatesJson(game.Game(), rooms);
            break;
        }
        default: break;
    }
    return 0;
}
