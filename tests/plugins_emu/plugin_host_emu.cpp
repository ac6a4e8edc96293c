// The test host on the emulated CPU: it loads each 32-bit .qsx itself into
// the guest, after "loading" the stand-in borlndmm.dll, and calls the seven
// exports with the standard convention, checking the stack and the
// callee-saved registers after every call. It implements plugin_host.h, so
// the plug-in tests run here unchanged. Host variables (char **) are 64-bit
// here: each call passes the plug-in a 32-bit copy and takes back its value.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <stdexcept>
#include <utility>

#include "borlndmm_standin.h"
#include "emulated_host.h"
#include "emulated_process.h"
#include "guest_machine.h"
#include "low_memory.h"
#include "plugin_host.h"

namespace {

enum Export {
  kDescription,
  kNeedEnd,
  kGetMethod,
  kSetVariables,
  kGetStrings,
  kGetData,
  kDisposeStrings
};
constexpr const char *kExportNames[] = {"Description", "NeedEnd", "GetMethod",     "SetVariables",
                                        "GetStrings",  "GetData", "DisposeStrings"};
constexpr size_t kMaxInstances = 64;

struct Instance {
  uint32_t functions[7];
  std::string what;
};

std::vector<Instance> &Instances() {
  static std::vector<Instance> instances;
  return instances;
}

// A 32-bit variable in guest memory for the plug-in to update.
uint32_t *GuestVariable() {
  static auto *variable = static_cast<uint32_t *>(AllocateLow(4096));
  return variable;
}

// A failed call fails the test and answers 0; throwing would end the test
// too early (the call may come from a destructor).
uint32_t Call(size_t slot, Export e, const std::vector<uint32_t> &args) {
  const Instance &instance = Instances()[slot];
  try {
    return GuestMachine::Instance().CallStdcall(instance.functions[e], args,
                                                instance.what + " " + kExportNames[e]);
  } catch (const std::exception &error) {
    ADD_FAILURE() << error.what();
    return 0;
  }
}

// Calls with a host variable passed as a 32-bit one.
template <typename F>
void WithVariable(char **var, F call) {
  if (var == nullptr) {
    call(0u);
    return;
  }
  uint32_t *guest = GuestVariable();
  try {
    *guest = GuestAddress(*var);
  } catch (const std::exception &error) {
    ADD_FAILURE() << error.what();
    return;
  }
  call(GuestAddress(guest));
  *var = reinterpret_cast<char *>(uintptr_t{*guest});
}

template <size_t N>
struct Slot {
  static void Description(char **var) {
    WithVariable(var, [](uint32_t v) { Call(N, kDescription, {v}); });
  }
  static uint8_t NeedEnd() { return static_cast<uint8_t>(Call(N, kNeedEnd, {})); }
  static uint8_t GetMethod() { return static_cast<uint8_t>(Call(N, kGetMethod, {})); }
  static void SetVariables(const uint8_t *rom, int32_t size, HostEndCode *codes, int32_t maxLength,
                           int32_t step) {
    Call(N, kSetVariables,
         {GuestAddress(rom), static_cast<uint32_t>(size), GuestAddress(codes),
          static_cast<uint32_t>(maxLength), static_cast<uint32_t>(step)});
  }
  static HostTextStringList *GetStrings(int32_t offset, int32_t count) {
    const uint32_t list =
        Call(N, kGetStrings, {static_cast<uint32_t>(offset), static_cast<uint32_t>(count)});
    return reinterpret_cast<HostTextStringList *>(uintptr_t{list});
  }
  static void GetData(char **var, HostTextStringList *list) {
    WithVariable(var, [list](uint32_t v) { Call(N, kGetData, {v, GuestAddress(list)}); });
  }
  static void DisposeStrings(HostTextStringList *list) {
    Call(N, kDisposeStrings, {GuestAddress(list)});
  }
  static PluginApi Api() {
    return PluginApi{Description, NeedEnd, GetMethod,     SetVariables,
                     GetStrings,  GetData, DisposeStrings};
  }
};

template <size_t... N>
std::array<PluginApi, sizeof...(N)> Apis(std::index_sequence<N...>) {
  return {Slot<N>::Api()...};
}

std::map<std::string, uint32_t> &LoadedModules() {
  static std::map<std::string, uint32_t> modules;
  return modules;
}

// Binds the next slot to a loaded module's exports.
PluginApi Bind(uint32_t module, const std::string &what) {
  static const auto apis = Apis(std::make_index_sequence<kMaxInstances>());
  const PeImage *image = EmulatedProcess::Instance().Module(module);
  if (image == nullptr) throw std::runtime_error(what + " is not loaded");
  Instance instance{{}, what};
  for (int e = kDescription; e <= kDisposeStrings; ++e) {
    instance.functions[e] = image->Export(kExportNames[e]);
    if (instance.functions[e] == 0)
      throw std::runtime_error(what + " does not export " + kExportNames[e]);
  }
  if (Instances().size() == kMaxInstances) throw std::runtime_error("too many plug-in instances");
  Instances().push_back(instance);
  return apis[Instances().size() - 1];
}

}  // namespace

const std::vector<std::string> kPluginNames = {"Standard", "NULL",        "Sagatext",
                                               "Lenbyte",  "Lenbyteplus", "Twinlen"};

uint32_t GuestAddress(const void *p) {
  const auto address = reinterpret_cast<uintptr_t>(p);
  if (address > UINT32_MAX)
    throw std::length_error("a host pointer above 4 GiB was to reach the guest");
  return static_cast<uint32_t>(address);
}

std::string PluginPath(const std::string &name) {
  return std::string(QSX_PLUGIN_DIR) + "/" + name + ".qsx";
}

const SharedMemory &Memory() {
  static const SharedMemory memory = [] {
    EmulatedProcess::Instance().LoadMemoryManager();
    SharedMemory m{};
    m.SysGetMem = [](int32_t size) { return BorlndmmStandIn::Instance().GetMem(size); };
    m.SysFreeMem = [](void *p) { return BorlndmmStandIn::Instance().FreeMem(p); };
    m.SysReallocMem = [](void *p, int32_t size) {
      return BorlndmmStandIn::Instance().ReallocMem(p, size);
    };
    m.LiveBlocks = [] { return BorlndmmStandIn::Instance().LiveBlocks(); };
    m.Allocations = [] { return BorlndmmStandIn::Instance().Allocations(); };
    m.Frees = [] { return BorlndmmStandIn::Instance().Frees(); };
    m.FailAfter = [](int64_t n) { BorlndmmStandIn::Instance().FailAfter(n); };
    return m;
  }();
  return memory;
}

int32_t BlockSize(const void *block) { return BorlndmmStandIn::Instance().BlockSize(block); }

PluginApi ResolveExports(void *handle, const std::string &what) {
  return Bind(GuestAddress(handle), what);
}

const PluginApi &Plugin(const std::string &name) {
  static std::map<std::string, PluginApi> loaded;
  auto found = loaded.find(name);
  if (found != loaded.end()) return found->second;
  Memory();  // the host's memory manager is there before any plug-in
  const uint32_t module = EmulatedProcess::Instance().Load(PluginPath(name));
  LoadedModules()[name] = module;
  return loaded.emplace(name, Bind(module, PluginPath(name))).first->second;
}

const PeImage &PluginImage(const std::string &name) {
  Plugin(name);
  return *EmulatedProcess::Instance().Module(LoadedModules()[name]);
}

PluginApi LoadFreshCopy(const std::string &name) {
  // This loader maps a file anew each time: a second instance, own state.
  Memory();
  return Bind(EmulatedProcess::Instance().Load(PluginPath(name)), PluginPath(name) + " (copy)");
}
