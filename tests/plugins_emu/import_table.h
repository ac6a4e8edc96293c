// The host's side of the plug-ins' imports: for every function of
// KERNEL32.dll and msvcrt.dll that they import, its calling convention and
// what it does. Keys are "kernel32.dll!Name" with the DLL in lower case.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "guest_machine.h"

struct HostImport {
  // Standard convention: the bytes of arguments the function removes.
  // GuestMachine::kCallerPops for cdecl.
  int argBytes = GuestMachine::kCallerPops;
  GuestMachine::Handler handler;
  std::vector<uint8_t> guestCode;  // instead of a handler: code run by the guest
  uint32_t dataBytes = 0;          // instead of both: an imported variable, zeroed
};

using ImportTable = std::map<std::string, HostImport>;

// Every import the host implements.
const ImportTable &WindowsImports();
void AddKernel32Imports(ImportTable &table);
void AddMsvcrtImports(ImportTable &table);

std::string ImportKey(const std::string &dll, const std::string &name);

// Guest strings for the functions that take them; throw past limit units.
std::string ReadGuestString(GuestMachine &m, uint32_t address, size_t limit = 1 << 20);
std::u16string ReadGuestWideString(GuestMachine &m, uint32_t address, size_t limit = 1 << 20);
