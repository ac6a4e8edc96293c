#pragma once
// The atlas's "Sprites" layer: every sprite the plane export's --sprites
// paints, as a picture of its own beside the atlas (one file per look: the
// frame in the room's palette set, dimmed or not, cut to the room), placed
// in plane pixels and named in a player's words; and the objects that have
// no graphics at all, which the page puts in a layer of their own. Each
// plane's are a data script of their own (data/spritesNN.js).

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "export/tiled/TiledSprites.h"
#include "model/FileResult.h"
#include "model/GameData.h"
#include "model/objects/SpritePictures.h"

namespace quillot {

struct AtlasSprite {
    size_t room = 0;   // in the plane's rooms, row by row
    size_t entry = 0;  // in the room's atlas contents (chests, warps, objects)
    TiledSpriteImage image;
    int left = 0, top = 0;  // of the picture, in plane pixels
    std::string words;      // "Moblin", "Chest: 30 Rupees"
};

struct AtlasEntryRef {
    size_t room = 0;
    size_t entry = 0;
};

struct AtlasPlaneSprites {
    std::vector<AtlasSprite> sprites;  // in the order they are painted
    std::vector<AtlasEntryRef> engine;  // objects with no graphics of their own
    bool baked = false;  // the tiles show the sprites already (--sprites)
};

AtlasPlaneSprites PlaneAtlasSprites(const GameData& game, int plane, ObjectSpriteBook& book);

// "sprites/enemy_10_00_p03.png": where a look's picture lies inside the atlas.
std::string AtlasSpriteFile(const TiledSpriteImage& image);
// "data/sprites0A.js"
std::string AtlasSpriteDataName(int plane);
// quillotAtlas.sprites[plane] = {files, sprites, engine[, baked]}.
std::string AtlasSpritesScript(int plane, const AtlasPlaneSprites& sprites);

// The looks written so far, shared by the planes' threads: each picture is
// written once.
class AtlasSpriteFiles {
public:
    // Writes the pictures of `sprites` no plane wrote before; `failedPath`
    // names the one that could not be.
    FileResult Write(const std::string& folder, const AtlasPlaneSprites& sprites, ObjectSpriteBook& book,
                     std::string& failedPath);

private:
    std::mutex mutex_;
    std::set<TiledSpriteImage> written_;
};

}  // namespace quillot
