#pragma once
// A small cartridge of either game whose rooms the game names: two rooms
// of one town, a keep whose name changes, a dungeon entrance named before
// and after, a dungeon of one floor with its entrance room, two signs, a
// chest and an enemy. For the hover texts, the plane list and the place
// search, in the document's tests and the windows'.

#include <memory>
#include <string>

#include "model/PlaceNames.h"
#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::test {

// What the description names, as the game shows it.
struct NamedPlaces {
    static constexpr int kTownRoom = 0x00;     // and kTownRoom + 1: "Horon Village"
    static constexpr int kSuburbRoom = 0x02;   // "Eastern Suburbs", with the enemy
    static constexpr int kKeepRoom = 0x03;     // "Moblin's Keep", later "Ruined Keep"
    static constexpr int kEntranceRoom = 0x10; // "North Horon", later the dungeon's name
    static constexpr int kDungeonGroup = 4;
    static constexpr int kDungeonEntrance = 0x24;  // the dungeon's entrance room; 0x25 beside it
    static constexpr int kSignRoom = 0x00;     // the sign at YX 0x35
    static constexpr int kSignYX = 0x35;
    static constexpr int kSecondSignRoom = 0x02;  // the sign at YX 0x22
    static constexpr int kSecondSignYX = 0x22;
    static constexpr int kChestRoom = 0x01;    // rupees at YX 0x34
    std::string town = "Horon Village";
    std::string suburb = "Eastern Suburbs";
    std::string keep = "Moblin's Keep";
    std::string ruinedKeep = "Ruined Keep";
    std::string entrance = "North Horon";
    std::string dungeon = "Level 1 Gnarled Root";
    std::string firstDungeon;  // dungeon 0: "Maku Road" (Ages), "Hero's Cave" (Seasons)
    std::string sign = "← West ↓ Town";
    std::string secondSign = "Welcome to the Suburbs!";
    std::string enemy = "Octorok";
    std::string chest = "Rupees (30)";
    int dungeonPlane = 0;  // the plane list's entry of the dungeon's floor
};

NamedPlaces NamedPlacesOf(GameId game);

cart::CartridgeDescription NamedDescription(GameId game);

// That cartridge built and read: its image, the model and its names.
struct NamedGame {
    explicit NamedGame(GameId game);
    bool built = false;  // false (and a test failure added) when the builder refused
    Bytes image;
    GameData model;
    std::unique_ptr<PlaceNames> names;
};

}  // namespace quillot::test
