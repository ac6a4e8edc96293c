// What the Windows host adds to plugin_host.h: the folders it works in and
// the loaded modules, for the tests that look at the DLLs themselves.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// The folder of the running test program.
std::wstring ProgramFolder();
// The folder holding the <Name>.qsx files.
std::wstring PluginFolder();
// The module of a plug-in loaded by Plugin(name).
HMODULE PluginModule(const std::string &name);
// The stand-in memory manager (loaded by Memory()).
HMODULE MemoryModule();
// The size the stand-in was asked for when it made a block.
int32_t BlockSize(const void *block);
