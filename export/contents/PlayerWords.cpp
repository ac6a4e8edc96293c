/*
 * Words chests and objects for a player, taking names from the contents listing and adding only an
 * amount or the seasons.
 */
#include "export/contents/PlayerWords.h"

#include "export/contents/EntryWords.h"
#include "model/ContentNames.h"

namespace quillot {

std::string PlayerChestWords(GameId game, const Chest& chest) {
    const TreasureInfo& t = chest.contents;
    // An amount reads before the treasure, as the game's own texts put it.
    if (t.known && (t.meaning == TreasureMeaning::Rupees || t.meaning == TreasureMeaning::Count))
        return "Chest: " + std::to_string(t.value) + " " + ContentName(game, NameKind::Treasure, chest.treasure, -1);
    return "Chest: " + ChestName(game, chest);
}

std::string PlayerObjectWords(GameId game, const RoomObject& object) {
    std::string text = ObjectName(game, object);
    if (game != Seasons || !object.mask) return text;
    const std::string seasons = ConditionWords(game, *object.mask);
    // Matched by exact wording: if ConditionWords phrases this case differently, the suffix will
    // appear on objects loaded all year.
    return seasons == "every season" ? text : text + ", " + seasons;
}

}  // namespace quillot
