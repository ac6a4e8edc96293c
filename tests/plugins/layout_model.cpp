/*
 * Computes what each plug-in should give, without calling one: ModelRead turns an image and
 * settings into texts, and ModelData turns texts into stored bytes. Both choose the format by
 * plug-in name, and a name that matches no branch is handled as Twinlen. An absent result or list
 * is kept apart from an empty one, since some formats encode the two differently.
 */
#include "layout_model.h"

#include <algorithm>

namespace {

// at() throws when the position is outside the image, so a slip in the model cannot read stray
// memory.
uint8_t At(const Bytes &image, int64_t position) {
  return static_cast<uint8_t>(image.at(static_cast<size_t>(position)));
}

const Bytes *FindEndCode(const Setting &s, int64_t position) {
  const int64_t size = static_cast<int64_t>(s.image.size());
  // Longest first, so with codes FF and FF 00 and maxLength 2 the bytes FF 00 match the longer
  // one. Codes that are empty or longer than maxLength never match.
  for (int64_t n = s.maxLength; n >= 1; --n)
    for (const Bytes &code : s.codes)
      if (static_cast<int64_t>(code.size()) == n && position + n <= size &&
          s.image.compare(static_cast<size_t>(position), static_cast<size_t>(n), code) == 0)
        return &code;
  return nullptr;
}

int64_t Clip(const Setting &s, int64_t lengthPosition, int64_t length) {
  while (length > 0 && lengthPosition + length >= static_cast<int64_t>(s.image.size())) --length;
  // The text starts one past its length byte, so in 16 bytes a length of 5 at position 13 is cut
  // to 2.
  return length;
}

Bytes Slice(const Setting &s, int64_t from, int64_t length) {
  Bytes out;
  for (int64_t i = 0; i < length; ++i) out.push_back(static_cast<char>(At(s.image, from + i)));
  return out;
}

Bytes Cut(const Bytes &text) { return text.substr(0, 255); }

}  // namespace

std::optional<Texts> ModelRead(const std::string &plugin, const Setting &s) {
  const int64_t size = static_cast<int64_t>(s.image.size());
  const int64_t offset = s.offset;
  if (offset < 0 || offset >= size) return std::nullopt;
  if (plugin == "Standard") {
    // A positive count reads that many bytes, or up to the image's end, and ignores end codes.
    if (s.count > 0) return Texts{Slice(s, offset, std::min<int64_t>(s.count, size - offset))};
    if (s.codes.empty() || s.maxLength <= 0) return std::nullopt;
    const int64_t step = std::max(1, s.step);
    Bytes text;
    for (int64_t read = 0;;) {
      // Steps are counted from the offset, not from the image's start: with step 2, a code
      // beginning 3 bytes in is passed over. A code that is found becomes part of the text.
      const Bytes *code = read % step == 0 ? FindEndCode(s, offset + read) : nullptr;
      if (code != nullptr) {
        text += *code;
        read += static_cast<int64_t>(code->size());
      } else {
        text += static_cast<char>(At(s.image, offset + read));
        read += 1;
      }
      if (offset + read >= size || code != nullptr) break;
    }
    return Texts{text};
  }
  if (plugin == "NULL") {
    Bytes text;
    for (int64_t pos = offset; pos < size && At(s.image, pos) != 0; ++pos)
      text += static_cast<char>(At(s.image, pos));
    return Texts{text};
  }
  if (plugin == "Sagatext") {
    Bytes text;
    int64_t pos = offset;
    while (pos < size && At(s.image, pos) != 0) {
      const uint8_t b = At(s.image, pos);
      text += static_cast<char>(b);
      // These bytes take the next one along unexamined, so a zero there does not end the text: 03
      // 00 41 00 reads as 03 00 41.
      if (b >= 2 && b <= 10) {
        ++pos;
        if (pos < size) text += static_cast<char>(At(s.image, pos));
      }
      ++pos;
    }
    return Texts{text};
  }
  if (plugin == "Lenbyte" || plugin == "Lenbyteplus") {
    // Lenbyteplus stores one less than the length, so a stored 02 means three bytes.
    const int64_t length = Clip(s, offset, At(s.image, offset) + (plugin == "Lenbyteplus"));
    return Texts{Slice(s, offset + 1, length)};
  }
  // Twinlen
  const int64_t second = offset + At(s.image, offset) + 1;
  const int64_t first = Clip(s, offset, At(s.image, offset));
  // An empty first text ends the read with one text; the second length is not looked at.
  if (first == 0) return Texts{Bytes()};
  Texts texts{Slice(s, offset + 1, first), Bytes()};
  if (second < size) texts[1] = Slice(s, second + 1, Clip(s, second, At(s.image, second)));
  return texts;
}

Bytes ModelData(const std::string &plugin, const std::optional<Texts> &list) {
  Bytes joined;
  if (list)
    for (const Bytes &text : *list) joined += text;
  if (plugin == "Standard") return joined;
  if (plugin == "NULL") {
    Bytes out;
    if (list)
      for (const Bytes &text : *list) out += text + '\0';
    return out;
  }
  if (plugin == "Sagatext") return list && !list->empty() ? (*list)[0] + '\0' : Bytes();
  if (plugin == "Lenbyte") {
    if (!list) return Bytes(1, '\0');
    return static_cast<char>(Cut(joined).size()) + Cut(joined);
  }
  if (plugin == "Lenbyteplus") {
    if (!list) return Bytes(2, '\0');
    if (joined.empty()) return Bytes(1, '\0');
    // At most 255 bytes are kept, so the stored value is 0 to 254: 41 42 43 becomes 02 41 42 43.
    return static_cast<char>(Cut(joined).size() - 1) + Cut(joined);
  }
  // Twinlen; an empty list is encoded as an absent one.
  if (!list || list->empty()) return Bytes(2, '\0');
  Bytes out = static_cast<char>(Cut((*list)[0]).size()) + Cut((*list)[0]);
  // A missing second text is written as length zero, so the single text 41 gives 01 41 00. Texts
  // after the second are ignored.
  if (list->size() < 2) return out + '\0';
  return out + static_cast<char>(Cut((*list)[1]).size()) + Cut((*list)[1]);
}

