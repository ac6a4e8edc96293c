#include "tests/cartbuilder/StatesOracle.h"

#include <algorithm>

namespace quillot::cart {
namespace {

struct Room {
    ExpectedRoomState& out;
    int height;
    void Set(int yx, int metatile, const std::string& condition) {
        const int x = yx & 15, y = yx >> 4;
        if (x >= out.width || y >= height) return;
        uint8_t& cell = out.cells[static_cast<size_t>(y * out.width + x)];
        out.changes.push_back({yx, cell, metatile, condition});
        cell = static_cast<uint8_t>(metatile);
    }
    void Replace(int from, int to, const std::string& condition) {
        for (int i = 0; i < static_cast<int>(out.cells.size()); ++i)
            if (out.cells[static_cast<size_t>(i)] == from) Set(16 * (i / out.width) + i % out.width, to, condition);
    }
};

std::string BitWords(int bit) {
    switch (bit) {
        case 7: return "after the room's event";
        case 6: return "room-specific state";
        case 5: return "after the item is taken";
        case 4: return "after the room is visited";
        default: return "door/wall opened";
    }
}

std::string MaskWords(int mask) {
    std::vector<std::string> words;
    for (int bit = 0; bit < 8; ++bit)
        if ((mask >> bit) & 1) {
            const std::string w = BitWords(bit);
            if (std::find(words.begin(), words.end(), w) == words.end()) words.push_back(w);
        }
    std::string joined;
    for (const std::string& w : words) joined += (joined.empty() ? "" : " or ") + w;
    return joined;
}

// Group g's records, and those of the lists after it while a list has no end.
std::vector<TileChangeRecordDesc> TileChangesOf(const StatesDesc& s, int group) {
    std::vector<TileChangeRecordDesc> records;
    for (int g = group; g < 8; ++g) {
        const TileChangeListDesc& list = s.tileChanges[static_cast<size_t>(g)];
        records.insert(records.end(), list.records.begin(), list.records.end());
        if (list.ended) break;
    }
    return records;
}

const ChestRecordDesc* FirstChest(const CartridgeDescription& desc, int group, int room) {
    if (!desc.contents) return nullptr;
    const ContentsDesc& c = *desc.contents;
    for (size_t i = static_cast<size_t>(c.chestListOfGroup[static_cast<size_t>(group)]); i < c.chestLists.size(); ++i) {
        for (const ChestRecordDesc& chest : c.chestLists[i].chests)
            if (chest.room == room) return &chest;
        if (c.chestLists[i].terminated) break;
    }
    return nullptr;
}

}  // namespace

ExpectedRoomState ExpectRoomState(const CartridgeDescription& desc, int group, int room, int season, RoomState state) {
    ExpectedRoomState out;
    const Bytes& areas = desc.roomAreas[static_cast<size_t>(group)];
    const int areaNumber = room < static_cast<int>(areas.size()) ? areas[static_cast<size_t>(room)] & 0x7F : 0;
    AreaRecordDesc area;
    if (const auto it = desc.areas.find(areaNumber); it != desc.areas.end())
        area = it->second.seasons ? (*it->second.seasons)[static_cast<size_t>(season & 3)] : it->second.record;
    const auto layoutGroup = desc.layoutGroups.find(area.layoutGroup);
    const bool small = layoutGroup == desc.layoutGroups.end() || layoutGroup->second.small;
    out.width = small ? 10 : 16;
    const int height = small ? 8 : 11;
    out.cells.assign(static_cast<size_t>(out.width * height), 0);
    if (layoutGroup != desc.layoutGroups.end())
        if (const auto r = layoutGroup->second.rooms.find(room); r != layoutGroup->second.rooms.end()) {
            const Bytes& cells = r->second.cells;
            std::copy_n(cells.begin(), std::min(cells.size(), out.cells.size()), out.cells.begin());
        }
    if (!desc.states) return out;
    const StatesDesc& s = *desc.states;
    const bool ages = desc.game == Ages;
    const bool changed = state == RoomState::Changed;
    out.byCode = (ages || group != 2) && std::count(s.codeRooms[static_cast<size_t>(group)].begin(),
                                                    s.codeRooms[static_cast<size_t>(group)].end(), room) > 0;
    if (state == RoomState::Decoded) return out;
    Room r{out, height};

    if (ages && changed) {
        if (area.flags2 & 0x40) r.Replace(0xEB, 0x3B, "pollution fixed");
        else if (area.flags2 & 0x01) r.Replace(0xEB, 0xFC, "pollution fixed");
    }
    for (const TileChangeRecordDesc& t : TileChangesOf(s, group)) {
        if (t.room != room) continue;
        if (ages && t.mask == 0xF0) r.Set(t.yx, t.metatile, "in an unlinked game");
        else if (ages && t.mask == 0xF1) continue;
        else if (ages && t.mask == 0xF2) {
            if (!changed) break;
            r.Set(t.yx, t.metatile, "after the game is finished");
        } else if (changed) r.Set(t.yx, t.metatile, MaskWords(t.mask));
    }
    if (!changed) return out;
    const int column = ages ? (area.flags1 >> 4) & 7 : group;
    const int bits[] = {0, 1, 2, 3, 7};
    for (int row = 0; row < 5; ++row)
        if (const auto it = s.substitutions.find({row, column}); it != s.substitutions.end())
            for (const SubstitutionPairDesc& p : it->second) r.Replace(p.from, p.to, BitWords(bits[row]));
    if (const ChestRecordDesc* chest = FirstChest(desc, group, room)) r.Set(chest->yx, 0xF0, "chest opened");
    if (group == 4 || group == 5)
        for (const SwitchRecordDesc& sw : group == 4 ? s.switchesGroup4 : s.switchesGroup5) {
            if (sw.room != room || sw.bits == 0) continue;
            std::string words;
            for (int bit = 0; bit < 8; ++bit)
                if ((sw.bits >> bit) & 1) words += (words.empty() ? "switch " : " or ") + std::to_string(bit);
            r.Set(sw.yx, sw.metatile, words + " on");
        }
    if (ages && (group == 4 || group == 5) && ((s.toggleDungeons >> (area.flags1 & 0x0F)) & 1)) {
        r.Replace(0x29, 0x0F, "toggle blocks switched");
        r.Replace(0x0E, 0x28, "toggle blocks switched");
    }
    return out;
}

}  // namespace quillot::cart
