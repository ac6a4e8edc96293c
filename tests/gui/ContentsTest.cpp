// View > Room Contents and Go > Room in the real windows: markers in the
// room view and the plane map where `contents --json` puts the entries,
// hover texts in the status bar, the setting remembered, and a room found
// by its group and number, on its plane or alone.

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>
#include <string>

#include <gtest/gtest.h>
#include <wx/settings.h>
#include <nlohmann/json.hpp>

#include "document/ContentWords.h"
#include "export/contents/ContentsListing.h"
#include "export/pictures/ContentMarkers.h"
#include "model/ContentNames.h"
#include "model/RoomConditions.h"
#include "model/RoomPlaces.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "views/GoToRoomDialog.h"
#include "views/PictureBitmaps.h"

namespace quillot::gui {
namespace {

using Json = nlohmann::json;

uint32_t PixelOf(const wxImage& image, int x, int y) {
    if (!image.IsOk() || x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return 0xFFFFFFFF;
    return image.GetRed(x, y) | (image.GetGreen(x, y) << 8) | (image.GetBlue(x, y) << 16);
}

std::string StatusOf(wxFrame* frame) { return std::string(frame->GetStatusBar()->GetStatusText().utf8_str()); }

int ContentsItem(wxFrame* frame) { return MenuId(frame, "View", "Room Contents"); }

// The lines of the contents list, each ended by '\n' as ContentsInfoText ends them.
std::string ListedLines(MainWindow* frame) {
    std::string text;
    for (const wxString& line : Controls(frame).contentsLines->Lines()) text += std::string(line.utf8_str()) + "\n";
    return text;
}

// Go > Room with the dialog answered as a person would: the two numbers
// typed, then OK. Returns the problem the dialog showed ("" when it closed).
std::string GoToRoom(MainWindow* frame, const wxString& group, const wxString& room) {
    std::string problem;
    DialogAnswerer answer(wxID_NONE, [&](wxDialog* dialog) {
        auto* go = dynamic_cast<GoToRoomDialog*>(dialog);
        ASSERT_NE(go, nullptr);
        go->groupText->ChangeValue(group);
        go->roomText->ChangeValue(room);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(go->FindWindow(wxID_OK));
        go->ProcessWindowEvent(ok);
        if (go->IsModal()) {
            problem = std::string(go->problemText->GetLabel().utf8_str());
            go->EndModal(wxID_CANCEL);
        }
    });
    EXPECT_TRUE(ChooseMenu(frame, MenuId(frame, "Go", "Room...")));
    return problem;
}

// The entries of one room in the contents listing.
Json ListedRoom(const GameData& game, int group, int room) {
    const Json doc = Json::parse(ContentsJson(game, ReadAllRoomContents(game)));
    for (const Json& r : doc["rooms"])
        if (r["group"] == group && r["room"] == room) return r;
    return Json();
}

// Checks that the picture shows the listing's chests and filled object
// markers at the listed places, `left`/`top` being the room's corner in it.
// Markers are drawn chests first, then objects in listing order, so a point
// that a later marker may cover is not checked.
void ExpectMarkersWhereListed(const wxImage& shown, const Json& room, int left, int top) {
    ASSERT_TRUE(room.is_object());
    struct Point {
        int x, y;
        uint32_t colour;
        std::string what;
    };
    std::vector<Point> points;
    for (const Json& chest : room["chests"]) {
        if (!chest["used"]) continue;  // drawn darker
        const int yx = chest["yx"];
        points.push_back({(yx & 15) * 16 + 4, (yx >> 4) * 16 + 5, MarkerColour(MarkerKind::Chest), "chest"});
    }
    const struct {
        const char* kind;
        MarkerKind marker;
    } kinds[] = {{"enemy", MarkerKind::Enemy},
                 {"interaction", MarkerKind::Interaction},
                 {"part", MarkerKind::Part},
                 {"item-drop", MarkerKind::ItemDrop}};
    for (const Json& o : room["objects"]) {
        if (o["y"].is_null() || !o["mask"].is_null()) continue;  // no marker, or hollow
        for (const auto& k : kinds)
            if (o["kind"] == k.kind)
                points.push_back({o["x"].get<int>(), o["y"].get<int>(), MarkerColour(k.marker), k.kind});
    }
    int checked = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        bool covered = false;
        for (size_t j = i + 1; j < points.size(); ++j)
            covered |= std::abs(points[j].x - points[i].x) <= 13 && std::abs(points[j].y - points[i].y) <= 13;
        if (covered) continue;
        EXPECT_EQ(PixelOf(shown, left + points[i].x, top + points[i].y), points[i].colour)
            << points[i].what << " at " << points[i].x << "," << points[i].y;
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

TEST(Contents, RoomViewMarksWhatTheListingHoldsAndNamesItOnHover) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    const int item = ContentsItem(frame);
    ASSERT_NE(item, wxNOT_FOUND);
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(item));  // off until turned on

    // The demo's field room 0:11 holds a chest, interactions, a part, item
    // drops, random enemies and guards from a shared sub-list.
    EXPECT_EQ(GoToRoom(frame, "0", "11"), "");
    const GameData& model = frame->Document().Model();
    const ResolvedRoom place = model.ResolveRoom(frame->Document().Current());
    ASSERT_EQ(place.roomGroup, 0);
    ASSERT_EQ(place.room & 0xFF, 0x11);
    const wxImage plain = Shown(Controls(frame).mapView);

    ASSERT_TRUE(ChooseMenu(frame, item));
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(item));
    const wxImage marked = Shown(Controls(frame).mapView);
    const Json listed = ListedRoom(model, 0, 0x11);
    ExpectMarkersWhereListed(marked, listed, 0, 0);
    // Nothing but markers changed: the room is still there around them.
    EXPECT_GT(DifferingPixels(plain, marked), 0);
    EXPECT_LT(DifferingPixels(plain, marked), plain.GetWidth() * plain.GetHeight() / 4);

    // Hovering the chest names it as the listing does.
    const int yx = listed["chests"][0]["yx"];
    SendPictureMouse(Controls(frame).mapView, wxEVT_MOTION, (yx & 15) * 16 + 6, (yx >> 4) * 16 + 6);
    const std::string chestName = listed["chests"][0]["name"];
    EXPECT_EQ(StatusOf(frame).rfind("Chest: " + chestName + "  Metatile ", 0), 0u) << StatusOf(frame);
    // An enemy of the shared sub-list.
    for (const Json& o : listed["objects"])
        if (o["kind"] == "enemy" && !o["y"].is_null()) {
            SendPictureMouse(Controls(frame).mapView, wxEVT_MOTION, o["x"], o["y"]);
            char head[32];
            std::snprintf(head, sizeof head, "Enemy %02X:%02X (", o["id"].get<int>(), o["subid"].get<int>());
            EXPECT_EQ(StatusOf(frame).rfind(std::string(head) + o["name"].get<std::string>() + ")", 0), 0u)
                << StatusOf(frame);
            break;
        }
    // Away from every marker the text is the map view's own.
    SendPictureMouse(Controls(frame).mapView, wxEVT_MOTION, 8 * 16 + 1, 6 * 16 + 8);
    EXPECT_EQ(StatusOf(frame).rfind("Metatile ", 0), 0u) << StatusOf(frame);

    // The contents list names what has no marker.
    const std::string info = ListedLines(frame);
    EXPECT_NE(info.find("Contents of room 0:11: "), std::string::npos) << info;
    EXPECT_NE(info.find("Random enemy "), std::string::npos) << info;
    EXPECT_NE(info.find(", places itself"), std::string::npos) << info;

    if (const char* out = std::getenv("QUILLOT_CONTENTS_SCREENSHOT")) {
        Controls(frame).mapView->SetFocus();
        Settle();
        EXPECT_TRUE(ScreenOf(frame).SaveFile(out, wxBITMAP_TYPE_PNG));
    }

    // Off again: the plain room.
    ASSERT_TRUE(ChooseMenu(frame, item));
    EXPECT_TRUE(SameImage(Shown(Controls(frame).mapView), plain));
    EXPECT_EQ(std::string(Controls(frame).infoText->GetValue().utf8_str()).find("Contents of room"), std::string::npos);
    EXPECT_FALSE(Controls(frame).contentsLines->IsShownOnScreen());
    CloseProgram(frame);
}

// The contents list under the plane list: the room's lines, wrapped to the
// list's width and drawn, new ones on an arrow step; the room information
// above the map keeps its own lines whole.
TEST(Contents, TheListShowsTheRoomsLinesAndFollowsArrowSteps) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    WrappedLinesView* list = Controls(frame).contentsLines;
    EXPECT_FALSE(list->IsShownOnScreen());
    ASSERT_TRUE(ChooseMenu(frame, ContentsItem(frame)));
    // Room 0:11 is at (1, 1) of the first plane.
    PressKey(Controls(frame).mapView, WXK_DOWN);
    PressKey(Controls(frame).mapView, WXK_RIGHT);
    ASSERT_TRUE(list->IsShownOnScreen());
    const GameData& model = frame->Document().Model();
    ASSERT_EQ(model.ResolveRoom(frame->Document().Current()).room & 0xFF, 0x11);
    const RoomContents r11 = ReadRoomContents(model, 0, 0x11);
    const int season = model.ResolveRoom(frame->Document().Current()).season;
    EXPECT_EQ(ListedLines(frame), ContentsInfoText(model.Game(), r11, RoomConditionState(model, 0, 0x11, season)));
    EXPECT_EQ(list->Lines().front(), "Contents of room 0:11: 1 chest, 1 warp, 8 objects");
    // Wrapped at spaces into rows the list's width holds, nothing lost.
    const auto expectWrapped = [list] {
        wxString rows, lines;
        for (const wxString& row : list->Rows()) {
            EXPECT_LE(list->GetTextExtent(row).x, list->GetClientSize().x) << row;
            rows += row;
        }
        for (const wxString& line : list->Lines()) lines += line;
        rows.Replace(" ", "");
        lines.Replace(" ", "");
        EXPECT_EQ(rows, lines);
    };
    EXPECT_GT(list->Rows().size(), list->Lines().size());
    expectWrapped();
    // Drawn: text pixels in the list's top rows.
    const wxImage before = ScreenOf(list);
    const wxImage blank = [&] {
        wxImage image(before.GetWidth(), before.GetHeight());
        const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
        image.SetRGB(wxRect(image.GetSize()), window.Red(), window.Green(), window.Blue());
        return image;
    }();
    EXPECT_GT(DifferingPixels(before, blank), 100);
    // The room information keeps its lines.
    EXPECT_TRUE(Controls(frame).infoText->GetValue().StartsWith("X=1, Y=1, ")) << Controls(frame).infoText->GetValue();

    // One step right: room 0:12, its own lines.
    PressKey(Controls(frame).mapView, WXK_RIGHT);
    Settle();
    ASSERT_EQ(model.ResolveRoom(frame->Document().Current()).room & 0xFF, 0x12);
    EXPECT_EQ(ListedLines(frame), ContentsInfoText(model.Game(), ReadRoomContents(model, 0, 0x12),
                                                   RoomConditionState(model, 0, 0x12, season)));
    EXPECT_EQ(list->Lines().front().BeforeFirst(':'), "Contents of room 0");
    EXPECT_NE(list->Lines().front(), "Contents of room 0:11: 1 chest, 1 warp, 8 objects");
    // (Under the test display the window system repaints after a step only
    // on its own schedule, so the new rows are read, not grabbed.)
    expectWrapped();

    ASSERT_TRUE(ChooseMenu(frame, ContentsItem(frame)));  // the setting is remembered: off again
    CloseProgram(frame);
}

TEST(Contents, TheSettingIsRemembered) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    ASSERT_TRUE(ChooseMenu(frame, ContentsItem(frame)));
    CloseProgram(frame);
    frame = StartProgram({"quillot", DemoRom()});
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ContentsItem(frame)));
    // Drawn from the start: the room with the chest has its markers.
    EXPECT_EQ(GoToRoom(frame, "0", "11"), "");
    ExpectMarkersWhereListed(Shown(Controls(frame).mapView), ListedRoom(frame->Document().Model(), 0, 0x11), 0, 0);
    ASSERT_TRUE(ChooseMenu(frame, ContentsItem(frame)));
    CloseProgram(frame);
    frame = StartProgram({"quillot", DemoRom()});
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(ContentsItem(frame)));
    CloseProgram(frame);
}

TEST(Contents, PlaneMapMarksTheSameAsTheExporterAndNamesMarkers) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    ASSERT_TRUE(ChooseMenu(frame, ContentsItem(frame)));
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Plane Map")));
    PlaneWindow* window = frame->PlaneMap();
    ASSERT_NE(window, nullptr);
    Settle();
    const GameData& model = frame->Document().Model();
    const int plane = frame->Document().Current().plane;
    // The exporter's `plane --contents` picture, pixel for pixel.
    const RgbImage expected = ComposePlaneContents(model, plane);
    ASSERT_EQ(window->Picture().Width(), expected.Width());
    ASSERT_EQ(window->Picture().Height(), expected.Height());
    int differing = 0;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) differing += window->Picture().At(x, y) != expected.At(x, y);
    EXPECT_EQ(differing, 0);

    // The chest of room 0:11 on the plane, where the listing puts it.
    const RoomPlaces allPlaces(model);
    const std::vector<RoomPlace>& places = allPlaces.Of(0, 0x11);
    ASSERT_FALSE(places.empty());
    const PlaneGeometry geometry = model.PlaneGeometryOf(places[0].plane);
    ASSERT_EQ(places[0].plane, plane);
    const PixelRect rect = geometry.RoomRect(places[0].x, places[0].y);
    const Json listed = ListedRoom(model, 0, 0x11);
    ExpectMarkersWhereListed(ToImage(window->Picture()), listed, rect.x, rect.y);
    const int yx = listed["chests"][0]["yx"];
    const wxPoint pixel(rect.x + (yx & 15) * 16 + 6, rect.y + (yx >> 4) * 16 + 6);
    window->View()->ShowArea(wxRect(pixel, wxSize(1, 1)));
    Settle();
    const wxPoint at = window->View()->WindowPointOf(pixel);
    SendMouse(window->View(), wxEVT_MOTION, at.x, at.y);
    const std::string chestName = listed["chests"][0]["name"];
    EXPECT_EQ(StatusOf(window).rfind("Chest: " + chestName + "  Room ", 0), 0u) << StatusOf(window);

    if (const char* out = std::getenv("QUILLOT_PLANE_CONTENTS_SCREENSHOT")) {
        window->View()->SetZoom(2, pixel);
        window->View()->ShowArea(wxRect(rect.x, rect.y, rect.width, rect.height));
        Settle();
        EXPECT_TRUE(ScreenOf(window).SaveFile(out, wxBITMAP_TYPE_PNG));
    }
    // Off: the plane export's own picture.
    ASSERT_TRUE(ChooseMenu(frame, ContentsItem(frame)));
    Settle();
    const RgbImage plainPlane = ComposePlane(model, plane);
    differing = 0;
    for (int y = 0; y < plainPlane.Height(); ++y)
        for (int x = 0; x < plainPlane.Width(); ++x) differing += window->Picture().At(x, y) != plainPlane.At(x, y);
    EXPECT_EQ(differing, 0);
    CloseProgram(frame);
}

TEST(Contents, GoToRoomFindsItsPlaneOrShowsItAlone) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    const GameData& model = frame->Document().Model();
    const RoomPlaces places(model);

    // Every room the listing has, on its plane: the view shows that room.
    const Json doc = Json::parse(ContentsJson(model, ReadAllRoomContents(model)));
    int placed = 0;
    for (const Json& r : doc["rooms"]) {
        const int group = r["group"], room = r["room"];
        if (places.Of(group, room).empty()) continue;
        char text[8];
        std::snprintf(text, sizeof text, "%02x", room);  // lower case is fine
        EXPECT_EQ(GoToRoom(frame, std::to_string(group), text), "");
        const ResolvedRoom shown = model.ResolveRoom(frame->Document().Current());
        EXPECT_EQ(shown.roomGroup, group);
        EXPECT_EQ(shown.room & 0xFF, room);
        ++placed;
    }
    EXPECT_GT(placed, 0);

    // A room no map plane shows: on the plane of its whole group.
    const int mapPlanes = model.Tables().mapPlaneCount;
    int group = -1, room = -1;
    for (int g = 0; g < 8 && group < 0; ++g)
        for (int r = 0; r < 256; ++r)
            if (places.Of(g, r).front().plane >= mapPlanes && model.AreaLayoutGroup(model.RoomArea(r, g) & 0x7F, 0) < 8) {
                group = g;
                room = r;
                break;
            }
    ASSERT_GE(group, 0);
    char text[8];
    std::snprintf(text, sizeof text, "%02X", room);
    EXPECT_EQ(GoToRoom(frame, std::to_string(group), text), "");
    EXPECT_EQ(frame->Document().Current().plane, mapPlanes + group);
    EXPECT_EQ(frame->Document().Current().x, room & 15);
    EXPECT_EQ(frame->Document().Current().y, room >> 4);
    // The room view shows that room's layout in its area's graphics.
    GameData alone;
    alone.Attach(model.Image());
    const int area = model.RoomArea(room, group) & 0x7F;
    alone.LoadArea(area, 0);
    alone.LoadRoomLayout(room, alone.AreaLayoutGroup(area, 0));
    EXPECT_EQ(model.Loaded().roomIndex, room);
    EXPECT_EQ(model.Loaded().layoutGroup, alone.Loaded().layoutGroup);
    EXPECT_EQ(model.Loaded().areaKey, alone.Loaded().areaKey);

    // Numbers out of range keep the dialog open and say why.
    EXPECT_NE(GoToRoom(frame, "8", "00"), "");
    EXPECT_NE(GoToRoom(frame, "0", "1FF"), "");
    CloseProgram(frame);
}

// What Go > Room proposes, as the dialog's two fields show it; OK is then
// pressed with them unchanged.
std::pair<std::string, std::string> ProposedRoom(MainWindow* frame) {
    std::pair<std::string, std::string> proposed;
    DialogAnswerer answer(wxID_NONE, [&](wxDialog* dialog) {
        auto* go = dynamic_cast<GoToRoomDialog*>(dialog);
        ASSERT_NE(go, nullptr);
        proposed = {std::string(go->groupText->GetValue().utf8_str()), std::string(go->roomText->GetValue().utf8_str())};
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(go->FindWindow(wxID_OK));
        go->ProcessWindowEvent(ok);
        if (go->IsModal()) go->EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(ChooseMenu(frame, MenuId(frame, "Go", "Room...")));
    return proposed;
}

std::pair<std::string, std::string> HexAddress(int group, int room) {
    char g[8], r[8];
    std::snprintf(g, sizeof g, "%X", group);
    std::snprintf(r, sizeof r, "%02X", room);
    return {g, r};
}

// Go > Room proposes the room on show, in every room group (dungeons' among
// them), after a step to the next room too, and for a room shown alone: OK
// with the proposal unchanged stays there.
TEST(Contents, GoToRoomProposesTheRoomOnShow) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    const GameData& model = frame->Document().Model();
    const RoomPlaces places(model);
    std::set<int> groups;
    for (int group = 0; group < 8; ++group)
        for (int room = 0, tried = 0; room < 256 && tried < 2; ++room) {
            if (places.Of(group, room).empty()) continue;
            ++tried;
            SCOPED_TRACE("room " + std::to_string(group) + ":" + std::to_string(room));
            ASSERT_EQ(GoToRoom(frame, std::to_string(group), HexAddress(group, room).second), "");
            EXPECT_EQ(ProposedRoom(frame), HexAddress(group, room));
            EXPECT_EQ(ShownRoom(frame->Document()), std::make_pair(group, room));
            groups.insert(group);
            // A step to the right: the room now shown is proposed.
            PressKey(Controls(frame).mapView, WXK_RIGHT);
            const std::pair<int, int> stepped = ShownRoom(frame->Document());
            EXPECT_EQ(ProposedRoom(frame), HexAddress(stepped.first, stepped.second));
            EXPECT_EQ(ShownRoom(frame->Document()), stepped);
        }
    EXPECT_GE(*groups.rbegin(), 4) << "the demo cartridge has no dungeon room on a plane";

    // A room on no plane, shown alone.
    for (int group = 0, found = 0; group < 8 && !found; ++group)
        for (int room = 0; room < 256 && !found; ++room)
            if (places.Of(group, room).empty() && model.AreaLayoutGroup(model.RoomArea(room, group) & 0x7F, 0) < 8) {
                found = 1;
                ASSERT_EQ(GoToRoom(frame, std::to_string(group), HexAddress(group, room).second), "");
                EXPECT_EQ(ProposedRoom(frame), HexAddress(group, room));
            }
    CloseProgram(frame);
}

TEST(Contents, AClickOnAWarpGoesWhereItLeads) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    ASSERT_TRUE(ChooseMenu(frame, ContentsItem(frame)));
    // Room 0:12's warp tile 33 leads to the listed destination.
    EXPECT_EQ(GoToRoom(frame, "0", "12"), "");
    const Json listed = ListedRoom(frame->Document().Model(), 0, 0x12);
    const Json* tile = nullptr;
    for (const Json& w : listed["warps"])
        if (w["kind"] == "position" && w["yx"] == 0x33) tile = &w;
    ASSERT_NE(tile, nullptr);
    const std::pair<int, int> to{(*tile)["to"]["group"], (*tile)["to"]["room"]};
    ASSERT_NE(to, std::make_pair(0, 0x12));
    // Off the marker, a click does nothing.
    ClickPicture(Controls(frame).mapView, 6 * 16 + 8, 5 * 16 + 8);
    Settle();
    EXPECT_EQ(ShownRoom(frame->Document()), std::make_pair(0, 0x12));
    ClickPicture(Controls(frame).mapView, 3 * 16 + 1, 3 * 16 + 1);
    Settle();
    EXPECT_EQ(ShownRoom(frame->Document()), to);

    // In the plane map too: back to 0:12, then its warp tile there.
    EXPECT_EQ(GoToRoom(frame, "0", "12"), "");
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Plane Map")));
    PlaneWindow* window = frame->PlaneMap();
    ASSERT_NE(window, nullptr);
    Settle();
    const RoomPlaces places(frame->Document().Model());
    const RoomPlace at = places.Of(0, 0x12).at(0);
    const PixelRect rect = frame->Document().Model().PlaneGeometryOf(at.plane).RoomRect(at.x, at.y);
    const wxPoint pixel(rect.x + 3 * 16 + 1, rect.y + 3 * 16 + 1);
    window->View()->ShowArea(wxRect(pixel, wxSize(1, 1)));
    Settle();
    const wxPoint point = window->View()->WindowPointOf(pixel);
    Click(window->View(), point.x, point.y);
    Settle();
    EXPECT_EQ(ShownRoom(frame->Document()), to);
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
