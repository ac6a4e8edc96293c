#pragma once
// Tools > Objects: every interaction, enemy and part id of the cartridge,
// named from the name lists, each with the subids its records give and
// whether one of them can be drawn, and the search that narrows the list by
// name or hex id. Toolkit-free.

#include <cstddef>
#include <string>
#include <vector>

#include "model/GameData.h"
#include "model/objects/SpritePictures.h"

namespace quillot {

struct ObjectEntry {
    SpriteKind kind = SpriteKind::Interaction;  // Interaction, Enemy or Part
    int id = 0;
    std::string name;  // the id's own name in the lists
    int subids = 1;    // records of its sub-table (1 with a plain record)
    bool drawable = false;  // the first frame of some subid with a record can be drawn
};

// "Interaction", "Enemy", "Part" (and "Item drop", "Treasure").
const char* ObjectKindWord(SpriteKind kind);
// "Enemy 2D"
std::string ObjectLabel(const ObjectEntry& entry);

class ObjectCatalog {
public:
    // Interactions, then enemies, then parts, each by id. The frames are
    // read through the book, which keeps them for the window.
    ObjectCatalog(const GameData& game, ObjectSpriteBook& book);

    const std::vector<ObjectEntry>& Entries() const { return entries_; }
    // The entries every typed word matches, in list order: a word matches
    // an entry whose name or kind word holds it in any letter case, or
    // whose id it is in hex ("2D", "0x2d"). Nothing typed: every entry.
    std::vector<size_t> Find(const std::string& typed) const;

private:
    std::vector<ObjectEntry> entries_;
    std::vector<std::string> words_;  // each entry's kind and name, lower case
};

}  // namespace quillot
