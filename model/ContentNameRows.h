#pragma once
// The rows of the name lists, as generated into a table at build time.

namespace quillot {

struct ContentNameRow {
    const char* kind;  // "interaction", "enemy", "part", "item_drop", "treasure"; null ends the table
    int id;
    int subid;         // -1: the name of the id as a whole
    const char* name;
};

extern const ContentNameRow kAgesContentNames[];
extern const ContentNameRow kSeasonsContentNames[];

}  // namespace quillot
