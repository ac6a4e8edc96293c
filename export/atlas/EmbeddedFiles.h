#pragma once
// Files the program carries inside itself: the web atlas's page, script and
// styles, and the Leaflet library taken from the system's package when the
// program was built (cmake/EmbedFiles.cmake).

#include <cstddef>
#include <string>
#include <vector>

namespace quillot {

struct EmbeddedFile {
    const char* name;  // a relative path, "/" between folders
    const unsigned char* bytes;
    size_t size;
};

const std::vector<EmbeddedFile>& EmbeddedFiles();

// The file called `name`, or nullptr.
const EmbeddedFile* FindEmbeddedFile(const std::string& name);

}  // namespace quillot
