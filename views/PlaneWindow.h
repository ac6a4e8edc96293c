#pragma once
// The plane window: the whole plane of the document's room, composed as
// the plane export composes it, zoomable and pannable, with room grid
// lines, a status bar describing the pixel under the mouse, a frame around
// the room on show and clicks that go to a room. It follows the document:
// another cartridge, plane, season or add-2 redraws it.

#include <optional>

#include <wx/frame.h>

#include "document/CartridgeDocument.h"
#include "document/ContentsView.h"
#include "document/SpritesView.h"
#include "export/pictures/PictureAssembly.h"
#include "model/GameData.h"
#include "views/PlaneAnimation.h"
#include "views/ZoomedPictureView.h"

namespace quillot {

class PlaneWindow : public wxFrame {
public:
    enum { ID_ZOOM_IN = wxID_HIGHEST + 200, ID_ZOOM_OUT, ID_FIT, ID_GRID };

    // `contents` and `sprites`: what View > Room Contents and Object Sprites
    // show from the start (so the first picture is composed once).
    PlaneWindow(wxWindow* parent, CartridgeDocument& document, bool contents = false, bool sprites = false);

    // Brings the picture, the title and the room frame up to date with the
    // document; recomposes only when the plane picture itself changed.
    void Follow();

    ZoomedPictureView* View() const { return view_; }
    // Room grid lines on or off, as View > Room Grid Lines does.
    void ShowGrid(bool show);
    // The plane picture at 1x, as composed.
    const RgbImage& Picture() const { return picture_; }
    // Puts the whole picture (1x) on the clipboard; false when it could not.
    bool CopyPicture();
    // What the status bar says for a picture pixel (what hovering shows).
    wxString DescribePixel(const wxPoint& pixel);
    // View > Room Contents: the rooms' markers in the picture, named on
    // hover; a click on a warp's marker goes where it leads.
    void ShowContents(bool show);
    bool ContentsShown() const { return contentsShown_; }
    // View > Object Sprites: the objects' and treasures' sprites in the
    // picture, as `plane --sprites` draws them, named on hover.
    void ShowSprites(bool show);
    bool SpritesShown() const { return spritesShown_; }
    // View > Animate Tiles: the rooms' tiles move at the game's pace; what
    // is drawn over them stays still. Hover texts and copies take the
    // picture on show.
    void AnimateTiles(bool on);
    bool TilesAnimated() const { return animation_.Running(); }

private:
    // What the plane picture on show was composed for (within one image).
    struct PictureKey {
        int plane;
        bool addTwo;
        int season;
        RoomState state;
        RoomVariantPicks variants;
        bool operator==(const PictureKey& o) const {
            return plane == o.plane && addTwo == o.addTwo && season == o.season && state == o.state &&
                   variants == o.variants;
        }
    };

    void BuildMenus();
    void OnHover(const wxPoint* pixel);
    void OnClick(const wxPoint& pixel);
    void OnClose(wxCloseEvent& event);
    void OnDocumentChange(DocumentChange change);
    PlaneVariant Variant() const;
    wxString Title(const RoomSelection& room) const;
    void ShowZoom(double zoom);
    wxRect RoomRect(int x, int y) const;

    CartridgeDocument& document_;
    CartridgeDocument::Subscription subscription_;
    ZoomedPictureView* view_;
    wxMenuItem* gridItem_ = nullptr;
    GameData walker_;  // the hover look-ups load room layouts here
    std::optional<PictureKey> shownKey_;  // none: nothing composed of this image
    RgbImage picture_;
    int plane_ = 0;
    bool contentsShown_ = false;
    PlaneContentsView contents_;
    bool spritesShown_ = false;
    PlaneSpritesView sprites_;
    bool animate_ = false;
    PlaneAnimation animation_;
    void StartAnimation();
    void ShowAnimationStep(const RgbImage& tiles, const PixelRect& changed);
    RgbImage over_;  // what the picture has over its tiles; kNotOver elsewhere
};

}  // namespace quillot
