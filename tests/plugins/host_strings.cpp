/*
 * Makes, reads and releases strings whose pointer addresses the text, with the count and length in
 * the eight bytes before it, and builds the lists and end-code tables that use them. Counted
 * strings, lists and nodes come from Memory(), while constants live in vectors and carry count -1,
 * which Release leaves alone. The readers report a broken layout as a test failure and carry on.
 */
#include "host_strings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

int32_t LengthOf(const char *text) {
  int32_t length;
  std::memcpy(&length, text - 4, sizeof length);
  return length;
}

}  // namespace

Bytes Hex(const char *text) {
  Bytes bytes;
  unsigned value;
  int used;
  // %n gives the characters consumed, blanks included, so text moves on to the next pair; the loop
  // ends at the terminator or the first thing that is not hex.
  while (std::sscanf(text, " %2x%n", &value, &used) == 1) {
    bytes.push_back(static_cast<char>(value));
    text += used;
  }
  return bytes;
}

std::string ToHex(const Bytes &bytes) {
  std::string out;
  char cell[4];
  for (unsigned char b : bytes) {
    std::snprintf(cell, sizeof cell, out.empty() ? "%02X" : " %02X", b);
    out += cell;
  }
  return out;
}

char *NewCounted(const Bytes &bytes) {
  if (bytes.empty()) return nullptr;
  // Nine extra bytes: eight of header and one for the closing zero.
  auto *block = static_cast<char *>(Memory().SysGetMem(static_cast<int32_t>(bytes.size() + 9)));
  if (block == nullptr) throw std::bad_alloc();
  const int32_t header[2] = {1, static_cast<int32_t>(bytes.size())};
  std::memcpy(block, header, sizeof header);
  std::memcpy(block + 8, bytes.data(), bytes.size());
  block[8 + bytes.size()] = '\0';
  return block + 8;
}

int32_t RefCountOf(const char *text) {
  int32_t count;
  std::memcpy(&count, text - 8, sizeof count);
  return count;
}

Bytes BytesOf(const char *text) {
  if (text == nullptr) return Bytes();
  const int32_t length = LengthOf(text);
  EXPECT_GT(length, 0) << "an empty string must be a null variable";
  // EXPECT_GT does not stop the function, so this keeps a negative length from becoming a huge
  // size_t.
  if (length <= 0) return Bytes();
  EXPECT_EQ(text[length], '\0') << "missing zero byte after the text";
  return Bytes(text, static_cast<size_t>(length));
}

void SetLengthField(char *text, int32_t length) { std::memcpy(text - 4, &length, sizeof length); }

void Release(char **var) {
  char *text = *var;
  *var = nullptr;
  // A negative count marks a constant, which is neither counted down nor freed.
  if (text == nullptr || RefCountOf(text) < 0) return;
  if (__atomic_sub_fetch(reinterpret_cast<int32_t *>(text - 8), 1, __ATOMIC_ACQ_REL) == 0)
    Memory().SysFreeMem(text - 8);
}

ConstantString::ConstantString(const Bytes &bytes) {
  // Two header words, then text and zero byte rounded up to whole words: 2 bytes take one word, 4
  // bytes take two. The zero fill supplies the terminator.
  storage_.assign(2 + (bytes.size() + 1 + 3) / 4, 0);
  storage_[0] = -1;
  storage_[1] = static_cast<int32_t>(bytes.size());
  text_ = reinterpret_cast<char *>(&storage_[2]);
  std::memcpy(text_, bytes.data(), bytes.size());
}

ListPtr BuildList(const PluginApi &api, const std::vector<Bytes> &texts) {
  auto *list = static_cast<HostTextStringList *>(Memory().SysGetMem(sizeof(HostTextStringList)));
  *list = HostTextStringList{nullptr, nullptr, 0};
  // An empty text becomes a node with null Text, because NewCounted returns null for it.
  for (const Bytes &text : texts) {
    auto *node = static_cast<HostTextString *>(Memory().SysGetMem(sizeof(HostTextString)));
    *node = HostTextString{NewCounted(text), nullptr};
    (list->Last != nullptr ? list->Last->Next : list->First) = node;
    list->Last = node;
    ++list->Count;
  }
  return ListPtr(list, ListDisposer{&api});
}

std::vector<Bytes> TextsOf(const HostTextStringList *list) {
  std::vector<Bytes> texts;
  const HostTextString *last = nullptr;
  // The limit of 100000 ends the walk when a damaged chain loops back on itself.
  for (const HostTextString *node = list->First; node != nullptr && texts.size() < 100000;
       node = node->Next) {
    if (node->Text != nullptr) {
      EXPECT_EQ(RefCountOf(node->Text), 1) << "node text count";
    }
    texts.push_back(BytesOf(node->Text));
    last = node;
  }
  EXPECT_EQ(list->Count, static_cast<int32_t>(texts.size())) << "Count against the chain";
  EXPECT_EQ(list->Last, last) << "Last is not the chain's last node";
  return texts;
}

EndCodeTable::EndCodeTable(const std::vector<Bytes> &codes, bool counted)
    : codes_(codes), counted_(counted) {
  constants_.reserve(codes.size());
  // Sized before the loop, because data1 and Next keep addresses of elements that a growing vector
  // would move.
  entries_.resize(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    if (counted) {
      entries_[i].Code = NewCounted(codes[i]);
    } else {
      constants_.emplace_back(codes[i]);
      entries_[i].Code = codes[i].empty() ? nullptr : constants_.back().get();
    }
    entries_[i].data1 = &entries_[i];  // host data the plug-ins never read
    entries_[i].data2 = nullptr;
    entries_[i].Next = i + 1 < codes.size() ? &entries_[i + 1] : nullptr;
  }
}

EndCodeTable::~EndCodeTable() {
  if (counted_)
    for (HostEndCode &entry : entries_) {
      char *code = entry.Code;  // the field may be narrower than a char *
      Release(&code);
      entry.Code = code;
    }
}

bool EndCodeTable::Untouched() const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const char *code = entries_[i].Code;
    if (code == nullptr) {
      // A null code is right only where the given code was empty.
      if (!codes_[i].empty()) return false;
      continue;
    }
    if (RefCountOf(code) != (counted_ ? 1 : -1) || BytesOf(code) != codes_[i]) return false;
  }
  return true;
}
