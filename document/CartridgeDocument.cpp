/*
 * Holds the open cartridge image and the model attached to it, moves between rooms and tells
 * subscribers about changes. Navigation builds a selection, usually with Next, and passes it to
 * GoTo, which loads the room, records it in the history and sends DocumentChange::Room. Loading an
 * area, graphics, palette or tileset by itself leaves the current room and the history alone and
 * sends DocumentChange::Loads. Open replaces the image, restarts the history and sends
 * DocumentChange::Image. Subscriptions hold the listener registry weakly, so they may outlive the
 * document.
 */
#include "document/CartridgeDocument.h"

#include <algorithm>
#include <utility>

#include "document/PlaneLabels.h"
#include "model/ImageKind.h"
#include "model/objects/SpritePictures.h"

namespace quillot {

// Ids start at 1, which leaves 0 for a subscription that was moved from. Listeners are held by
// shared pointer so that Tell can keep one alive while it runs.
struct CartridgeDocument::Subscription::Registry {
    size_t nextId = 1;
    std::vector<std::pair<size_t, std::shared_ptr<Listener>>> listeners;
};

CartridgeDocument::Subscription::Subscription(std::weak_ptr<Registry> registry, size_t id)
    : registry_(std::move(registry)), id_(id) {}

CartridgeDocument::Subscription& CartridgeDocument::Subscription::operator=(
    Subscription&& other) noexcept {
    if (this != &other) {
        // The subscription held so far ends first; otherwise its listener would stay registered
        // with no handle left to remove it.
        Cancel();
        registry_ = std::move(other.registry_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

CartridgeDocument::Subscription::~Subscription() { Cancel(); }

void CartridgeDocument::Subscription::Cancel() {
    // Once the document is gone the lock fails and there is nothing to remove. Dropping the
    // registry afterwards makes a second Cancel do nothing.
    if (const auto registry = registry_.lock()) {
        auto& listeners = registry->listeners;
        listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                       [this](const auto& entry) { return entry.first == id_; }),
                        listeners.end());
    }
    registry_.reset();
}

CartridgeDocument::CartridgeDocument()
    : registry_(std::make_shared<Subscription::Registry>()), planeLabels_(PlaneNames(planeNamesGame_)) {}

CartridgeDocument::~CartridgeDocument() = default;

CartridgeDocument::Subscription CartridgeDocument::Subscribe(Listener listener) {
    const size_t id = registry_->nextId++;
    registry_->listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return Subscription(registry_, id);
}

// A listener may subscribe or cancel others while it is told (a window
// closing, another opening): each is told only while still subscribed.
void CartridgeDocument::Tell(DocumentChange change) {
    // The copy stays whole while listeners change the real list, and it keeps a listener alive
    // that cancels itself during its own call. One added meanwhile is not told of this change.
    const auto snapshot = registry_->listeners;
    for (const auto& [id, listener] : snapshot) {
        const auto& now = registry_->listeners;
        const bool stillThere = std::any_of(now.begin(), now.end(),
                                            [id = id](const auto& entry) { return entry.first == id; });
        if (stillThere) (*listener)(change);
    }
}

FileResult CartridgeDocument::Open(const std::string& utf8Path) {
    // Read into a fresh buffer: a file that fails part-way must not disturb
    // the image the model is attached to.
    Bytes loaded;
    const FileResult read = LoadImageFile(utf8Path, loaded);
    if (!read) return read;
    // A file that is plainly no cartridge is refused before anything changes.
    if (const std::string notCartridge = DescribeNonCartridge(loaded); !notCartridge.empty())
        return FileResult::Failure(notCartridge);
    // Both were built from the image about to be replaced; Places and SpriteBook build them again
    // on demand.
    places_.reset();
    sprites_.reset();
    image_.swap(loaded);
    model_.Attach(image_);
    if (model_.Game() == Ages || model_.Game() == Seasons) {
        planeNamesGame_ = model_.Game();
        planeLabels_ = PlaneLabels(model_, Places());
    } else {
        // An unknown title takes the plane names of the last recognised game, or the initial
        // choice if there was none.
        planeLabels_ = PlaneNames(planeNamesGame_);
    }
    current_ = RoomSelection{};
    alone_.reset();
    model_.SelectRoom(current_);
    // Cleared before Record, so the new image's opening room is the first entry and Back cannot
    // reach rooms of the old one.
    history_.Clear();
    Record();
    Tell(DocumentChange::Image);
    return read;
}

// Built on first use and kept until Open drops it, so the reference must not be held across an
// Open.
const PlaceNames& CartridgeDocument::Places() const {
    if (!places_) places_ = std::make_unique<PlaceNames>(model_);
    return *places_;
}

ObjectSpriteBook& CartridgeDocument::SpriteBook() const {
    if (!sprites_) sprites_ = std::make_unique<ObjectSpriteBook>(image_);
    return *sprites_;
}

// Copies the current room, season override included, but takes the add-two rule from the document,
// since a room passed to GoTo may carry another.
RoomSelection CartridgeDocument::Next() const {
    RoomSelection room = current_;
    room.addTwo = addTwoRule_;
    return room;
}

void CartridgeDocument::GoTo(const RoomSelection& room) {
    current_ = room;
    alone_.reset();
    // The model gets coordinates wrapped to 0 to 15, so x 16 loads column 0 and x -1 loads column
    // 15, while current_ keeps them as given.
    RoomSelection wrapped = room;
    wrapped.x &= 15;
    wrapped.y &= 15;
    model_.SelectRoom(wrapped);
    Record();
    Tell(DocumentChange::Room);
}

void CartridgeDocument::StepTo(const RoomSelection& room) {
    // GoTo records with whatever nextWay_ holds, so it is changed for this one call and then put
    // back.
    nextWay_ = RoomHistory::Way::Step;
    GoTo(room);
    nextWay_ = RoomHistory::Way::Jump;
}

void CartridgeDocument::Record() {
    // Showing an entry of the history must not add another one.
    if (restoring_) return;
    ShownRoom shown;
    shown.room = current_;
    if (alone_) {
        shown.alone = true;
        shown.aloneGroup = alone_->group;
        shown.aloneRoom = alone_->room;
    }
    history_.Record(shown, nextWay_);
}

void CartridgeDocument::ShowEntry(const ShownRoom& shown) {
    restoring_ = true;
    if (shown.alone) {
        // Set first because ShowAlone takes its season from current_ and records it as the room.
        current_ = shown.room;
        ShowAlone(shown.aloneGroup, shown.aloneRoom);
    } else {
        GoTo(shown.room);
    }
    restoring_ = false;
}

bool CartridgeDocument::GoBack() {
    const std::optional<ShownRoom> shown = history_.Back();
    if (shown) ShowEntry(*shown);
    return shown.has_value();
}

bool CartridgeDocument::GoForward() {
    const std::optional<ShownRoom> shown = history_.Forward();
    if (shown) ShowEntry(*shown);
    return shown.has_value();
}

void CartridgeDocument::ShowAlone(int group, int room) {
    if (!HasImage()) return;
    // The group is cut to 0 to 7, the room to 0 to 255 and the season to 0 to 3, with season 0
    // when none is overridden. current_ is left alone, so the next ordinary move starts from
    // there.
    AloneRoom alone{group & 7, room & 0xFF, current_.season.value_or(0) & 3};
    const int area = model_.RoomArea(alone.room, alone.group) & 0x7F;
    model_.LoadArea(area, alone.season);
    model_.LoadRoomLayout(alone.room, model_.AreaLayoutGroup(area, alone.season));
    alone_ = alone;
    Record();
    Tell(DocumentChange::Room);
}

void CartridgeDocument::GoToRoomAt(int x, int y) {
    RoomSelection room = Next();
    room.x = x;
    room.y = y;
    GoTo(room);
}

// Chooses where to land on a plane: the present cell if it lies inside the plane and has a layout,
// otherwise the first cell with one, row by row from the top left. If there is none, the present
// cell is returned.
RoomSelection CartridgeDocument::EntryOf(int plane) const {
    RoomSelection room = Next();
    room.plane = plane;
    if (!HasImage()) return room;
    const PlaneSize size = model_.PlaneDimensions(plane);
    // A room "has a layout" when its group has one and it is not one
    // metatile all over (the filler of a floor's unused cells). Read on a
    // private model: the room on show stays loaded.
    GameData walker;
    walker.Attach(image_);
    const auto hasLayout = [&](int x, int y) {
        RoomSelection at = room;
        at.x = x;
        at.y = y;
        if (!walker.ResolveRoom(at).hasLayout) return false;
        walker.SelectRoomLayout(at);
        const IndexedImage& layout = walker.RoomLayout();
        for (int row = 0; row < layout.Height(); ++row)
            for (int column = 0; column < layout.Width(); ++column)
                if (layout.At(column, row) != layout.At(0, 0)) return true;
        return false;
    };
    const int x = room.x & 15, y = room.y & 15;
    if (x < size.roomsAcross && y < size.roomsDown && hasLayout(x, y)) return room;
    for (int row = 0; row < size.roomsDown; ++row)
        for (int column = 0; column < size.roomsAcross; ++column)
            if (hasLayout(column, row)) {
                room.x = column;
                room.y = row;
                return room;
            }
    return room;
}

void CartridgeDocument::GoToPlane(int plane) { GoTo(EntryOf(plane)); }

// The current room is loaded again, because Next is what puts the new rule into a selection.
void CartridgeDocument::SetAddTwoRule(bool on) {
    addTwoRule_ = on;
    GoTo(Next());
}

void CartridgeDocument::SetRoomState(RoomState state) {
    // The model takes the state even with no image; only the reload needs one.
    model_.SetRoomState(state);
    if (HasImage()) GoTo(Next());
}

void CartridgeDocument::SetRoomVariant(VariantKind kind, int option) {
    if (!HasImage()) return;
    // Picks are kept by the resolved group and room rather than by the position on the plane. The
    // set is copied, changed and handed back whole before the room is loaded again.
    const ResolvedRoom place = model_.ResolveRoom(current_);
    RoomVariantPicks picks = model_.RoomVariantChoice();
    picks.PickFor(place.roomGroup, place.room, kind, option);
    model_.SetRoomVariants(picks);
    GoTo(Next());
}

void CartridgeDocument::OverrideSeason(std::optional<int> season) {
    RoomSelection room = Next();
    room.season = season;
    GoTo(room);
}

void CartridgeDocument::LoadArea(int area) {
    if (!HasImage()) return;
    // The area is loaded in the season of the current room, its override included.
    model_.LoadArea(area, model_.RoomSeason(current_.plane, current_.x, current_.y, current_.season));
    Tell(DocumentChange::Loads);
}

void CartridgeDocument::LoadGraphics(int primary, int secondary, int animation) {
    if (!HasImage()) return;
    model_.LoadGraphics(primary, secondary, animation);
    Tell(DocumentChange::Loads);
}

void CartridgeDocument::LoadPalette(int id) {
    if (!HasImage()) return;
    model_.LoadPalette(id);
    Tell(DocumentChange::Loads);
}

void CartridgeDocument::ShowAnimationFrame(const Bytes& vram, const std::vector<int>& changedTiles) {
    if (!HasImage()) return;
    model_.ShowAnimationVideoRam(vram);
    // Points at the caller's list only while listeners are told. Clearing it afterwards keeps
    // later Loads changes from showing an old list, or one that no longer exists.
    animationChanges_ = &changedTiles;
    Tell(DocumentChange::Loads);
    animationChanges_ = nullptr;
}

void CartridgeDocument::ShowStillTiles() {
    if (!HasImage()) return;
    model_.ShowStillVideoRam();
    Tell(DocumentChange::Loads);
}

void CartridgeDocument::LoadTileset(int key) {
    if (!HasImage()) return;
    model_.LoadTileset(key);
    Tell(DocumentChange::Loads);
}

std::string CartridgeDocument::PlaneName(int plane) const {
    const std::vector<std::string>& names = PlaneNameList();
    // The sign is tested before the cast, which would turn a negative plane into a huge index.
    // With eight names, plane 9 becomes "Plane 9".
    if (plane >= 0 && size_t(plane) < names.size()) return names[size_t(plane)];
    return "Plane " + std::to_string(plane);
}

}  // namespace quillot
