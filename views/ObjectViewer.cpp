/*
 * Shows a searchable catalog of objects and the details of the one picked. Fill builds the sprite
 * book, the catalog and the room index from the document, then each step hands on to the next:
 * ShowFound filters, Select moves the list's selection, ShowPicked fills the subid choice, and
 * ShowSubid shows the picture, texts and rooms. Both lists are virtual, so found_ and rooms_ have
 * to change together with their item counts. Rows index found_, whose values index the catalog;
 * picked_ holds such a catalog index, so it can survive a new search but not a new Fill.
 */
#include "views/ObjectViewer.h"

#include <algorithm>
#include <functional>
#include <set>

#include <wx/font.h>
#include <wx/sizer.h>

#include "document/ObjectBytes.h"
#include "document/ObjectPreview.h"
#include "document/RoomTarget.h"
#include "model/ContentNames.h"
#include "views/ListKeyWalk.h"
#include "views/PictureBitmaps.h"

namespace quillot {
namespace {

// A list that asks its owner for the texts of the rows it shows.
class TextList : public wxListView {
public:
    using Texts = std::function<wxString(long row, long column)>;
    // The control stores no texts: it knows the count given to SetItemCount and calls back for the
    // cells it needs. When the data changes under an equal count, it has to be refreshed.
    TextList(wxWindow* parent, const wxSize& size, Texts texts)
        : wxListView(parent, wxID_ANY, wxDefaultPosition, size, wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
          texts_(std::move(texts)) {}
    wxString OnGetItemText(long row, long column) const override { return texts_(row, column); }

private:
    Texts texts_;
};

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

// Only the low eight bits count: 0x1A gives "1A", and 0x105 would give "05".
std::string Hex2(int v) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[(v >> 4) & 0xF], digits[v & 0xF]};
}

NameKind NameKindOf(SpriteKind kind) {
    return kind == SpriteKind::Enemy ? NameKind::Enemy : kind == SpriteKind::Part ? NameKind::Part : NameKind::Interaction;
}

}  // namespace

ObjectViewer::ObjectViewer(wxWindow* parent, CartridgeDocument& document)
    : wxFrame(parent, wxID_ANY, "Objects", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxTAB_TRAVERSAL, kWindowName),
      document_(document) {
    auto* panel = new wxPanel(this);
    auto* label = new wxStaticText(panel, wxID_ANY, "&Find by name or hex id:");
    searchText = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    objectList = new TextList(panel, wxSize(380, 420), [this](long row, long column) -> wxString {
        if (!catalog_ || row < 0 || static_cast<size_t>(row) >= found_.size()) return wxString();
        const ObjectEntry& e = catalog_->Entries()[found_[static_cast<size_t>(row)]];
        // The column numbers follow the order of the AppendColumn calls below.
        if (column == 0) return Utf8(ObjectLabel(e));
        if (column == 1) return Utf8(e.name);
        return e.drawable ? "yes" : "no";
    });
    objectList->AppendColumn("Object", wxLIST_FORMAT_LEFT, 110);
    objectList->AppendColumn("Name", wxLIST_FORMAT_LEFT, 200);
    objectList->AppendColumn("Drawn", wxLIST_FORMAT_LEFT, 60);
    countText = new wxStaticText(panel, wxID_ANY, wxEmptyString);

    auto* subidLabel = new wxStaticText(panel, wxID_ANY, "S&ubid:");
    subidChoice = new wxChoice(panel, wxID_ANY);
    preview = new BackedPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(kPreviewBox, kPreviewBox));
    preview->SetMinSize(wxSize(kPreviewBox, kPreviewBox));
    summaryText = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    detailsText = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(520, 220),
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    detailsText->SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
    auto* roomsLabel = new wxStaticText(panel, wxID_ANY, "&Rooms that hold it (choose one to go there):");
    roomsList = new TextList(panel, wxSize(520, 120), [this](long row, long column) -> wxString {
        if (row < 0 || static_cast<size_t>(row) >= rooms_.size()) return wxString();
        const ObjectHolder& h = rooms_[static_cast<size_t>(row)];
        if (column == 0) return Utf8(RoomAddressText(h.room));
        if (column == 1) return h.chest ? "chest" : "object";
        return Utf8(document_.Places().Of(h.room.group, h.room.room).Name());
    });
    roomsList->AppendColumn("Room", wxLIST_FORMAT_LEFT, 70);
    roomsList->AppendColumn("As", wxLIST_FORMAT_LEFT, 70);
    roomsList->AppendColumn("Place", wxLIST_FORMAT_LEFT, 340);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(label, 0, wxBOTTOM, 4);
    left->Add(searchText, 0, wxEXPAND | wxBOTTOM, 6);
    left->Add(objectList, 1, wxEXPAND | wxBOTTOM, 6);
    left->Add(countText, 0, wxEXPAND);
    auto* subidRow = new wxBoxSizer(wxHORIZONTAL);
    subidRow->Add(subidLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    subidRow->Add(subidChoice, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(preview, 0, wxRIGHT, 10);
    auto* beside = new wxBoxSizer(wxVERTICAL);
    beside->Add(subidRow, 0, wxEXPAND | wxBOTTOM, 8);
    beside->Add(summaryText, 1, wxEXPAND);
    top->Add(beside, 1, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(top, 0, wxEXPAND | wxBOTTOM, 8);
    right->Add(detailsText, 1, wxEXPAND | wxBOTTOM, 8);
    right->Add(roomsLabel, 0, wxBOTTOM, 4);
    right->Add(roomsList, 0, wxEXPAND);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 0, wxEXPAND | wxALL, 10);
    columns->Add(right, 1, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 10);
    panel->SetSizer(columns);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(frameSizer);

    searchText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ShowFound(); });
    searchText->Bind(wxEVT_KEY_DOWN, &ObjectViewer::OnSearchKey, this);
    objectList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { ShowPicked(event.GetIndex()); });
    // The choice gives a position, not a subid: with subids_ of 0, 1 and 5, position 2 means subid
    // 5.
    subidChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        const int at = subidChoice->GetSelection();
        if (at >= 0 && static_cast<size_t>(at) < subids_.size()) ShowSubid(subids_[static_cast<size_t>(at)]);
    });
    // Selecting a row goes to its room at once. Activation is bound too, so that Enter or a double
    // click on the row already selected goes there again.
    roomsList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { GoToRoom(event.GetIndex()); });
    roomsList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { GoToRoom(event.GetIndex()); });
    // The char hook sees a key before the focused control does, so Escape closes the window from
    // the text field as well as from the lists. Other keys are skipped on to their control.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) Close();
        else event.Skip();
    });
    subscription_ = document_.Subscribe([this](DocumentChange change) {
        if (change == DocumentChange::Image) Fill();
    });
    Fill();
    searchText->SetFocus();
}

ObjectViewer::~ObjectViewer() = default;

void ObjectViewer::Fill() {
    // picked_ is an index into the old catalog, and the same number may mean another entry in the
    // new one. Clearing it also makes ShowPicked rebuild the subid choice instead of returning
    // early.
    picked_.reset();
    // The book reads the document's image, which another cartridge replaces.
    book_ = std::make_unique<ObjectSpriteBook>(document_.Image());
    // The catalog is built from the new book, so the book has to come first.
    catalog_ = std::make_unique<ObjectCatalog>(document_.Model(), *book_);
    holders_ = std::make_unique<ObjectRoomIndex>(document_.Model());
    ShowFound();
}

const ObjectEntry* ObjectViewer::Picked() const {
    // The pointer leads into the current catalog, so a caller must not keep it across a Fill.
    return catalog_ && picked_ ? &catalog_->Entries()[*picked_] : nullptr;
}

std::vector<const ObjectEntry*> ObjectViewer::Listed() const {
    std::vector<const ObjectEntry*> listed;
    for (size_t i : found_) listed.push_back(&catalog_->Entries()[i]);
    return listed;
}

const ObjectFrame* ObjectViewer::PickedFrame() const {
    const ObjectEntry* e = Picked();
    return e ? &book_->Frame(e->kind, e->id, subid_) : nullptr;
}

const SpritePicture* ObjectViewer::PickedPicture() const {
    const ObjectEntry* e = Picked();
    return e ? &book_->Picture(e->kind, e->id, subid_, kStandardSpritePalettes) : nullptr;
}

void ObjectViewer::ShowFound() {
    found_ = catalog_->Find(std::string(searchText->GetValue().utf8_str()));
    objectList->SetItemCount(static_cast<long>(found_.size()));
    objectList->Refresh();
    const size_t all = catalog_->Entries().size();
    countText->SetLabel(found_.empty()           ? wxString("Nothing has this name or id")
                        : found_.size() == all ? wxString::Format("%zu objects", all)
                                               : wxString::Format("%zu of %zu objects", found_.size(), all));
    // The one on show stays when it is still listed.
    long row = found_.empty() ? -1 : 0;
    // If picked_ is 40 and found_ is now {12, 40, 41}, the row is 1; if 40 has dropped out, the
    // first row is taken.
    if (picked_)
        if (const auto it = std::find(found_.begin(), found_.end(), *picked_); it != found_.end())
            row = static_cast<long>(it - found_.begin());
    Select(row);
    // Select(-1) only clears the selection and returns, so the details on the right are emptied
    // here.
    if (row < 0) ShowPicked(-1);
}

void ObjectViewer::Select(long row) {
    const long selected = objectList->GetFirstSelected();
    // The old row is cleared first, so that a row number left from the previous search does not
    // stay selected, notably when row is -1.
    if (selected >= 0 && selected != row) objectList->Select(selected, false);
    if (row < 0) return;
    if (selected != row) objectList->Select(row);
    objectList->Focus(row);
    objectList->EnsureVisible(row);
    // The direct call is needed when the row was already selected: no event comes then, yet after
    // a search the same row may hold another entry.
    ShowPicked(row);  // once: the selection's event finds it on show
}

// The field keeps the keyboard while the arrow keys walk the list.
void ObjectViewer::OnSearchKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (!WalksList(key)) return event.Skip();
    // A walking key is not skipped, so the text field does not act on it, even when the list is
    // empty and no row comes back.
    if (const std::optional<long> row = RowAfterKey(*objectList, key)) Select(*row);
}

void ObjectViewer::ShowPicked(long row) {
    if (row < 0 || static_cast<size_t>(row) >= found_.size()) {
        picked_.reset();
        subids_.clear();
        subidChoice->Clear();
        // With no entry picked, ShowSubid takes its empty branch and blanks the picture, texts and
        // rooms.
        ShowSubid(0);
        return;
    }
    const size_t index = found_[static_cast<size_t>(row)];
    // The same entry can arrive twice, from the selection event and from Select, or again after
    // each typed letter. Returning here keeps the subid the user chose instead of going back to
    // the first.
    if (picked_ == index && subidChoice->GetCount() > 0) return;
    picked_ = index;
    const ObjectEntry& e = catalog_->Entries()[index];
    // The subids with records of their own, and those rooms use beyond them.
    std::set<int> subids;
    // The set drops duplicates and sorts: two records and rooms that use 01 and 05 give 0, 1, 5.
    for (int s = 0; s < e.subids; ++s) subids.insert(s);
    for (const ObjectHolder& h : holders_->Of(e.kind, e.id)) subids.insert(h.subid);
    subids_.assign(subids.begin(), subids.end());
    subidChoice->Clear();
    const GameId game = document_.Model().Game();
    for (int s : subids_) {
        const size_t rooms = holders_->Of(e.kind, e.id, s).size();
        std::string text = Hex2(s) + " " + ContentName(game, NameKindOf(e.kind), e.id, s);
        if (s >= e.subids) text += " (past its records)";
        if (!book_->Frame(e.kind, e.id, s).Drawable()) text += ", not drawn";
        if (rooms) text += ", " + std::to_string(rooms) + (rooms == 1 ? " room" : " rooms");
        subidChoice->Append(Utf8(text));
    }
    // SetSelection sends no choice event, so ShowSubid is called by hand.
    subidChoice->SetSelection(0);
    ShowSubid(subids_.front());
}

void ObjectViewer::ShowSubid(int subid) {
    // Set before the lookups below, because PickedFrame and PickedPicture find their results by
    // subid_.
    subid_ = subid;
    const ObjectEntry* e = Picked();
    std::string details;
    if (!e) {
        preview->ShowBitmap(wxBitmap());
        summaryText->SetLabel(wxEmptyString);
        rooms_.clear();
    } else {
        const ObjectFrame& frame = *PickedFrame();
        const SpritePicture& picture = *PickedPicture();
        const std::string name = ObjectLabel(*e) + ":" + Hex2(subid) + " " +
                                 ContentName(document_.Model().Game(), NameKindOf(e->kind), e->id, subid);
        std::string summary = name + "\n";
        if (frame.Drawable()) {
            const int factor = PreviewFactor(picture, kPreviewBox);
            preview->ShowImage(ToImage(ObjectPreview(picture, factor)));
            summary += std::to_string(picture.pixels.Width()) + " x " + std::to_string(picture.pixels.Height()) +
                       " pixels at " + std::to_string(factor) + "x, top left at (" + std::to_string(picture.top) +
                       ", " + std::to_string(picture.left) + ") from the centre";
            if (picture.placeholder) summary += "\nPalette 6 or 7: set by the object's code (placeholder colours)";
        } else {
            preview->ShowBitmap(wxBitmap());
            summary += "Cannot be drawn: " + frame.reason;
        }
        summaryText->SetLabel(Utf8(summary));
        // This part and the byte blocks stand outside the drawable test, so a frame that cannot be
        // drawn still lists the sprites it has and its bytes.
        if (!frame.sprites.empty()) {
            details += "Sprites (offsets from the centre, tiles slot-relative):\n";
            for (const std::string& row : SpriteRows(frame)) details += row + "\n";
            details += "\n";
        }
        for (const ByteBlock& block : ObjectByteBlocks(document_.Model(), frame))
            details += ByteBlockLine(block) + "\n";
        rooms_ = holders_->Of(e->kind, e->id, subid);
    }
    detailsText->ChangeValue(Utf8(details));
    // Changing the count or the selection can raise list events. While the flag is set GoToRoom
    // ignores them, so showing an entry does not move to another room.
    filling_ = true;
    roomsList->SetItemCount(static_cast<long>(rooms_.size()));
    // A selection left from the previous entry would mark the same row number among the new rooms,
    // and choosing that row would then raise no selection event.
    for (long r = roomsList->GetFirstSelected(); r >= 0; r = roomsList->GetFirstSelected()) roomsList->Select(r, false);
    roomsList->Refresh();
    filling_ = false;
    summaryText->GetParent()->Layout();
}

void ObjectViewer::GoToRoom(long row) {
    if (filling_ || row < 0 || static_cast<size_t>(row) >= rooms_.size()) return;
    ShowRoom(document_, rooms_[static_cast<size_t>(row)].room);
}

}  // namespace quillot
