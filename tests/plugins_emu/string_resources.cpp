/*
 * Walks the three-level resource tree inside a mapped image and reads strings out of it. Lookup
 * scans one directory, Subdirectory turns its result into the next directory's address, and
 * FindResourceEntry chains them down to a data entry, which ResourceData and ResourceSize decode.
 * Reads go through the image's checked accessors, so a reference outside the image throws, while a
 * missing entry gives 0.
 */
#include "string_resources.h"

#include "pe_image.h"

namespace {

constexpr uint32_t kStringTable = 6;

// The entry of a directory matching key (or the first one when any is
// true); 0 when there is none. High bit of the result: a subdirectory.
uint32_t Lookup(const PeImage &image, uint32_t directory, const ResourceKey *key) {
  const uint32_t root = image.resources();
  const uint16_t named = image.Word(directory + 12), numbered = image.Word(directory + 14);
  for (uint32_t i = 0; i < uint32_t{named} + numbered; ++i) {
    const uint32_t entry = directory + 16 + 8 * i;
    const uint32_t nameField = image.Dword(entry), target = image.Dword(entry + 4);
    bool match = key == nullptr;
    if (!match && (nameField & 0x80000000) && !key->name.empty()) {
      const uint32_t at = root + (nameField & 0x7FFFFFFF);
      std::u16string name;
      for (uint16_t k = 0, length = image.Word(at); k < length; ++k)
        name += static_cast<char16_t>(image.Word(at + 2 + 2 * k));
      match = name == key->name;
    } else if (!match && !(nameField & 0x80000000) && key->name.empty()) {
      match = nameField == key->id;
    }
    if (match) return target;
  }
  return 0;
}

// Offsets in the tree count from the resource root. A data entry and Lookup's 0 both lack the high
// bit, so either gives 0 here.
uint32_t Subdirectory(const PeImage &image, uint32_t target) {
  return (target & 0x80000000) ? image.resources() + (target & 0x7FFFFFFF) : 0;
}

}  // namespace

uint32_t FindResourceEntry(const PeImage &image, const ResourceKey &type, const ResourceKey &name) {
  if (image.resources() == 0) return 0;
  const uint32_t names = Subdirectory(image, Lookup(image, image.resources(), &type));
  if (names == 0) return 0;
  const uint32_t languages = Subdirectory(image, Lookup(image, names, &name));
  if (languages == 0) return 0;
  const uint32_t data = Lookup(image, languages, nullptr);
  if (data == 0 || (data & 0x80000000)) return 0;
  return image.resources() + data;
}

uint32_t ResourceData(const PeImage &image, uint32_t entry) {
  // Unlike the tree's offsets, this one counts from the image base.
  return image.base() + image.Dword(entry);
}

uint32_t ResourceSize(const PeImage &image, uint32_t entry) { return image.Dword(entry + 4); }

std::u16string LoadStringResource(const PeImage &image, uint32_t id) {
  ResourceKey type, block;
  type.id = kStringTable;
  // Id 37 is in block 37 / 16 + 1 = 3, at index 37 % 16 = 5.
  block.id = id / 16 + 1;
  const uint32_t entry = FindResourceEntry(image, type, block);
  if (entry == 0) return {};
  // Sixteen strings, each a 16-bit length and that many UTF-16 units.
  uint32_t at = ResourceData(image, entry);
  const uint32_t end = at + ResourceSize(image, entry);
  // A string of 3 units takes 2 + 6 = 8 bytes, an empty one just its 2-byte length.
  for (uint32_t index = id % 16; index > 0 && at < end; --index) at += 2 + 2 * image.Word(at);
  if (at + 2 > end) return {};
  std::u16string text;
  // Stops at the end of the data, so too large a length yields a shortened string.
  for (uint16_t k = 0, length = image.Word(at); k < length && at + 4 + 2 * k <= end; ++k)
    text += static_cast<char16_t>(image.Word(at + 2 + 2 * k));
  return text;
}
