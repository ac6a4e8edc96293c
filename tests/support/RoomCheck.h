#pragma once
// Selects a room in the model and compares everything it shows with what
// the oracle composed from the description.

#include <gtest/gtest.h>

#include "model/GameData.h"
#include "tests/cartbuilder/Oracle.h"

namespace quillot::test {

::testing::AssertionResult RoomMatches(GameData& model, cart::RoomOracle& oracle, int x, int y, int plane, bool addTwo,
                                       int seasonOverride);

// Every room of every plane, stopping at the first mismatch.
::testing::AssertionResult EveryRoomMatches(GameData& model, cart::RoomOracle& oracle, GameId game);

}  // namespace quillot::test
