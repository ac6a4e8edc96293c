// A minimal host for the string plug-ins, as a text-translation program
// would be: it loads the shared memory manager, then each plug-in with
// dlopen, and talks to them only through the seven exports and the records
// declared here from the interface, not from the plug-ins' own headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host_pointer.h"

struct HostTextString {
  HostPointer<char> Text;
  HostPointer<HostTextString> Next;
};
struct HostTextStringList {
  HostPointer<HostTextString> First;
  HostPointer<HostTextString> Last;
  int32_t Count;
};
struct HostEndCode {
  HostPointer<char> Code;
  HostPointer<void> data1;
  HostPointer<void> data2;
  HostPointer<HostEndCode> Next;
};

// The calling convention of the seven exports: the standard one on
// Windows (which 64-bit Windows ignores), the platform's default elsewhere.
#if defined(_WIN32)
#define QSX_PLUGIN_CALL __stdcall
#else
#define QSX_PLUGIN_CALL
#endif

struct PluginApi {
  void(QSX_PLUGIN_CALL *Description)(char **var);
  uint8_t(QSX_PLUGIN_CALL *NeedEnd)();
  uint8_t(QSX_PLUGIN_CALL *GetMethod)();
  void(QSX_PLUGIN_CALL *SetVariables)(const uint8_t *romBase, int32_t romSize,
                                      HostEndCode *endCodes, int32_t maxEndCodeLength,
                                      int32_t endCodeStep);
  HostTextStringList *(QSX_PLUGIN_CALL *GetStrings)(int32_t offset, int32_t count);
  void(QSX_PLUGIN_CALL *GetData)(char **var, HostTextStringList *list);
  void(QSX_PLUGIN_CALL *DisposeStrings)(HostTextStringList *list);
};

// The test build of libqsxmm.so: the allocator plus its counters.
struct SharedMemory {
  void *(*SysGetMem)(int32_t size);
  int32_t (*SysFreeMem)(void *p);
  void *(*SysReallocMem)(void *p, int32_t size);
  int64_t (*LiveBlocks)();
  int64_t (*Allocations)();
  int64_t (*Frees)();
  void (*FailAfter)(int64_t n);
};

// Loads the counting memory manager once (before any plug-in).
const SharedMemory &Memory();
// The plug-in <name>.qsx from the build's plug-in folder, loaded once.
const PluginApi &Plugin(const std::string &name);
// A separate instance of a plug-in (a copy of its file), with fresh state.
PluginApi LoadFreshCopy(const std::string &name);
// Resolves the seven exports of a loaded library; throws when one is missing.
PluginApi ResolveExports(void *handle, const std::string &what);

// A description text (given in UTF-8) as this host receives it from a
// plug-in: windows-1251 on Linux, the system's 8-bit code page on Windows.
// Throws when the text has no such form.
std::string InHostCodePage(const std::string &utf8);

extern const std::vector<std::string> kPluginNames;
