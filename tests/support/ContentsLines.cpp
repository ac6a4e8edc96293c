/*
 * Turns chests, warps and room objects into text, one line per record in the order given, so that
 * two readings can be compared as lists of strings. Optional fields appear only when they are set,
 * so a missing value and a zero give different lines. Changing a word, a space or the field order
 * here breaks the match with the other side's lines.
 */
#include "tests/support/ContentsLines.h"

#include <cstdio>

namespace quillot::test {
namespace {

// Keeps the low byte only, so -1 prints as FF and 0x1A3 as A3.
std::string H2(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// An unknown treasure is reported before its meaning is looked at, so "unknown" and "none" stay
// distinct.
std::string Meaning(const TreasureInfo& t) {
    if (!t.known) return "unknown";
    switch (t.meaning) {
        case TreasureMeaning::Rupees: return "rupees=" + std::to_string(t.value);
        case TreasureMeaning::Count: return "count=" + std::to_string(t.value);
        case TreasureMeaning::Ring: return "ring=" + std::to_string(t.value);
        case TreasureMeaning::RandomRing: return "random-ring";
        case TreasureMeaning::Level: return "level=" + std::to_string(t.value);
        case TreasureMeaning::Added: return "added=" + std::to_string(t.value);
        case TreasureMeaning::None: break;
    }
    return "none";
}

}  // namespace

std::vector<std::string> ChestLines(const std::vector<Chest>& chests) {
    std::vector<std::string> lines;
    for (const Chest& c : chests)
        lines.push_back("chest yx=" + H2(c.yx) + " " + H2(c.treasure) + ":" + H2(c.subid) +
                        (c.used ? " used " : " unused ") + Meaning(c.contents));
    return lines;
}

std::vector<std::string> WarpLines(const std::vector<Warp>& warps) {
    std::vector<std::string> lines;
    for (const Warp& w : warps) {
        std::string line = w.kind == WarpKind::Screen ? "screen" : w.kind == WarpKind::Edge ? "edge" : "position";
        line += " room=" + H2(w.room);
        if (w.kind == WarpKind::Edge) line += " mask=" + std::to_string(w.mask);
        if (w.yx) line += " yx=" + H2(*w.yx);
        // The target's group is decimal and its room and position hex, as in "-> 4:CE 55 p0 t1".
        line += " -> " + std::to_string(w.to.group) + ":" + H2(w.to.room) + " " + H2(w.to.yx) + " p" +
                std::to_string(w.to.param) + " t" + std::to_string(w.to.transition);
        if (w.isDefault) line += " default";
        if (w.runOn) line += " run-on";
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ObjectLines(const RoomObjects& objects) {
    static const char* const kinds[] = {"interaction", "enemy", "part", "random", "drop"};
    std::vector<std::string> lines;
    for (const RoomObject& o : objects.objects) {
        // The kind indexes the table above, so the names must follow the enum's order, and op must
        // be below 16.
        std::string line = std::string(kinds[static_cast<int>(o.kind)]) + " op=" + std::string(1, "0123456789ABCDEF"[o.op]) +
                           " " + H2(o.id) + ":" + H2(o.subid);
        // Ops 8 and A hold both coordinates in one byte, kept in rawY: 0x37 prints as "yx=37". Ops
        // 1 and 6 have no position to print, and the others have two bytes.
        if (o.op == 0x8 || o.op == 0xA) line += " yx=" + H2(o.rawY);
        else if (o.op != 0x1 && o.op != 0x6) line += " y=" + H2(o.rawY) + " x=" + H2(o.rawX);
        if (o.var03) line += " var03=" + H2(*o.var03);
        if (o.op == 0x6 || o.op == 0x7 || o.op == 0xA) line += " flags=" + H2(o.flags);
        if (o.count) line += " count=" + std::to_string(*o.count);
        if (o.mask) line += " mask=" + H2(*o.mask);
        if (!o.via.empty()) {
            line += " via=";
            for (size_t i = 0; i < o.via.size(); ++i) line += (i ? "," : "") + std::to_string(o.via[i].op);
        }
        lines.push_back(line);
    }
    // Comes after the objects collected before the reading stopped, and leaves out the reason.
    if (!objects.error.empty()) lines.push_back("error");
    return lines;
}

}  // namespace quillot::test
