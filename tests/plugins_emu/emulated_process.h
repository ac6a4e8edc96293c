// The Windows process around the plug-ins: the DLLs loaded into the guest,
// whether the host has loaded borlndmm.dll, the last-error value, and the
// binding of imports to the host's functions.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "import_table.h"
#include "pe_image.h"

class EmulatedProcess {
 public:
  // What LoadLibrary and GetModuleHandle answer for borlndmm.dll once the
  // host has loaded it (no image of its own: the stand-in is host code).
  static constexpr uint32_t kBorlndmmHandle = 0x00B00000;

  static EmulatedProcess &Instance();

  // Loads a DLL as LoadLibrary would: maps its sections, binds every import
  // (throws naming each one imports lacks), runs its TLS callbacks and its
  // entry point. Returns the module handle (its base address).
  uint32_t Load(const std::string &path, const ImportTable &imports = WindowsImports());

  void LoadMemoryManager() { memoryManagerLoaded_ = true; }
  bool memoryManagerLoaded() const { return memoryManagerLoaded_; }

  // The loaded image with this handle, or null.
  const PeImage *Module(uint32_t handle) const;
  // The loaded image an address lies in, or null.
  const PeImage *ModuleContaining(uint32_t address) const;
  // The handle of a loaded module by file name (any case, ".dll" optional);
  // 0 when none.
  uint32_t ModuleNamed(const std::string &name) const;

  uint32_t lastError = 0;

 private:
  EmulatedProcess() = default;
  uint32_t Bind(const std::string &key, const HostImport &import);
  void MapSections(const PeImage &image);

  std::map<uint32_t, std::unique_ptr<PeImage>> modules_;
  std::map<std::string, uint32_t> bound_;  // import key -> stub or variable
  bool memoryManagerLoaded_ = false;
};
