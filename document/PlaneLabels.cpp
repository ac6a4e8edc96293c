/*
 * Adds a dungeon's name to the label of each plane that shows one of its floors. PlaneLabels takes
 * its own copy of the game's plane names and rewrites it in place through PlaneLabel, so an
 * entry's index stays its plane number.
 */
#include "document/PlaneLabels.h"

#include <algorithm>
#include <cctype>

namespace quillot {
namespace {

bool SameWords(const std::string& a, const std::string& b) {
    // Given both ends, std::equal also compares lengths: a label that merely starts with the name
    // is no match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string PlaneLabel(const std::string& label, const Dungeon* dungeon) {
    if (dungeon == nullptr || dungeon->name.empty() || SameWords(label, dungeon->name)) return label;
    return label + " \u2014 " + dungeon->name;
}

std::vector<std::string> PlaneLabels(const GameData& game, const PlaceNames& names) {
    std::vector<std::string> labels = PlaneNames(game.Game());
    for (size_t plane = 0; plane < labels.size(); ++plane) {
        // The overworld and the fixed room lists have floors below 0: no dungeon's.
        const int floor = game.PlaneFloor(static_cast<int>(plane));
        labels[plane] = PlaneLabel(labels[plane], names.DungeonOfFloor(floor));
    }
    return labels;
}

}  // namespace quillot
