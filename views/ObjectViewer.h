#pragma once
// Tools > Objects: every interaction, enemy and part id of the open
// cartridge in a list that a field above narrows by name or hex id (the
// arrow keys walk the list from the field), and for the one picked, with a
// subid choice: its first frame enlarged on a checkerboard, its sprites, the
// bytes the chain reads, the reason when it cannot be drawn, and the rooms
// that hold it (choosing one shows it in the main window, through Go's own
// path, so Back and Forward know it). Esc closes the window. It follows the
// document: another cartridge fills the list again.

#include <memory>
#include <optional>
#include <vector>

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "document/CartridgeDocument.h"
#include "document/ObjectCatalog.h"
#include "document/ObjectRooms.h"
#include "views/BackedPanel.h"

namespace quillot {

class ObjectViewer : public wxFrame {
public:
    static constexpr const char* kWindowName = "objectViewer";
    static constexpr int kPreviewBox = 192;  // the enlarged picture fits this square

    ObjectViewer(wxWindow* parent, CartridgeDocument& document);
    ~ObjectViewer() override;

    // The entry on show and its subid; null before any.
    const ObjectEntry* Picked() const;
    int PickedSubid() const { return subid_; }
    // The entries listed, in the list's order.
    std::vector<const ObjectEntry*> Listed() const;
    // The rooms listed for the entry on show, in the list's order.
    const std::vector<ObjectHolder>& ListedRooms() const { return rooms_; }
    // The frame and picture of what is on show.
    const ObjectFrame* PickedFrame() const;
    const SpritePicture* PickedPicture() const;

    wxTextCtrl* searchText;
    wxListView* objectList;
    wxStaticText* countText;
    wxChoice* subidChoice;
    BackedPanel* preview;
    wxStaticText* summaryText;  // the picture's size, or why there is none
    wxTextCtrl* detailsText;    // the sprites and the bytes
    wxListView* roomsList;

private:
    void Fill();
    void ShowFound();
    void Select(long row);
    void ShowPicked(long row);
    void ShowSubid(int subid);
    void OnSearchKey(wxKeyEvent& event);
    void GoToRoom(long row);

    CartridgeDocument& document_;
    CartridgeDocument::Subscription subscription_;
    std::unique_ptr<ObjectSpriteBook> book_;
    std::unique_ptr<ObjectCatalog> catalog_;
    std::unique_ptr<ObjectRoomIndex> holders_;
    std::vector<size_t> found_;
    std::optional<size_t> picked_;  // index into the catalog
    std::vector<int> subids_;       // the choice's subids, in its order
    int subid_ = 0;
    std::vector<ObjectHolder> rooms_;
    bool filling_ = false;  // the rooms list is being filled: its selection is no choice
};

}  // namespace quillot
