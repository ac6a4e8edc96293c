// Resources of a loaded image, found in its own resource directory as
// FindResource does: type, then name, then the first language.
#pragma once

#include <cstdint>
#include <string>

class PeImage;

// Names and types are numbers (MAKEINTRESOURCE) or UTF-16 names.
struct ResourceKey {
  uint32_t id = 0;  // used when name is empty
  std::u16string name;
};

// The address of the resource's data entry (an HRSRC); 0 when missing.
uint32_t FindResourceEntry(const PeImage &image, const ResourceKey &type, const ResourceKey &name);
// The data (address and size) of a data entry.
uint32_t ResourceData(const PeImage &image, uint32_t entry);
uint32_t ResourceSize(const PeImage &image, uint32_t entry);

// String id from the image's string table (type 6, block id / 16 + 1),
// in UTF-16; empty when missing.
std::u16string LoadStringResource(const PeImage &image, uint32_t id);
