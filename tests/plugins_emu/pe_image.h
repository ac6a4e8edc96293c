// A 32-bit Windows DLL (PE32) loaded by hand: headers and sections copied
// to low host memory, base relocations applied for the address it got, and
// its imports, exports, TLS callbacks and resource directory located.
// Everything read from the file is bounds-checked; a malformed file throws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PeImport {
  std::string dll;   // as named in the file
  std::string name;  // empty for an import by ordinal
  uint16_t ordinal;
  uint32_t slot;  // address of its entry in the import address table
};

struct PeSection {
  std::string name;
  uint32_t start, size;  // addresses
  uint32_t protection;   // UC_PROT_* bits
};

class PeImage {
 public:
  static std::unique_ptr<PeImage> Load(const std::string &path);
  ~PeImage();
  PeImage(const PeImage &) = delete;
  PeImage &operator=(const PeImage &) = delete;

  uint32_t base() const { return base_; }
  uint32_t size() const { return size_; }
  const std::string &path() const { return path_; }
  uint32_t entryPoint() const { return entry_; }  // 0: none
  const std::vector<PeSection> &sections() const { return sections_; }
  const std::vector<PeImport> &imports() const { return imports_; }
  std::vector<uint32_t> TlsCallbacks() const;
  // The address of an export by name; 0 when there is none.
  uint32_t Export(const std::string &name) const;
  // The root of the resource directory; 0 when there is none.
  uint32_t resources() const { return resources_; }
  // Bounds-checked reads of the loaded image at an address.
  uint32_t Dword(uint32_t address) const;
  uint16_t Word(uint32_t address) const;
  std::string CString(uint32_t address) const;
  bool Contains(uint32_t address, uint32_t length = 1) const {
    return address >= base_ && length <= size_ && address - base_ <= size_ - length;
  }

 private:
  PeImage() = default;
  void Parse(const std::string &file);

  std::string path_;
  uint32_t base_ = 0, size_ = 0, entry_ = 0, resources_ = 0, tls_ = 0;
  uint32_t exports_ = 0, exportsSize_ = 0;
  std::vector<PeSection> sections_;
  std::vector<PeImport> imports_;
};
