#pragma once
// Which state of a room the model draws: as its layout group holds it, as a
// player first sees it, or after every change the tables describe.

namespace quillot {

enum class RoomState { Decoded, FirstSeen, Changed };

}  // namespace quillot
