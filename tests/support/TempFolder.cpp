/*
 * Creates a uniquely named folder, lists it, and deletes it with the object.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace quillot::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillot-export-XXXXXX").string();
    // mkdtemp writes the final name over the six X's, so the path is taken from the pattern only
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Takes the report of a failed delete, which would otherwise be thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::RegularFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace quillot::test
