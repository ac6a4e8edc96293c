/*
 * Records which files with given endings lie in a folder, and later tells which of them are still
 * there untouched and which now hold other bytes. The constructor takes the record, so it has to
 * run before the export writes; Compare then looks at the disk again, without changing the record.
 * DescribeForeignFiles turns the outcome into one line of text.
 */
#include "export/batch/FolderSnapshot.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace quillot {

namespace {

namespace fs = std::filesystem;

// The size test comes first because the subtraction is unsigned and would wrap for a name shorter
// than the ending. Case counts, so ".PNG" does not match ".png".
bool EndsWithOneOf(const std::string& name, const std::vector<std::string>& endings) {
    for (const std::string& ending : endings)
        if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            return true;
    return false;
}

// FNV-1a over the file's bytes; 0 for a file that cannot be read.
uint64_t HashOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that does not open skips the loop and returns this starting value, as an empty file
    // does.
    uint64_t hash = 14695981039346656037ull;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last, short read already puts the stream in a failed state, but gcount still gives
        // its bytes, so the tail is hashed before the loop ends.
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// The count covers all names, but five at most are spelled out: seven names give "7 (a, b, c, d, e
// and 2 more)".
std::string Listed(const std::vector<std::string>& names) {
    constexpr size_t kNamed = 5;
    std::string text = std::to_string(names.size()) + " (";
    for (size_t i = 0; i < names.size() && i < kNamed; ++i) text += (i ? ", " : "") + names[i];
    if (names.size() > kNamed) text += " and " + std::to_string(names.size() - kNamed) + " more";
    return text + ")";
}

}  // namespace

FolderSnapshot::FolderSnapshot(const std::string& folder, const std::vector<std::string>& subfolders,
                               const std::vector<std::string>& endings,
                               const std::vector<std::string>& namedByContents)
    : folder_(fs::u8path(folder)) {
    // The empty place stands for the folder itself. The scan does not descend, so subfolders count
    // only when listed.
    std::vector<std::string> places{""};
    places.insert(places.end(), subfolders.begin(), subfolders.end());
    for (const std::string& place : places) {
        std::error_code error;
        const fs::path where = place.empty() ? folder_ : folder_ / fs::u8path(place);
        const bool byContents =
            std::find(namedByContents.begin(), namedByContents.end(), place) != namedByContents.end();
        // A missing or unreadable folder holds nothing to warn about.
        for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
            if (!it->is_regular_file(error)) continue;
            const std::string name = it->path().filename().u8string();
            if (!EndsWithOneOf(name, endings)) continue;
            Entry entry;
            // Kept relative to the folder, with "/", so that Compare can join it to the folder
            // again.
            entry.name = place.empty() ? name : place + "/" + name;
            entry.time = it->last_write_time(error);
            // Where names follow from contents, a file rewritten under the same name holds the
            // same thing, so reading it for a hash would be wasted; Compare then never calls it
            // replaced.
            if (!byContents) {
                entry.hash = HashOf(it->path());
                entry.hashed = true;
            }
            entries_.push_back(entry);
        }
    }
    // Directory order is unspecified; sorting keeps the names listed in a message, and the choice
    // of the first five, the same from run to run.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

FolderSnapshot::Outcome FolderSnapshot::Compare() const {
    Outcome outcome;
    for (const Entry& entry : entries_) {
        const fs::path path = folder_ / fs::u8path(entry.name);
        std::error_code error;
        const fs::file_time_type now = fs::last_write_time(path, error);
        if (error) continue;  // removed meanwhile: nothing left behind
        // An unchanged time counts as left without reading the file. With a new time the hash
        // decides: other bytes mean replaced, while the same bytes written again go in neither
        // list.
        if (now == entry.time) outcome.left.push_back(entry.name);
        else if (entry.hashed && HashOf(path) != entry.hash) outcome.replaced.push_back(entry.name);
    }
    return outcome;
}

std::string DescribeForeignFiles(const std::string& folder, const FolderSnapshot::Outcome& outcome) {
    if (!outcome.Foreign()) return std::string();
    std::string text = folder + " held files of another cartridge: ";
    if (!outcome.replaced.empty()) text += "replaced " + Listed(outcome.replaced);
    if (!outcome.replaced.empty() && !outcome.left.empty()) text += ", ";
    if (!outcome.left.empty()) text += "left " + Listed(outcome.left);
    return text;
}

FolderSnapshot TiledFolderSnapshot(const std::string& folder) {
    // No subfolders and no places named by contents: just the top level is scanned, and each file
    // recorded there is hashed.
    return FolderSnapshot(folder, {}, {".tmx", ".tsx", ".png"});
}

FolderSnapshot AtlasFolderSnapshot(const std::string& folder) {
    // Files in "tiles" are named by their pixels, so they are compared by time alone; those in the
    // folder itself and in "data" are hashed too.
    return FolderSnapshot(folder, {"data", "tiles"}, {".html", ".js", ".css", ".png"}, {"tiles"});
}

std::string WrittenSummary(int count, const std::string& one, const std::string& many, const std::string& where) {
    return std::to_string(count) + " " + (count == 1 ? one : many) + " written to " + where;
}

}  // namespace quillot
