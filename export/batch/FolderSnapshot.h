#pragma once
// What an export folder held before a batch wrote into it, to say
// afterwards which of those files the batch replaced with other contents
// and which it left: files of another cartridge (a Tiled map of a plane
// this cartridge has not, an atlas of the other game) that would otherwise
// stay there unnoticed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quillot {

class FolderSnapshot {
public:
    // The files of `folder` (and of the subfolders named, one level down)
    // whose names end in one of `endings`; their contents are hashed unless
    // they lie in a subfolder of `namedByContents` (files named by a hash of
    // their pixels never change under their name).
    FolderSnapshot(const std::string& folder, const std::vector<std::string>& subfolders,
                   const std::vector<std::string>& endings,
                   const std::vector<std::string>& namedByContents = {});

    struct Outcome {
        std::vector<std::string> replaced;  // rewritten with other contents
        std::vector<std::string> left;      // not written by the batch
        bool Foreign() const { return !replaced.empty() || !left.empty(); }
    };
    // Compares the folder now with what it held: a file written since has
    // another modification time.
    Outcome Compare() const;

private:
    struct Entry {
        std::string name;  // relative to the folder, with '/'
        std::filesystem::file_time_type time;
        uint64_t hash = 0;
        bool hashed = false;
    };
    std::filesystem::path folder_;
    std::vector<Entry> entries_;
};

// "DIR held files of another cartridge: replaced 2 (plane00.tmx, plane01.tmx),
// left 1 (plane20.tmx)"; empty when there were none. Five names at most per
// list, then "and N more".
std::string DescribeForeignFiles(const std::string& folder, const FolderSnapshot::Outcome& outcome);

// The snapshot the Tiled batch and the atlas compare against.
FolderSnapshot TiledFolderSnapshot(const std::string& folder);
FolderSnapshot AtlasFolderSnapshot(const std::string& folder);

// "32 planes written to /path" (one: "1 plane"); `one` and `many` name the
// things counted.
std::string WrittenSummary(int count, const std::string& one, const std::string& many,
                           const std::string& where);

}  // namespace quillot
