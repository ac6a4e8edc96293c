/*
 * Turns the bytes of a PE file into an image at a low host address for the emulated CPU. Load
 * reads the file and Parse works in a fixed order: check the headers, allocate, copy the sections,
 * relocate, collect the imports, then note where the other directories lie. Header and section
 * fields are read from the file by offset through FileBytes; directory contents are read from the
 * copy by address through Dword, Word and CString, which work once base_ and size_ are set. Import
 * slots are recorded, not filled.
 */
#include "pe_image.h"

#include <sys/mman.h>
#include <unicorn/unicorn.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "guest_machine.h"
#include "low_memory.h"

namespace {

constexpr uint16_t kMachineI386 = 0x14C;
constexpr uint16_t kMagicPe32 = 0x10B;
constexpr uint32_t kSectionExecute = 0x20000000, kSectionRead = 0x40000000,
                   kSectionWrite = 0x80000000;
enum Directory { kExports = 0, kImports = 1, kResources = 2, kRelocations = 5, kTls = 9 };

// Little-endian reads from the file, throwing past its end.
struct FileBytes {
  const std::string &bytes;
  const std::string &path;
  // The sum is 64-bit, so offset 0xFFFFFFFF with length 4 gives 0x100000003 and is refused; in 32
  // bits it would wrap to 3 and pass.
  void Need(uint64_t at, uint64_t length) const {
    if (at + length > bytes.size()) throw std::runtime_error(path + ": truncated PE file");
  }
  uint32_t Dword(uint64_t at) const {
    Need(at, 4);
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  }
  uint16_t Word(uint64_t at) const {
    Need(at, 2);
    uint16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  }
};

}  // namespace

// The object is owned before Parse runs, so an exception there reaches the destructor, which
// releases memory already allocated. path_ is set first because the error messages use it.
std::unique_ptr<PeImage> PeImage::Load(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream content;
  content << in.rdbuf();
  std::unique_ptr<PeImage> image(new PeImage);
  image->path_ = path;
  image->Parse(content.str());
  return image;
}

PeImage::~PeImage() {
  if (base_ == 0) return;
  GuestMachine::Instance().Forget(base_, size_);
  munmap(reinterpret_cast<void *>(uintptr_t{base_}), size_);
}

void PeImage::Parse(const std::string &file) {
  const FileBytes f{file, path_};
  if (f.Word(0) != 0x5A4D) throw std::runtime_error(path_ + ": not an MZ file");
  const uint32_t pe = f.Dword(0x3C);
  if (f.Dword(pe) != 0x00004550) throw std::runtime_error(path_ + ": no PE header");
  if (f.Word(pe + 4) != kMachineI386) throw std::runtime_error(path_ + ": not a 32-bit x86 image");
  const uint16_t sectionCount = f.Word(pe + 6);
  const uint16_t optionalSize = f.Word(pe + 20);
  const uint32_t opt = pe + 24;
  if (f.Word(opt) != kMagicPe32) throw std::runtime_error(path_ + ": not PE32");
  const uint32_t entryRva = f.Dword(opt + 16);
  const uint32_t preferredBase = f.Dword(opt + 28);
  const uint32_t imageSize = f.Dword(opt + 56);
  const uint32_t headersSize = f.Dword(opt + 60);
  const uint32_t directoryCount = f.Dword(opt + 92);
  // A directory counts as present when both the directory count and the optional header's size
  // cover it: index 5 needs a count of at least 6 and 96 + 40 + 8 = 144 bytes. Otherwise both
  // values stay 0, taken below as absent.
  auto directory = [&](int index, uint32_t *rva, uint32_t *size) {
    *rva = *size = 0;
    if (static_cast<uint32_t>(index) >= directoryCount || 96u + 8u * index + 8u > optionalSize)
      return;
    *rva = f.Dword(opt + 96 + 8 * index);
    *size = f.Dword(opt + 100 + 8 * index);
  };
  if (imageSize == 0 || imageSize > 0x10000000 || headersSize > imageSize)
    throw std::runtime_error(path_ + ": bad image size");

  // Sections into low memory, at whatever address is free.
  void *memory = AllocateLow(imageSize);
  // Once these two fields are set the destructor can unmap the memory, so later checks may throw.
  // The cast relies on AllocateLow returning an address below 4 GiB.
  base_ = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(memory));
  size_ = imageSize;
  auto *image = static_cast<uint8_t *>(memory);
  f.Need(0, headersSize);
  std::memcpy(image, file.data(), headersSize);
  sections_.push_back({"headers", base_, headersSize, UC_PROT_READ});
  const uint32_t table = opt + optionalSize;
  for (uint16_t i = 0; i < sectionCount; ++i) {
    const uint32_t s = table + 40u * i;
    f.Need(s, 40);
    const std::string name(file.data() + s, strnlen(file.data() + s, 8));
    const uint32_t virtualSize = f.Dword(s + 8), rva = f.Dword(s + 12);
    const uint32_t rawSize = f.Dword(s + 16), rawAt = f.Dword(s + 20);
    const uint32_t flags = f.Dword(s + 36);
    const uint32_t span = std::max(virtualSize, rawSize);
    if (rva > imageSize || span > imageSize - rva)
      throw std::runtime_error(path_ + ": section " + name + " outside the image");
    // Raw data is usually padded to the file alignment, so it is cut at the virtual size: 0x1234
    // virtual and 0x1400 raw copy 0x1234 bytes. A virtual size of 0 falls back to the raw size.
    const uint32_t copy = std::min(rawSize, virtualSize == 0 ? rawSize : virtualSize);
    f.Need(rawAt, copy);
    std::memcpy(image + rva, file.data() + rawAt, copy);
    const uint32_t protection = ((flags & kSectionRead) ? UC_PROT_READ : 0) |
                                ((flags & kSectionWrite) ? UC_PROT_WRITE : 0) |
                                ((flags & kSectionExecute) ? UC_PROT_EXEC : 0);
    sections_.push_back({name, base_ + rva, span, protection});
  }
  entry_ = entryRva != 0 ? base_ + entryRva : 0;

  // Base relocations: only 32-bit absolute ones (and padding) in PE32.
  const uint32_t delta = base_ - preferredBase;
  uint32_t rva, size;
  directory(kRelocations, &rva, &size);
  for (uint32_t block = base_ + rva; size != 0 && block + 8 <= base_ + rva + size;) {
    const uint32_t page = Dword(block), blockSize = Dword(block + 4);
    // A size of 0 would keep the loop on the same block forever, and anything below 8 cannot cover
    // the block's own header; an odd size would misalign the next block.
    if (blockSize < 8 || (blockSize & 1))
      throw std::runtime_error(path_ + ": bad relocation block");
    for (uint32_t entry = block + 8; entry + 2 <= block + blockSize; entry += 2) {
      const uint16_t e = Word(entry);
      // The low 12 bits are the offset in the page and the high 4 the type: 0x3010 on page 0x1000
      // patches base_ + 0x1010.
      const uint32_t at = base_ + page + (e & 0xFFF);
      if ((e >> 12) == 0) continue;
      // Contains also guards the memcpy below, which writes through the raw pointer without a
      // check of its own.
      if ((e >> 12) != 3 || !Contains(at, 4))
        throw std::runtime_error(path_ + ": unsupported relocation");
      // Unsigned wraparound makes moving down work too: base 0x00500000 and preferred base
      // 0x10000000 give delta 0xF0500000, and a stored 0x10001234 becomes 0x00501234.
      const uint32_t value = Dword(at) + delta;
      std::memcpy(image + (at - base_), &value, 4);
    }
    block += blockSize;
  }

  // Imports: one descriptor per DLL, each thunk a name or an ordinal.
  directory(kImports, &rva, &size);
  for (uint32_t d = base_ + rva; rva != 0; d += 20) {
    const uint32_t lookup = Dword(d), nameRva = Dword(d + 12), iat = Dword(d + 16);
    if (nameRva == 0 && iat == 0) break;
    const std::string dll = CString(base_ + nameRva);
    for (uint32_t i = 0;; ++i) {
      const uint32_t thunk = Dword(base_ + (lookup != 0 ? lookup : iat) + 4 * i);
      if (thunk == 0) break;
      PeImport import{dll, "", 0, base_ + iat + 4 * i};
      // The high bit marks an ordinal in the low 16 bits, so 0x80000010 is ordinal 16. Otherwise
      // the thunk is the RVA of a 16-bit hint followed by the name, hence the + 2.
      if (thunk & 0x80000000)
        import.ordinal = static_cast<uint16_t>(thunk);
      else
        import.name = CString(base_ + thunk + 2);
      imports_.push_back(import);
    }
  }

  directory(kExports, &rva, &size);
  exports_ = rva != 0 ? base_ + rva : 0;
  exportsSize_ = size;
  directory(kResources, &rva, &size);
  resources_ = rva != 0 ? base_ + rva : 0;
  directory(kTls, &rva, &size);
  tls_ = rva != 0 ? base_ + rva : 0;
}

uint32_t PeImage::Dword(uint32_t address) const {
  if (!Contains(address, 4)) throw std::runtime_error(path_ + ": reference outside the image");
  uint32_t v;
  std::memcpy(&v, reinterpret_cast<const void *>(uintptr_t{address}), 4);
  return v;
}

uint16_t PeImage::Word(uint32_t address) const {
  if (!Contains(address, 2)) throw std::runtime_error(path_ + ": reference outside the image");
  uint16_t v;
  std::memcpy(&v, reinterpret_cast<const void *>(uintptr_t{address}), 2);
  return v;
}

std::string PeImage::CString(uint32_t address) const {
  std::string text;
  for (;; ++address) {
    if (!Contains(address)) throw std::runtime_error(path_ + ": name outside the image");
    const char c = *reinterpret_cast<const char *>(uintptr_t{address});
    if (c == '\0') return text;
    text += c;
  }
}

// Scans the names in order. Position i in the name table pairs with position i in the ordinal
// table, whose value indexes the function table directly: a third name with ordinal entry 5 leads
// to functions[5].
uint32_t PeImage::Export(const std::string &name) const {
  if (exports_ == 0) return 0;
  const uint32_t functionCount = Dword(exports_ + 20), nameCount = Dword(exports_ + 24);
  const uint32_t functions = base_ + Dword(exports_ + 28), names = base_ + Dword(exports_ + 32);
  const uint32_t ordinals = base_ + Dword(exports_ + 36);
  for (uint32_t i = 0; i < nameCount; ++i) {
    if (CString(base_ + Dword(names + 4 * i)) != name) continue;
    const uint16_t index = Word(ordinals + 2 * i);
    if (index >= functionCount) return 0;
    const uint32_t rva = Dword(functions + 4 * index);
    // An address inside the export directory would be a forwarder.
    if (rva >= exports_ - base_ && rva < exports_ - base_ + exportsSize_) return 0;
    return base_ + rva;
  }
  return 0;
}

std::vector<uint32_t> PeImage::TlsCallbacks() const {
  std::vector<uint32_t> callbacks;
  if (tls_ == 0) return callbacks;
  const uint32_t list = Dword(tls_ + 12);  // an address, relocated like code
  // The list holds full addresses, not RVAs, so base_ is not added to them; a zero entry ends it.
  for (uint32_t at = list; list != 0; at += 4) {
    const uint32_t callback = Dword(at);
    if (callback == 0) break;
    callbacks.push_back(callback);
  }
  return callbacks;
}
