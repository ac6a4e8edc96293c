/*
 * Loads DLLs into the guest and answers lookups about them by handle, address or name. Load
 * resolves the imports through Bind, writes their addresses into the image, maps the sections and
 * only then runs guest code. Modules are keyed by base address, and bindings are shared by all
 * modules through bound_.
 */
#include "emulated_process.h"

#include <unicorn/unicorn.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "low_memory.h"

namespace {

constexpr uint32_t kPage = 4096;
constexpr uint32_t kProcessAttach = 1;

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string FileName(const std::string &path) {
  const size_t slash = path.find_last_of("/\\");
  return Lower(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

EmulatedProcess &EmulatedProcess::Instance() {
  // Like a real process, it keeps its modules to the end.
  static auto *process = new EmulatedProcess;
  return *process;
}

// The first binding of a key wins, so modules importing the same variable share one copy of it. A
// later import table with another entry for that key still gets the first address.
uint32_t EmulatedProcess::Bind(const std::string &key, const HostImport &import) {
  auto found = bound_.find(key);
  if (found != bound_.end()) return found->second;
  GuestMachine &m = GuestMachine::Instance();
  uint32_t address;
  if (import.dataBytes > 0) {
    address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(AllocateLow(import.dataBytes)));
    m.Map(address, import.dataBytes, UC_PROT_READ | UC_PROT_WRITE);
  } else if (!import.guestCode.empty()) {
    address = m.AddCode(import.guestCode);
  } else {
    address = m.AddStub(key, import.argBytes, import.handler);
  }
  return bound_[key] = address;
}

// Sections can share a page, so their rights are merged before mapping. A section at 0x401000 of
// size 0x1800 touches pages 0x401000 and 0x402000.
void EmulatedProcess::MapSections(const PeImage &image) {
  // Page by page, with the rights of every section on the page.
  std::map<uint32_t, uint32_t> pages;
  for (const PeSection &s : image.sections())
    for (uint32_t page = s.start & ~(kPage - 1); page < s.start + s.size; page += kPage)
      pages[page] |= s.protection;
  GuestMachine &m = GuestMachine::Instance();
  for (const auto &page : pages) m.Map(page.first, kPage, page.second);
}

uint32_t EmulatedProcess::Load(const std::string &path, const ImportTable &imports) {
  std::unique_ptr<PeImage> image = PeImage::Load(path);
  std::string missing;
  for (const PeImport &i : image->imports()) {
    // An import without a name is looked up by ordinal, so ordinal 12 gives the name part "#12".
    const std::string key =
        ImportKey(i.dll, i.name.empty() ? "#" + std::to_string(i.ordinal) : i.name);
    auto found = imports.find(key);
    if (found == imports.end()) {
      missing += (missing.empty() ? "" : ", ") + key;
      continue;
    }
    const uint32_t address = Bind(key, found->second);
    // Guest and host addresses are the same, so the slot is written directly as host memory,
    // before the guest can run any code that reads it.
    std::memcpy(reinterpret_cast<void *>(uintptr_t{i.slot}), &address, 4);
  }
  if (!missing.empty())
    throw std::runtime_error(path + " imports what this host does not implement: " + missing);

  MapSections(*image);
  const uint32_t handle = image->base();
  const PeImage &loaded = *image;
  // Registered before any guest code runs, so lookups made during the callbacks or DllMain find
  // the module. The reference stays valid because only the pointer's ownership moves.
  modules_[handle] = std::move(image);
  GuestMachine &m = GuestMachine::Instance();
  for (uint32_t callback : loaded.TlsCallbacks())
    m.CallStdcall(callback, {handle, kProcessAttach, 0}, path + ": TLS callback");
  if (loaded.entryPoint() != 0 &&
      m.CallStdcall(loaded.entryPoint(), {handle, kProcessAttach, 0}, path + ": DllMain") == 0)
    throw std::runtime_error(path + ": DllMain failed");
  return handle;
}

const PeImage *EmulatedProcess::Module(uint32_t handle) const {
  auto found = modules_.find(handle);
  return found != modules_.end() ? found->second.get() : nullptr;
}

const PeImage *EmulatedProcess::ModuleContaining(uint32_t address) const {
  // The module with the highest base not above the address is the only candidate. With bases
  // 0x10000000 and 0x20000000, address 0x10001234 selects the first, and Contains then checks its
  // extent.
  auto after = modules_.upper_bound(address);
  if (after == modules_.begin()) return nullptr;
  const PeImage *image = std::prev(after)->second.get();
  return image->Contains(address) ? image : nullptr;
}

uint32_t EmulatedProcess::ModuleNamed(const std::string &name) const {
  std::string wanted = FileName(name);
  if (wanted.find('.') == std::string::npos) wanted += ".dll";
  // Answered from the flag because the memory manager has no entry in modules_.
  if (wanted == "borlndmm.dll") return memoryManagerLoaded_ ? kBorlndmmHandle : 0;
  for (const auto &module : modules_)
    if (FileName(module.second->path()) == wanted) return module.first;
  return 0;
}
