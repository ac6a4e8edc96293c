/*
 * Finds a carried file by exact name, scanning the list in order.
 */
#include "export/atlas/EmbeddedFiles.h"

namespace quillot {

const EmbeddedFile* FindEmbeddedFile(const std::string& name) {
    for (const EmbeddedFile& file : EmbeddedFiles())
        if (name == file.name) return &file;
    return nullptr;
}

}  // namespace quillot
