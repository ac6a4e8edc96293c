/*
 * Builds the list of drawable and undrawable objects once, then answers searches on it. The
 * constructor walks the ids of the listed kinds and stores, at the same index, an entry and its
 * lower-case search text. Find reads those two vectors side by side and returns indices into
 * Entries(), not copies.
 */
#include "document/ObjectCatalog.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "model/ContentNames.h"
#include "model/objects/ObjectSubids.h"

namespace quillot {
namespace {

// The order here is the order of the catalog, and so of the search results.
constexpr SpriteKind kListedKinds[] = {SpriteKind::Interaction, SpriteKind::Enemy, SpriteKind::Part};

NameKind NameKindOf(SpriteKind kind) {
    switch (kind) {
        case SpriteKind::Enemy: return NameKind::Enemy;
        case SpriteKind::Part: return NameKind::Part;
        case SpriteKind::ItemDrop: return NameKind::ItemDrop;
        case SpriteKind::Treasure: return NameKind::Treasure;
        default: return NameKind::Interaction;
    }
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 0x7F can be where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A word of one or two hex digits, "0x" allowed before them.
std::optional<int> HexId(const std::string& word) {
    std::string digits = word;
    // The prefix is dropped only when digits follow it: "0x2d" becomes "2d", while "0x" alone
    // stays and is refused at its x.
    if (digits.size() > 2 && digits[0] == '0' && digits[1] == 'x') digits = digits.substr(2);
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // Letters must be lower case already, as Find makes them; "2d" gives 2 * 16 + 13 = 45.
        value = value * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
    }
    return value;
}

}  // namespace

const char* ObjectKindWord(SpriteKind kind) {
    switch (kind) {
        case SpriteKind::Interaction: return "Interaction";
        case SpriteKind::Enemy: return "Enemy";
        case SpriteKind::Part: return "Part";
        case SpriteKind::ItemDrop: return "Item drop";
        case SpriteKind::Treasure: return "Treasure";
    }
    return "";
}

std::string ObjectLabel(const ObjectEntry& entry) {
    char id[8];
    std::snprintf(id, sizeof id, " %02X", entry.id & 0xFF);
    return ObjectKindWord(entry.kind) + std::string(id);
}

ObjectCatalog::ObjectCatalog(const GameData& game, ObjectSpriteBook& book) {
    for (SpriteKind kind : kListedKinds) {
        const int ids = ObjectIdCount(game.Game(), kind);
        for (int id = 0; id < ids; ++id) {
            ObjectEntry e;
            e.kind = kind;
            e.id = id;
            e.name = ContentName(game.Game(), NameKindOf(kind), id, -1);
            e.subids = ObjectSubidCount(game, kind, id);
            // Subids with the same record give the same frame: each is drawn once.
            std::set<std::tuple<int, int, int, int>> tried;
            // The search ends at the first subid that can be drawn, so later frames are not
            // requested from the book. With no subids the entry stays undrawable.
            for (int subid = 0; subid < e.subids && !e.drawable; ++subid) {
                const ObjectRecord r = ReadObjectRecord(game, kind, id, subid);
                if (tried.insert({r.gfx, r.base, r.flags, r.animation}).second)
                    e.drawable = book.Frame(kind, id, subid).Drawable();
            }
            // This must be pushed in step with entries_, and before the entry is moved away, since
            // it reads the name.
            words_.push_back(Lower(std::string(ObjectKindWord(kind)) + " " + e.name));
            entries_.push_back(std::move(e));
        }
    }
}

std::vector<size_t> ObjectCatalog::Find(const std::string& typed) const {
    std::vector<std::string> words;
    std::istringstream in(Lower(typed));
    for (std::string word; in >> word;) words.push_back(word);
    std::vector<size_t> found;
    for (size_t i = 0; i < entries_.size(); ++i) {
        bool all = true;
        for (const std::string& word : words) {
            const std::optional<int> id = HexId(word);
            // A word may match in either way: "be" finds id BE and also names that contain those
            // letters. With nothing typed the loop does not run and the entry is kept.
            if (!(id && *id == entries_[i].id) && words_[i].find(word) == std::string::npos) {
                all = false;
                break;
            }
        }
        if (all) found.push_back(i);
    }
    return found;
}

}  // namespace quillot
