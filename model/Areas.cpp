// Area records (with the per-season records of Seasons) and the loading of
// an area: its palette set, its three graphics sets and its tileset.

#include "model/GameData.h"

namespace quillot {

namespace {

constexpr uint8_t kSeasonalMarker = 0xFF;  // byte 0 of a record that points to four

}  // namespace

MemoryCursor GameData::AreaRecord(int area, int season) const {
    MemoryCursor record = At(kAreaBank, Tables().areaTable + 8 * int64_t{AreaTableIndex(area)});
    if (gameId_ != Ages && record.Byte(0) == kSeasonalMarker) {
        const uint16_t seasons = static_cast<uint16_t>(record.Byte(1) | (record.Byte(2) << 8));
        record = At(kAreaBank, seasons).Plus(static_cast<int32_t>(8 * int64_t{season}));
    }
    return record;
}

bool GameData::AreaHasSeasons(int area) const {
    return gameId_ != Ages &&
           At(kAreaBank, Tables().areaTable + 8 * int64_t{AreaTableIndex(area)}).Byte(0) == kSeasonalMarker;
}

uint8_t GameData::AreaLayoutGroup(int area, int season) const { return AreaRecord(area, season).Byte(6); }

void GameData::LoadArea(int area, int season) {
    const int key = static_cast<int>(static_cast<unsigned>(area) + 256u * static_cast<unsigned>(season));
    if (key == loaded_.areaKey) return;
    loaded_.areaKey = key;

    const MemoryCursor record = AreaRecord(area >= kRecordAreaBase ? area : area & 0x7F, season);
    const int flags1 = loaded_.flags1 = record.Byte(0);
    const int flags2 = loaded_.flags2 = record.Byte(1);
    LoadPalette(record.Byte(4));
    LoadAreaGraphics(record.Byte(3), record.Byte(2), record.Byte(7));
    // Ages areas of this kind show palette 6 of metatiles 64-127 as palette 0.
    const bool paletteSix = gameId_ == Ages && (flags1 & 0x70) == 0 && (flags2 & 0x80) && !(flags2 & 0x02);
    LoadAreaTileset(record.Byte(5) + (paletteSix ? 0x100 : 0));
}

}  // namespace quillot
