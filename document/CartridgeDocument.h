#pragma once
// The open cartridge as the windows share it: the image bytes, the live
// model, the room on show with the add-2 rule and season override it was
// asked with, and the windows that listen. Knows no toolkit: the main panel,
// the plane window and any later window subscribe and redraw what changed.
// It never writes the cartridge image.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/FileResult.h"
#include "model/GameData.h"
#include "model/PlaceNames.h"
#include "document/RoomHistory.h"

namespace quillot {

class ObjectSpriteBook;

enum class DocumentChange {
    Image,  // another cartridge was opened (a room is shown too)
    Room,   // a room was shown
    Loads,  // a number control loaded an area, graphics, palette or tileset
};

class CartridgeDocument {
public:
    using Listener = std::function<void(DocumentChange)>;

    // Keeps a listener subscribed while it lives; safe to outlive the
    // document (it then does nothing).
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();

    private:
        friend class CartridgeDocument;
        struct Registry;
        Subscription(std::weak_ptr<Registry> registry, size_t id);
        void Cancel();
        std::weak_ptr<Registry> registry_;
        size_t id_ = 0;
    };

    CartridgeDocument();
    ~CartridgeDocument();
    CartridgeDocument(const CartridgeDocument&) = delete;
    CartridgeDocument& operator=(const CartridgeDocument&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener);

    // Reads the file and shows room (0, 0) of plane 0; on failure nothing
    // changes and the result says why. A file that cannot be a cartridge
    // image (empty, smaller than a header, a picture or an archive) fails.
    FileResult Open(const std::string& utf8Path);

    bool HasImage() const { return !image_.empty(); }
    const Bytes& Image() const { return image_; }
    const GameData& Model() const { return model_; }
    // The place names of the open cartridge, read on first use.
    const PlaceNames& Places() const;
    // The object sprites of the open cartridge, each frame and picture made
    // once until the next Open.
    ObjectSpriteBook& SpriteBook() const;

    // The room on show, as it was asked for (the grid position unwrapped).
    const RoomSelection& Current() const { return current_; }
    // The add-2 rule the next step follows. The room on show may have been
    // selected without it: a freshly opened cartridge shows its first room
    // without the rule, and the next step applies it again.
    bool AddTwoRule() const { return addTwoRule_; }
    // The current room again, under the add-2 rule.
    RoomSelection Next() const;

    void GoTo(const RoomSelection& room);
    // An arrow step: as GoTo, but a run of steps is one entry of the history.
    void StepTo(const RoomSelection& room);
    // A room by its group and number, for a room that no plane shows: its
    // area (in the season override, else the first season) and its layout
    // are loaded. Current() stays the last room on a plane, where the next
    // step starts; Alone() names this room until then.
    void ShowAlone(int group, int room);
    struct AloneRoom {
        int group = 0;
        int room = 0;
        int season = 0;
    };
    const std::optional<AloneRoom>& Alone() const { return alone_; }
    // Another room of the plane on show.
    void GoToRoomAt(int x, int y);
    // Another plane: at the same grid position when the new plane has a
    // room with a layout there, else at its first room that has one.
    void GoToPlane(int plane);
    // Where GoToPlane lands on `plane` from the room on show.
    RoomSelection EntryOf(int plane) const;

    // Go > Back and Forward through the rooms shown; false at either end.
    bool GoBack();
    bool GoForward();
    const RoomHistory& History() const { return history_; }
    // Sets the add-2 rule and shows the current room under it.
    void SetAddTwoRule(bool on);
    // Shows the current room with another season (none: the plane's own).
    void OverrideSeason(std::optional<int> season);
    // Shows the current room (and every room after it) in another state.
    void SetRoomState(RoomState state);
    RoomState RoomStateChoice() const { return model_.RoomStateChoice(); }
    // Shows the current room with option `option` of one of its kinds of
    // variant (kept for that room, across states).
    void SetRoomVariant(VariantKind kind, int option);

    // The number controls: load one piece of the engine's state by number,
    // in the room on show.
    void LoadArea(int area);
    void LoadGraphics(int primary, int secondary, int animation);
    void LoadPalette(int id);
    void LoadTileset(int key);
    // Video RAM at a moment of the loaded area's tile animation, and back to
    // the still picture; both are told as loads. `changedTiles`: the tiles
    // (0-1023) that differ from the picture on show before.
    void ShowAnimationFrame(const Bytes& vram, const std::vector<int>& changedTiles);
    void ShowStillTiles();
    // While a load is told for an animation step, the tiles it changed, so
    // a view can draw those again alone; null for every other change.
    const std::vector<int>* AnimationChanges() const { return animationChanges_; }

    // The plane list's names: those of the last recognised game (Ages
    // before any), and "Plane N" beyond the list. A cartridge of either
    // game adds its dungeons' names to the planes of their floors.
    const std::vector<std::string>& PlaneNameList() const { return planeLabels_; }
    std::string PlaneName(int plane) const;

private:
    void Tell(DocumentChange change);
    void Record();
    void ShowEntry(const ShownRoom& shown);

    std::shared_ptr<Subscription::Registry> registry_;
    Bytes image_;
    GameData model_;
    RoomSelection current_;
    std::optional<AloneRoom> alone_;
    bool addTwoRule_ = false;
    RoomHistory history_;
    RoomHistory::Way nextWay_ = RoomHistory::Way::Jump;
    bool restoring_ = false;  // Back or Forward is showing an entry
    GameId planeNamesGame_ = Ages;
    std::vector<std::string> planeLabels_;
    mutable std::unique_ptr<PlaceNames> places_;  // of image_, until the next Open
    mutable std::unique_ptr<ObjectSpriteBook> sprites_;  // likewise
    const std::vector<int>* animationChanges_ = nullptr;
};

}  // namespace quillot
