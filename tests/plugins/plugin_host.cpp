/*
 * Loads shared libraries with dlopen and turns their exported names into typed function pointers,
 * throwing std::runtime_error when a library or a symbol is missing. Memory has to load the
 * counting allocator before any plug-in is opened, so Plugin and LoadFreshCopy both call it first.
 * Plugin keeps one instance per name, while LoadFreshCopy opens a new copy on each call. No handle
 * is closed here, so the resolved pointers stay usable.
 */
#include "plugin_host.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <stdexcept>

namespace {

// RTLD_NODELETE keeps unloaded code mapped, so leak reports that point
// into a plug-in can still name the function.
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

void *Open(const std::string &path) {
  void *handle = dlopen(path.c_str(), kOpenFlags);
  if (handle == nullptr) throw std::runtime_error("dlopen " + path + ": " + dlerror());
  return handle;
}

// The cast takes its type from the slot, and dlsym knows no signatures, so the field types in the
// header must match the exports.
template <typename F>
void Bind(void *handle, const char *name, F &slot, const std::string &what) {
  void *symbol = dlsym(handle, name);
  if (symbol == nullptr) throw std::runtime_error(what + " does not export " + name);
  slot = reinterpret_cast<F>(symbol);
}

}  // namespace

// PluginTest unbinds the plug-ins named here after each test; one left out would keep its pointer
// to a destroyed image.
const std::vector<std::string> kPluginNames = {"Standard", "NULL",        "Sagatext",
                                               "Lenbyte",  "Lenbyteplus", "Twinlen"};

const SharedMemory &Memory() {
  // The static runs this once; if it throws, the next call tries again.
  static const SharedMemory memory = [] {
    SharedMemory m{};
    const std::string path = QSX_COUNTING_MM;
    void *handle = Open(path);
    Bind(handle, "SysGetMem", m.SysGetMem, path);
    Bind(handle, "SysFreeMem", m.SysFreeMem, path);
    Bind(handle, "SysReallocMem", m.SysReallocMem, path);
    Bind(handle, "QsxmmLiveBlocks", m.LiveBlocks, path);
    Bind(handle, "QsxmmAllocations", m.Allocations, path);
    Bind(handle, "QsxmmFrees", m.Frees, path);
    Bind(handle, "QsxmmFailAfter", m.FailAfter, path);
    return m;
  }();
  return memory;
}

PluginApi ResolveExports(void *handle, const std::string &what) {
  PluginApi api{};
  Bind(handle, "Description", api.Description, what);
  Bind(handle, "NeedEnd", api.NeedEnd, what);
  Bind(handle, "GetMethod", api.GetMethod, what);
  Bind(handle, "SetVariables", api.SetVariables, what);
  Bind(handle, "GetStrings", api.GetStrings, what);
  Bind(handle, "GetData", api.GetData, what);
  Bind(handle, "DisposeStrings", api.DisposeStrings, what);
  return api;
}

const PluginApi &Plugin(const std::string &name) {
  // Map nodes do not move, so references handed out earlier survive later insertions.
  static std::map<std::string, PluginApi> loaded;
  auto found = loaded.find(name);
  if (found != loaded.end()) return found->second;
  Memory();  // the host's allocator must be there first
  const std::string path = std::string(QSX_PLUGIN_DIR) + "/" + name + ".qsx";
  return loaded.emplace(name, ResolveExports(Open(path), path)).first->second;
}

PluginApi LoadFreshCopy(const std::string &name) {
  Memory();
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("qsx-fresh-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path copy = dir / (name + ".qsx");
  // dlopen returns the loaded instance for a file it already has, so only a copy gets its own
  // state.
  fs::copy_file(fs::path(QSX_PLUGIN_DIR) / (name + ".qsx"), copy,
                fs::copy_options::overwrite_existing);
  void *handle = Open(copy.string());
  fs::remove_all(dir);  // the mapping outlives the file
  return ResolveExports(handle, copy.string());
}
