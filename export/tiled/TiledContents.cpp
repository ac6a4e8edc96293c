/*
 * Builds the XML of one object layer as a string: for each room in the order given, its chests,
 * then its warps, then its objects, all placed in plane pixels relative to the room's corner.
 * LayerWriter appends straight to the stream, so each object needs Begin, its properties and End
 * in that order. Ids run on from the caller's first one, and the count handed back lets the caller
 * number further objects after them.
 */
#include "export/tiled/TiledContents.h"

#include "export/files/MarkupText.h"

#include <cstdio>
#include <sstream>

#include "export/contents/ContentsListing.h"
#include "export/pictures/ContentMarkers.h"
#include "model/ContentNames.h"
#include "model/PlaneGeometry.h"
#include "model/RoomConditions.h"
#include "model/RoomContents.h"

namespace quillot {
namespace {


class LayerWriter {
public:
    LayerWriter(std::ostringstream& xml, int firstId) : xml_(xml), next_(firstId) {}

    // A width of zero or less marks a point: no size is written, and End adds the point element.
    // The name is escaped but the type is not, so the type must be plain text.
    void Begin(const std::string& name, const std::string& type, int x, int y, int w, int h) {
        xml_ << "  <object id=\"" << next_++ << "\" name=\"" << EscapeMarkup(name) << "\" type=\"" << type << "\" x=\"" << x
             << "\" y=\"" << y << "\"";
        if (w > 0) xml_ << " width=\"" << w << "\" height=\"" << h << "\"";
        xml_ << ">\n   <properties>\n";
        point_ = w <= 0;
    }
    void Int(const char* name, int value) {
        xml_ << "    <property name=\"" << name << "\" type=\"int\" value=\"" << value << "\"/>\n";
    }
    void Bool(const char* name, bool value) {
        xml_ << "    <property name=\"" << name << "\" type=\"bool\" value=\"" << (value ? "true" : "false") << "\"/>\n";
    }
    void Text(const char* name, const std::string& value) {
        xml_ << "    <property name=\"" << name << "\" value=\"" << EscapeMarkup(value) << "\"/>\n";
    }
    void End() {
        xml_ << "   </properties>\n";
        // The point element follows the properties, so the choice made in Begin is held until
        // here.
        if (point_) xml_ << "   <point/>\n";
        xml_ << "  </object>\n";
    }
    // Begin advances the id once per object, so the difference is the number written, provided
    // `firstId` is the one given to the constructor.
    int Count(int firstId) const { return next_ - firstId; }

private:
    std::ostringstream& xml_;
    int next_;
    bool point_ = false;
};

// A missing mask and a zero mask differ: the first gives "always", the second "mask 00".
std::string Condition(const std::optional<uint8_t>& mask) {
    if (!mask) return "always";
    char text[8];
    std::snprintf(text, sizeof text, "%02X", *mask);
    return std::string("mask ") + text;
}

}  // namespace

std::string TiledContentsLayer(const GameData& game, int plane, const std::vector<RoomFacts>& rooms, int layerId,
                               int firstObjectId, int& objects) {
    const PlaneSize size = game.PlaneDimensions(plane);
    const std::vector<RoomContents> contents = ReadGroupRoomContents(game, PlaneVariantGroup(game, plane, false));
    std::ostringstream xml;
    xml << " <objectgroup id=\"" << layerId << "\" name=\"" << kTiledContentsLayer << "\">\n";
    LayerWriter out(xml, firstObjectId);
    const GameId id = game.Game();
    for (const RoomFacts& facts : rooms) {
        // The low byte of the room number is the index into the group's contents: room 0x123 reads
        // entry 0x23.
        const RoomContents& room = contents[static_cast<size_t>(facts.room & 0xFF)];
        // Room coordinates become plane pixels here: with rooms 10 metatiles wide, column 3 starts
        // at 3 * 10 * 16 = 480.
        const MarkerRoom at = MarkerRoomFor(game, game.PlaneHasLargeRooms(plane), facts.x * size.metatilesAcross * kMetatilePixels,
                                            facts.y * size.metatilesDown * kMetatilePixels);
        for (const Chest& c : room.chests) {
            // The high four bits of `yx` are the row and the low four the column: 0x23 lies 32
            // pixels down and 48 right of the room's corner.
            out.Begin(ChestName(id, c), "chest", at.left + (c.yx & 0xF) * kMetatilePixels, at.top + (c.yx >> 4) * kMetatilePixels, kMetatilePixels, kMetatilePixels);
            out.Text("kind", "chest");
            out.Int("id", c.treasure);
            out.Int("subid", c.subid);
            out.Text("name", ChestName(id, c));
            out.Bool("used", c.used);
            out.Text("condition", "always");
            out.End();
        }
        for (const Warp& w : room.warps) {
            const char* kind = w.kind == WarpKind::Screen ? "screen" : w.kind == WarpKind::Edge ? "edge" : "position";
            // Starts as the whole room, which a screen warp keeps, as does a position warp without
            // a `yx`.
            int x = at.left, y = at.top, width = at.width, height = at.height;
            if (w.kind == WarpKind::Position && w.yx) {
                x += (*w.yx & 0xF) * kMetatilePixels;
                y += (*w.yx >> 4) * kMetatilePixels;
                width = height = kMetatilePixels;
            } else if (w.kind == WarpKind::Edge) {
                // An edge warp is a strip 16 / 4 = 4 pixels high. It stays at the top when mask
                // bit 0 or 1 is set, else it moves to the bottom: in a room 128 pixels high, to
                // 124.
                height = kMetatilePixels / 4;
                if (!(w.mask & 3)) y += at.height - height;
            }
            out.Begin(DescribeWarp(w), "warp", x, y, width, height);
            out.Text("kind", std::string("warp-") + kind);
            out.Int("mask", w.mask);
            out.Bool("default", w.isDefault);
            out.Text("condition", "always");
            out.Int("destGroup", w.to.group);
            out.Int("destRoom", w.to.room);
            out.Int("destYX", w.to.yx);
            out.Int("destTransition", w.to.transition);
            out.End();
        }
        for (const RoomObject& o : room.objects.objects) {
            // Both coordinates must be present; an entry with only one counts as unplaced. They
            // are added as pixels, unlike the packed `yx` above.
            const bool placed = o.y && o.x;
            const std::string name = ObjectName(id, o);
            out.Begin(name, "object", at.left + (placed ? *o.x : 0), at.top + (placed ? *o.y : 0), 0, 0);
            // Indexed by the value of the object's kind, so the order here must match the
            // enumeration, and a new kind needs a name here.
            static const char* const kinds[] = {"interaction", "enemy", "part", "random-enemy", "item-drop"};
            out.Text("kind", kinds[static_cast<int>(o.kind)]);
            out.Int("id", o.id);
            out.Int("subid", o.subid);
            out.Text("name", name);
            out.Text("condition", Condition(o.mask));
            out.Bool("positioned", placed);
            if (o.count) out.Int("count", *o.count);
            out.End();
        }
    }
    xml << " </objectgroup>\n";
    objects = out.Count(firstObjectId);
    return xml.str();
}

}  // namespace quillot
