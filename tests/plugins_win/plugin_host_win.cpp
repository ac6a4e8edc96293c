// The test host on Windows: the stand-in borlndmm.dll from the program's
// folder, then each plug-in with LoadLibrary, every export found by its
// plain name with GetProcAddress and called with the standard convention
// (PluginApi's pointers carry it). It implements plugin_host.h, so the
// plug-in tests run here unchanged.
#include "plugin_host.h"

#include <map>
#include <stdexcept>

#include "windows_host.h"

namespace {

// Passes the first three integer or pointer arguments in EAX, EDX and ECX, the order Borland's
// register convention uses. The functions declared with it below take at most two, so nothing goes
// on the stack and there is nothing to clean up.
#define BORLAND_REGISTER __attribute__((regparm(3)))

std::string Narrow(const std::wstring &text) { return std::string(text.begin(), text.end()); }

HMODULE Open(const std::wstring &path) {
  HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr)
    throw std::runtime_error("LoadLibrary " + Narrow(path) + ": error " +
                             std::to_string(GetLastError()));
  return module;
}

// F comes from the pointer being filled, so its declared type alone decides the signature and
// calling convention; GetProcAddress checks neither.
template <typename F>
void Bind(HMODULE module, const char *name, F &slot, const std::string &what) {
  FARPROC symbol = GetProcAddress(module, name);
  if (symbol == nullptr) throw std::runtime_error(what + " does not export " + name);
  slot = reinterpret_cast<F>(reinterpret_cast<void *>(symbol));
}

// borlndmm's three functions, reached through plain functions for
// SharedMemory.
struct Borlndmm {
  void *(BORLAND_REGISTER *getMem)(int32_t size);
  int32_t(BORLAND_REGISTER *freeMem)(void *p);
  void *(BORLAND_REGISTER *reallocMem)(void *p, int32_t size);
  int32_t (*blockSize)(const void *p);
  HMODULE module;
};
// Empty until Memory() has run. The three wrappers below do not check that; they are handed out
// through the SharedMemory that Memory() builds.
Borlndmm borlndmm;

void *SysGetMem(int32_t size) { return borlndmm.getMem(size); }
int32_t SysFreeMem(void *p) { return borlndmm.freeMem(p); }
void *SysReallocMem(void *p, int32_t size) { return borlndmm.reallocMem(p, size); }

std::map<std::string, HMODULE> &LoadedModules() {
  static std::map<std::string, HMODULE> modules;
  return modules;
}

PluginApi Instance(HMODULE module, const std::string &what) {
  PluginApi api{};
  Bind(module, "Description", api.Description, what);
  Bind(module, "NeedEnd", api.NeedEnd, what);
  Bind(module, "GetMethod", api.GetMethod, what);
  Bind(module, "SetVariables", api.SetVariables, what);
  Bind(module, "GetStrings", api.GetStrings, what);
  Bind(module, "GetData", api.GetData, what);
  Bind(module, "DisposeStrings", api.DisposeStrings, what);
  return api;
}

}  // namespace

const std::vector<std::string> kPluginNames = {"Standard", "NULL",        "Sagatext",
                                               "Lenbyte",  "Lenbyteplus", "Twinlen"};

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L"\\/"));
}

// QSX_PLUGIN_FOLDER is appended as it is, and ProgramFolder() ends without a backslash, so the
// macro has to bring its own leading separator.
std::wstring PluginFolder() { return ProgramFolder() + QSX_PLUGIN_FOLDER; }

const SharedMemory &Memory() {
  // Runs once; if a step throws, the static stays uninitialised and the next call tries again. The
  // DLL is opened by its full path, and a later LoadLibrary of plain borlndmm.dll then finds this
  // module already in the process.
  static const SharedMemory memory = [] {
    const std::wstring path = ProgramFolder() + L"\\borlndmm.dll";
    const std::string what = Narrow(path);
    borlndmm.module = Open(path);
    // Borland-mangled names, matched exactly: qqr marks the register convention, i an int and pv a
    // void pointer.
    Bind(borlndmm.module, "@Borlndmm@SysGetMem$qqri", borlndmm.getMem, what);
    Bind(borlndmm.module, "@Borlndmm@SysFreeMem$qqrpv", borlndmm.freeMem, what);
    Bind(borlndmm.module, "@Borlndmm@SysReallocMem$qqrpvi", borlndmm.reallocMem, what);
    Bind(borlndmm.module, "QsxmmBlockSize", borlndmm.blockSize, what);
    SharedMemory m{};
    m.SysGetMem = SysGetMem;
    m.SysFreeMem = SysFreeMem;
    m.SysReallocMem = SysReallocMem;
    Bind(borlndmm.module, "QsxmmLiveBlocks", m.LiveBlocks, what);
    Bind(borlndmm.module, "QsxmmAllocations", m.Allocations, what);
    Bind(borlndmm.module, "QsxmmFrees", m.Frees, what);
    Bind(borlndmm.module, "QsxmmFailAfter", m.FailAfter, what);
    return m;
  }();
  return memory;
}

HMODULE MemoryModule() {
  Memory();
  return borlndmm.module;
}

int32_t BlockSize(const void *block) {
  Memory();
  return borlndmm.blockSize(block);
}

// Does not call Memory(), so a caller can resolve a plug-in's exports without bringing in the
// memory manager.
PluginApi ResolveExports(void *handle, const std::string &what) {
  return Instance(static_cast<HMODULE>(handle), what);
}

const PluginApi &Plugin(const std::string &name) {
  // References handed out stay valid because map nodes do not move. A failed load leaves no entry
  // here, so the next call tries again.
  static std::map<std::string, PluginApi> loaded;
  auto found = loaded.find(name);
  if (found != loaded.end()) return found->second;
  Memory();  // the host's memory manager is there before any plug-in
  const std::wstring path = PluginFolder() + L"\\" + std::wstring(name.begin(), name.end()) + L".qsx";
  HMODULE module = Open(path);
  LoadedModules()[name] = module;
  return loaded.emplace(name, Instance(module, Narrow(path))).first->second;
}

HMODULE PluginModule(const std::string &name) {
  Plugin(name);
  return LoadedModules()[name];
}

PluginApi LoadFreshCopy(const std::string &name) {
  // A second file is a second module with its own state. The copies stay
  // loaded for the rest of the run (as on Linux) and are deleted then.
  struct Copies {
    std::wstring folder;
    std::vector<std::pair<HMODULE, std::wstring>> files;
    ~Copies() {
      // A file cannot be deleted while it is loaded as a module, nor a folder while it holds
      // files, hence the order.
      for (auto &file : files) {
        FreeLibrary(file.first);
        DeleteFileW(file.second.c_str());
      }
      if (!folder.empty()) RemoveDirectoryW(folder.c_str());
    }
  };
  static Copies copies;
  Memory();
  if (copies.folder.empty()) {
    // The process id keeps concurrent runs apart, and the count below numbers the copies, as in
    // NULL-0.qsx and then NULL-1.qsx.
    copies.folder = ProgramFolder() + L"\\fresh-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(copies.folder.c_str(), nullptr);
  }
  const std::wstring wide(name.begin(), name.end());
  const std::wstring copy =
      copies.folder + L"\\" + wide + L"-" + std::to_wstring(copies.files.size()) + L".qsx";
  if (!CopyFileW((PluginFolder() + L"\\" + wide + L".qsx").c_str(), copy.c_str(), FALSE))
    throw std::runtime_error("cannot copy " + name);
  HMODULE module = Open(copy);
  // Recorded before the exports are resolved, so a copy that lacks one is still unloaded and
  // deleted at exit.
  copies.files.emplace_back(module, copy);
  return Instance(module, Narrow(copy));
}

std::string InHostCodePage(const std::string &utf8) {
  const int inLength = static_cast<int>(utf8.size());
  // With no output buffer the call returns the length needed, and it rejects malformed input with
  // 0. Empty input gives 0 as well, so the check below looks at inLength too.
  const int wideLength =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), inLength, nullptr, 0);
  if (inLength > 0 && wideLength <= 0) throw std::runtime_error("not UTF-8");
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inLength, &wide[0], wideLength);
  // The plug-ins convert with no options, so characters the code page lacks
  // arrive as its default character here too.
  std::string out(utf8.size() * 2 + 1, '\0');
  // Each UTF-8 byte gives at most one UTF-16 unit, and a unit takes at most two bytes in a
  // double-byte code page, so twice the input is enough room. The call returns the count written,
  // to which the string is cut.
  out.resize(static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, &out[0],
                                                     static_cast<int>(out.size()), nullptr,
                                                     nullptr)));
  return out;
}
