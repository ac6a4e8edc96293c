// Reads a cartridge image written by make-demo-rom and checks that the
// model takes it for Ages and finds the signboard room at (0, 0) of plane 0.

#include <cstdio>

#include "model/GameData.h"

int main(int argc, char** argv) {
    using namespace quillot;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s IMAGE\n", argv[0]);
        return 2;
    }
    Bytes image;
    if (!LoadImageFile(argv[1], image)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    GameData game;
    game.Attach(image);
    if (game.Game() != Ages) {
        std::fprintf(stderr, "%s is not detected as Ages (game id %d)\n", argv[1], static_cast<int>(game.Game()));
        return 1;
    }
    game.SelectRoom({0, 0, 0, false});
    if (game.RoomLayout().Width() != 10 || game.RoomLayout().Height() != 8 || game.Loaded().roomIndex != 0) {
        std::fprintf(stderr, "room (0, 0) of plane 0 did not load\n");
        return 1;
    }
    return 0;
}
