// Under GTK a device context lays its text out anew for every call (and
// once more to measure it), and shaping is most of what the contents list
// costs on an arrow step. Here each line is shaped once, as one Pango
// layout kept for the next time the line shows: its characters' widths
// wrap it (at spaces, as everywhere), and each row is drawn from the line's
// own glyphs, those of the row's characters from the row's start.

#include "views/TextRows.h"

#include <unordered_map>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <wx/dcclient.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/hashmap.h>

namespace quillot {
namespace {

constexpr size_t kKept = 512;  // lines; then started afresh

cairo_t* CairoOf(wxDC& dc) {
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    return gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
}

// A line shaped once, and the rows it wraps into at the kept width.
struct ShapedLine {
    PangoLayout* layout = nullptr;
    PangoRectangle logical{};       // of the whole line, in pixels
    std::vector<TextRow> rows;
    std::vector<RowSpan> rowBytes;  // each row's place in the layout's text
};

// Draws the glyphs of the line's characters in `bytes`, the first one's
// origin at the current point: the glyphs shaped for the whole line, so a
// row looks as it would in the line.
void ShowGlyphs(cairo_t* cr, PangoLayoutLine* line, RowSpan bytes) {
    double x = 0, y = 0;
    cairo_get_current_point(cr, &x, &y);
    int lineX = 0;  // Pango units from the line's start
    int rowX = -1;  // where the row's first glyph lies in the line
    for (GSList* run = line->runs; run; run = run->next) {
        auto* item = static_cast<PangoGlyphItem*>(run->data);
        PangoGlyphString* glyphs = item->glyphs;
        int first = -1, count = 0, firstX = 0;
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            const size_t at = size_t(item->item->offset + glyphs->log_clusters[i]);
            if (at >= bytes.begin && at < bytes.end) {
                if (first < 0) {
                    first = i;
                    firstX = lineX;
                    if (rowX < 0) rowX = lineX;
                }
                ++count;
            }
            lineX += glyphs->glyphs[i].geometry.width;
        }
        if (count == 0) continue;
        // A view of the run's glyphs, not a copy.
        PangoGlyphString part = *glyphs;
        part.num_glyphs = count;
        part.glyphs = glyphs->glyphs + first;
        part.log_clusters = glyphs->log_clusters + first;
        cairo_move_to(cr, x + double(firstX - rowX) / PANGO_SCALE, y);
        pango_cairo_show_glyph_string(cr, item->item->analysis.font, &part);
    }
}

// The width of the line's first i + 1 characters, for every i (one line,
// left to right, as the contents lines are).
wxArrayInt PrefixWidths(PangoLayout* layout) {
    wxArrayInt extents;
    const char* text = pango_layout_get_text(layout);
    const PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (!line) return extents;
    int sum = 0;
    std::vector<int> widths;
    for (GSList* run = line->runs; run; run = run->next) {
        auto* glyphs = static_cast<PangoGlyphItem*>(run->data);
        const int characters = int(g_utf8_strlen(text + glyphs->item->offset, glyphs->item->length));
        widths.assign(size_t(characters), 0);
        pango_glyph_item_get_logical_widths(glyphs, text, widths.data());
        for (int width : widths) extents.push_back(PANGO_PIXELS(sum += width));
    }
    return extents;
}

class PangoTextRows : public TextRows {
public:
    explicit PangoTextRows(wxWindow& window)
        : window_(window), context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
        SetFont(window.GetFont());
    }
    ~PangoTextRows() override {
        ForgetLines();
        if (font_) pango_font_description_free(font_);
        g_object_unref(context_);
    }
    PangoTextRows(const PangoTextRows&) = delete;
    PangoTextRows& operator=(const PangoTextRows&) = delete;

    std::vector<TextRow> Wrap(const wxString& line, int width) override {
        // Shaped with the font options of the surface drawn on; the first
        // line before anything is drawn takes those of the window.
        if (!pango_cairo_context_get_font_options(context_)) {
            wxClientDC dc(&window_);
            if (cairo_t* cr = CairoOf(dc)) TakeFontOptions(cr);
        }
        if (width != width_) ForgetLines();
        width_ = width;
        return Shaped(line).rows;
    }

    void Draw(wxDC& dc, const wxString& line, const TextRow& row, int x, int y) override {
        cairo_t* cr = CairoOf(dc);
        const ShapedLine& shaped = Shaped(line);
        if (!cr || row.index >= shaped.rows.size()) {
            dc.DrawText(row.text, x, y);
            return;
        }
        TakeFontOptions(cr);
        const wxColour colour = dc.GetTextForeground();
        cairo_save(cr);
        cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                              colour.Alpha() / 255.0);
        // The row's top at y, as a device context draws text.
        cairo_move_to(cr, x, y - shaped.logical.y);
        ShowGlyphs(cr, pango_layout_get_line_readonly(shaped.layout, 0), shaped.rowBytes[row.index]);
        cairo_restore(cr);
    }

    void Forget() override {
        ForgetLines();
        SetFont(window_.GetFont());
    }

private:
    const ShapedLine& Shaped(const wxString& line) {
        if (const auto known = lines_.find(line); known != lines_.end()) return known->second;
        if (lines_.size() >= kKept) ForgetLines();
        ShapedLine shaped;
        shaped.layout = pango_layout_new(context_);
        if (font_) pango_layout_set_font_description(shaped.layout, font_);
        pango_layout_set_single_paragraph_mode(shaped.layout, TRUE);
        const wxScopedCharBuffer utf8 = line.utf8_str();
        pango_layout_set_text(shaped.layout, utf8.data(), int(utf8.length()));
        if (PangoLayoutLine* whole = pango_layout_get_line_readonly(shaped.layout, 0))
            pango_layout_line_get_pixel_extents(whole, nullptr, &shaped.logical);
        std::vector<RowSpan> spans{{0, line.length()}};
        if (width_ > 0) spans = WrapLineSpans(line, PrefixWidths(shaped.layout), width_);
        const char* text = utf8.data();
        const auto byteAt = [&](size_t character) {
            return size_t(g_utf8_offset_to_pointer(text, glong(character)) - text);
        };
        for (const RowSpan& span : spans) {
            shaped.rows.push_back({line.Mid(span.begin, span.end - span.begin), shaped.rows.size()});
            shaped.rowBytes.push_back({byteAt(span.begin), byteAt(span.end)});
        }
        return lines_.emplace(line, std::move(shaped)).first->second;
    }

    // Updating the whole context from a cairo context would change it on
    // every call (and have every layout shaped again); only the surface's
    // font options matter here, and setting equal ones changes nothing.
    void TakeFontOptions(cairo_t* cr) {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_surface_get_font_options(cairo_get_target(cr), options);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
    }

    void SetFont(const wxFont& font) {
        if (font_) pango_font_description_free(font_);
        const wxNativeFontInfo* info = font.IsOk() ? font.GetNativeFontInfo() : nullptr;
        font_ = info && info->description ? pango_font_description_copy(info->description) : nullptr;
    }

    void ForgetLines() {
        for (auto& kept : lines_) g_object_unref(kept.second.layout);
        lines_.clear();
    }

    wxWindow& window_;
    PangoContext* context_;
    PangoFontDescription* font_ = nullptr;
    int width_ = 0;
    std::unordered_map<wxString, ShapedLine, wxStringHash, wxStringEqual> lines_;
};

}  // namespace

std::unique_ptr<TextRows> MakeTextRows(wxWindow& window) { return std::make_unique<PangoTextRows>(window); }

}  // namespace quillot
