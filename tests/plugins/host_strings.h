// Host strings and text lists as the host sees them: made and released
// through the shared memory manager, and checked against the layout
// (count at -8, length at -4, bytes, zero byte).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plugin_host.h"

using Bytes = std::string;

// "41 42 FF" -> the three bytes.
Bytes Hex(const char *text);
// The bytes as "41 42 FF", for messages.
std::string ToHex(const Bytes &bytes);

// A new counted string (reference count 1) from the shared allocator;
// null for the empty string.
char *NewCounted(const Bytes &bytes);
int32_t RefCountOf(const char *text);
// The text of a variable; checks its layout (length, zero byte) on the way.
Bytes BytesOf(const char *text);
// What a host does when a variable goes out of use.
void Release(char **var);

// Overwrites the length field of a string the host owns, to make a
// malformed one.
void SetLengthField(char *text, int32_t length);

// A host variable that releases its value when it goes.
class HostVar {
 public:
  HostVar() = default;
  explicit HostVar(char *value) : value_(value) {}
  ~HostVar() { Release(&value_); }
  HostVar(const HostVar &) = delete;
  HostVar &operator=(const HostVar &) = delete;
  char **operator&() { return &value_; }
  char *get() const { return value_; }
  Bytes bytes() const { return BytesOf(value_); }

 private:
  char *value_ = nullptr;
};

// A constant string (reference count -1) in memory the host owns.
class ConstantString {
 public:
  explicit ConstantString(const Bytes &bytes);
  char *get() const { return text_; }

 private:
  std::vector<int32_t> storage_;  // aligned header + bytes + zero
  char *text_ = nullptr;
};

// A list handed out by a plug-in, given back through its DisposeStrings.
struct ListDisposer {
  const PluginApi *api;
  void operator()(HostTextStringList *list) const { api->DisposeStrings(list); }
};
using ListPtr = std::unique_ptr<HostTextStringList, ListDisposer>;

// A list the host builds itself from the shared allocator (nodes and
// counted texts), to be disposed by a plug-in like any other.
ListPtr BuildList(const PluginApi &api, const std::vector<Bytes> &texts);

// The texts of a list, after checking the records: Count matches the chain,
// Last is its last node, every text is a counted string with count 1.
std::vector<Bytes> TextsOf(const HostTextStringList *list);

// The host's end-code table; codes may be constants or counted strings.
class EndCodeTable {
 public:
  explicit EndCodeTable(const std::vector<Bytes> &codes, bool counted = false);
  ~EndCodeTable();
  EndCodeTable(const EndCodeTable &) = delete;
  EndCodeTable &operator=(const EndCodeTable &) = delete;
  HostEndCode *first() { return entries_.empty() ? nullptr : &entries_[0]; }
  // True when every code still reads as given and no count has changed.
  bool Untouched() const;

 private:
  std::vector<Bytes> codes_;
  std::vector<ConstantString> constants_;
  std::vector<HostEndCode> entries_;
  bool counted_;
};
