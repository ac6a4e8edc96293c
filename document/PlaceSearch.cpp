/*
 * Gathers the names a room can be found by into one flat list and searches it by folded text. The
 * constructor runs the four Add steps in a fixed order, which becomes the order of Entries() and
 * decides between equally good matches in Find. New entries go through Add, which keeps the
 * entries and their two folded texts at the same index. Find compares against those prepared texts
 * and returns indices.
 */
#include "document/PlaceSearch.h"

#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "export/contents/ContentsListing.h"
#include "model/ContentNames.h"
#include "model/RoomContents.h"

namespace quillot {
namespace {

constexpr int kGroups = 8;
constexpr int kRooms = 256;
constexpr int kFirstDungeonGroup = 4;
constexpr int kLastDungeonGroup = 5;

// The room nearest the middle of a run of rooms with one name, on the
// 16-wide grid of room numbers: where a person looks for the place.
int MiddleRoom(const std::vector<int>& rooms) {
    // The list must not be empty, as its size is a divisor and its front the first candidate. The
    // average may fall on a room outside the list, so the nearest listed room is taken: 10, 11 and
    // 12 (hex) give 11.
    double x = 0, y = 0;
    for (int r : rooms) {
        x += r & 15;
        y += r >> 4;
    }
    x /= static_cast<double>(rooms.size());
    y /= static_cast<double>(rooms.size());
    int best = rooms.front();
    double bestDistance = 1e9;
    for (int r : rooms) {
        const double dx = (r & 15) - x, dy = (r >> 4) - y;
        // The small margin lets the earlier room win a tie despite rounding: of 10 and 11 (hex),
        // both half a room from the middle, 10 is kept.
        if (dx * dx + dy * dy < bestDistance - 1e-9) {
            bestDistance = dx * dx + dy * dy;
            best = r;
        }
    }
    return best;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            // Gives the moved-from string a known empty state before it is filled again. Runs of
            // blanks add no empty words.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

bool HasWordStartingWith(const std::string& text, const std::string& start) {
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1))
        if (at == 0 || text[at - 1] == ' ') return true;
    return false;
}

}  // namespace

const char* PlaceKindWord(PlaceKind kind) {
    switch (kind) {
        case PlaceKind::Place: return "place";
        case PlaceKind::Dungeon: return "dungeon";
        case PlaceKind::Sign: return "sign";
        case PlaceKind::Chest: return "chest";
        case PlaceKind::Object: return "object";
    }
    return "";
}

std::string FoldCase(const std::string& utf8) {
    // Folding replaces bytes in place and keeps the length, so UTF-8 sequences stay whole.
    std::string folded = utf8;
    for (size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        if (c >= 'A' && c <= 'Z') {
            folded[i] = static_cast<char>(c + 32);
        } else if (i + 1 < folded.size()) {
            // Looking at the next byte needs the length check above; a lone lead byte at the end
            // is left as it is. É, C3 89, becomes C3 A9.
            const auto next = static_cast<unsigned char>(folded[i + 1]);
            // U+00C0-U+00DE without U+00D7 (the multiplication sign), and U+0152.
            if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) folded[i + 1] = static_cast<char>(next + 0x20);
            if (c == 0xC5 && next == 0x92) folded[i + 1] = static_cast<char>(0x93);
            if (c >= 0xC0) ++i;  // the second byte of the pair is no letter of its own
        }
    }
    return folded;
}

PlaceIndex::PlaceIndex(const GameData& game, const PlaceNames& names) {
    AddPlaces(names);
    AddDungeons(names);
    AddSigns(names);
    AddContents(game);
}

void PlaceIndex::Add(PlaceEntry entry) {
    // Both folded texts are made before the entry is moved into the list. The spaces between the
    // parts keep a typed word, which has no blanks itself, from matching across two of them.
    foldedNames_.push_back(FoldCase(entry.name));
    foldedAll_.push_back(foldedNames_.back() + " " + FoldCase(entry.detail) + " " +
                         FoldCase(RoomAddressText(entry.room)));
    entries_.push_back(std::move(entry));
}

// One entry per name (and when the game shows it) of each group's map
// cells, at the middle one of its rooms.
void PlaceIndex::AddPlaces(const PlaceNames& names) {
    for (int group = 0; group < kGroups; ++group) {
        std::vector<std::pair<std::string, std::string>> order;  // name and when, as first met
        std::map<std::pair<std::string, std::string>, std::vector<int>> rooms;
        for (int room = 0; room < kRooms; ++room) {
            const RoomName& name = names.Of(group, room);
            // Dungeon rooms are found by their dungeon.
            if (name.source != NameSource::MapCell) continue;
            for (const NameChoice& choice : name.choices) {
                if (choice.name.empty()) continue;
                // A name shown under two different conditions makes two entries, each with its own
                // rooms.
                const auto key = std::make_pair(choice.name, choice.when);
                std::vector<int>& list = rooms[key];
                // An empty list marks the first meeting of this key. The separate order vector is
                // needed because the map would sort the entries by name instead of by room.
                if (list.empty()) order.push_back(key);
                // Rooms are visited in rising order, so comparing with the last one is enough to
                // leave out a repeat within the same room.
                if (list.empty() || list.back() != room) list.push_back(room);
            }
        }
        for (const auto& key : order) {
            const std::vector<int>& list = rooms[key];
            std::string detail = "place";
            if (!key.second.empty()) detail += ", " + key.second;
            if (list.size() > 1) detail += ", " + std::to_string(list.size()) + " rooms";
            Add({PlaceKind::Place, key.first, detail, {group, MiddleRoom(list)}});
        }
    }
}

// Each dungeon by its name, at its entrance room; a dungeon without a data
// record at the first room that bears its name.
void PlaceIndex::AddDungeons(const PlaceNames& names) {
    std::set<std::tuple<std::string, int, int>> seen;
    for (const Dungeon& d : names.Dungeons()) {
        if (d.name.empty()) continue;
        // Group -1 stands for "no room yet". The search below runs only in that case, and both of
        // its loops stop at the first match.
        RoomAddress room{-1, -1};
        if (d.entranceGroup >= 0) room = {d.entranceGroup, d.entranceRoom};
        for (int g = kFirstDungeonGroup; g <= kLastDungeonGroup && room.group < 0; ++g)
            for (int r = 0; r < kRooms && room.group < 0; ++r)
                if (names.Of(g, r).source == NameSource::Dungeon && names.Of(g, r).dungeon == d.index) room = {g, r};
        // A dungeon without any room to lead to is left out, as is a second one with the same name
        // and room.
        if (room.group < 0 || !seen.insert({d.name, room.group, room.room}).second) continue;
        std::string detail = "dungeon " + std::to_string(d.index);
        if (!d.floorLabels.empty()) {
            detail += ", " + d.floorLabels.front();
            if (d.floorLabels.size() > 1) detail += " to " + d.floorLabels.back();
        }
        Add({PlaceKind::Dungeon, d.name, detail, room});
    }
}

void PlaceIndex::AddSigns(const PlaceNames& names) {
    std::set<std::tuple<int, int, int>> seen;
    for (const Sign& s : names.Signs()) {
        // The first record at a position wins. It is marked as seen before its text is checked, so
        // a later record there is skipped even when the first has no text.
        if (!seen.insert({s.group, s.room, s.yx}).second) continue;
        const std::string text = names.Texts().Name(s.text);
        if (text.empty()) continue;
        // The low nibble is the column and the high one the row: 0x35 reads "sign at 5, 3".
        Add({PlaceKind::Sign, text,
             "sign at " + std::to_string(s.yx & 15) + ", " + std::to_string(s.yx >> 4),
             {s.group, s.room}});
    }
}

// What rooms hold, once per room and name.
void PlaceIndex::AddContents(const GameData& game) {
    for (const RoomContents& contents : ReadAllRoomContents(game)) {
        const RoomAddress room{contents.group, contents.room};
        // Starts anew for each room, so the same chest treasure in two rooms gives two entries.
        // The detail is part of the key, which keeps an enemy and a part of one name apart.
        std::set<std::pair<std::string, std::string>> seen;
        auto add = [&](PlaceKind kind, std::string name, std::string detail) {
            if (name.empty() || !seen.insert({name, detail}).second) return;
            Add({kind, std::move(name), std::move(detail), room});
        };
        for (const Chest& chest : contents.chests)
            if (chest.used) add(PlaceKind::Chest, ChestName(game.Game(), chest), "chest");
        for (const RoomObject& object : contents.objects.objects)
            add(PlaceKind::Object, ObjectName(game.Game(), object), ObjectKindWords(object));
    }
}

std::vector<size_t> PlaceIndex::Find(const std::string& typed, size_t limit) const {
    // Folded by the same function as the stored texts; otherwise capitals typed would match
    // nothing.
    const std::vector<std::string> words = Words(FoldCase(typed));
    std::string whole;
    // Joining the words again with single spaces makes extra blanks in the typed text harmless to
    // the prefix test.
    for (const std::string& w : words) whole += (whole.empty() ? "" : " ") + w;
    std::vector<size_t> ranked[3];
    for (size_t i = 0; i < entries_.size(); ++i) {
        bool all = true;
        for (const std::string& w : words) all = all && foldedAll_[i].find(w) != std::string::npos;
        if (!all) continue;
        const std::string& name = foldedNames_[i];
        // The test for no words must come first, as words.front() needs one; blank text thus puts
        // everything in rank 0. For "city", a name "city gate" ranks 0, "lynna city" 1 and
        // "velocity" 2. An entry that matches just by detail or room also ranks 2.
        const int rank = words.empty() || name.rfind(whole, 0) == 0 ? 0 : HasWordStartingWith(name, words.front()) ? 1 : 2;
        ranked[rank].push_back(i);
    }
    std::vector<size_t> found;
    for (const auto& list : ranked)
        for (size_t i : list) {
            // Checked before adding, so a limit of 0 gives an empty result; the default is the
            // largest size_t and cuts nothing off.
            if (found.size() >= limit) return found;
            found.push_back(i);
        }
    return found;
}

}  // namespace quillot
