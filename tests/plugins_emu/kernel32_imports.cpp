// KERNEL32.dll as the plug-ins and their C runtime use it. One thread runs
// in the guest, so critical sections need no work.
#include <unicorn/unicorn.h>

#include "borlndmm_standin.h"
#include "code_page_1251.h"
#include "emulated_process.h"
#include "import_table.h"
#include "string_resources.h"

namespace {

constexpr uint32_t kErrorModNotFound = 126, kErrorProcNotFound = 127, kErrorInvalidParameter = 87,
                   kErrorInsufficientBuffer = 122, kErrorResourceNotFound = 1814;
// Code page 0 is the system's ANSI page; here it means 1251, so both values take the same
// conversion.
constexpr uint32_t kCodePageAnsi = 0, kCodePage1251 = 1251;

EmulatedProcess &Process() { return EmulatedProcess::Instance(); }

// MAKEINTRESOURCE numbers are below 0x10000; anything else names a string.
ResourceKey Key(GuestMachine &m, uint32_t value) {
  ResourceKey key;
  if (value < 0x10000)
    key.id = value;
  else
    key.name = ReadGuestWideString(m, value);
  return key;
}

// For handlers that cannot go on without an image: the throw fails the whole guest call instead of
// returning a Windows error.
const PeImage &ModuleOf(uint32_t handle) {
  const PeImage *image = Process().Module(handle);
  if (image == nullptr) throw GuestFault("no loaded module with handle " + std::to_string(handle));
  return *image;
}

// Serves GetModuleHandle as well as LoadLibrary, since both only look up what is already loaded.
// Returns 0 with the last error set when the name is unknown.
uint32_t LoadLibraryNamed(const std::string &name) {
  // Nothing is loaded from the guest's side: the host loads the plug-ins.
  const uint32_t handle = Process().ModuleNamed(name);
  if (handle == 0) Process().lastError = kErrorModNotFound;
  return handle;
}

// Works unit by unit, so a surrogate pair becomes two question marks. A '?' cannot occur in a
// Windows file name, so a replaced character does not turn one valid name into another.
std::string Narrow(const std::u16string &text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Turns UC_PROT_* bits into a PAGE_* value. Windows has no write-only page, so write without read
// is also reported as 0x04, or 0x40 when executable.
uint32_t PageProtection(uint32_t uc) {
  const bool r = uc & UC_PROT_READ, w = uc & UC_PROT_WRITE, x = uc & UC_PROT_EXEC;
  if (x) return w ? 0x40 : (r ? 0x20 : 0x10);
  return w ? 0x04 : (r ? 0x02 : 0x01);
}

// The mask drops modifier bits above the low byte, such as PAGE_GUARD (0x100). The copy-on-write
// values 0x08 and 0x80 become plain writable pages, so 0x08 reads back through PageProtection as
// 0x04. Unlisted values give no access.
uint32_t UnicornProtection(uint32_t page) {
  switch (page & 0xFF) {
    case 0x02:
      return UC_PROT_READ;
    case 0x04:
    case 0x08:
      return UC_PROT_READ | UC_PROT_WRITE;
    case 0x10:
      return UC_PROT_EXEC;
    case 0x20:
      return UC_PROT_READ | UC_PROT_EXEC;
    case 0x40:
    case 0x80:
      return UC_PROT_ALL;
    default:
      return UC_PROT_NONE;
  }
}

const PeImage *ModuleAt(uint32_t address) { return Process().ModuleContaining(address); }

uint32_t WideCharToMultiByte(GuestMachine &m) {
  const uint32_t codePage = m.StackArg(0), wide = m.StackArg(2), out = m.StackArg(4);
  // Signed because a length of -1 means that the text runs up to its terminator.
  const auto wideLength = static_cast<int32_t>(m.StackArg(3));
  const auto outSize = static_cast<int32_t>(m.StackArg(5));
  const uint32_t usedDefaultFlag = m.StackArg(7);
  if (codePage != kCodePageAnsi && codePage != kCodePage1251)
    throw GuestFault("code page " + std::to_string(codePage) + " is not available here");
  if (m.StackArg(6) != 0) throw GuestFault("a default character other than '?' was asked for");
  if (wide == 0 || wideLength == 0 || wideLength < -1 || outSize < 0) {
    Process().lastError = kErrorInvalidParameter;
    return 0;
  }
  std::u16string text;
  if (wideLength == -1) {
    text = ReadGuestWideString(m, wide);
    text += u'\0';  // the terminator is converted too
  } else {
    // The length is at least 1 here, so text[0] exists. An explicit length is taken as it is:
    // embedded zeros are converted and no terminator is added.
    text.resize(static_cast<size_t>(wideLength));
    m.Read(wide, &text[0], 2 * text.size());
  }
  bool usedDefault = false;
  const std::string bytes = To1251(text, &usedDefault);
  // Written before the size checks, so the caller gets the flag from a size query and from a call
  // whose buffer is too small.
  if (usedDefaultFlag != 0) m.WriteDword(usedDefaultFlag, usedDefault ? 1 : 0);
  // A zero buffer size asks only for the length needed; out is not touched and may be null.
  if (outSize == 0) return static_cast<uint32_t>(bytes.size());
  if (bytes.size() > static_cast<size_t>(outSize)) {
    Process().lastError = kErrorInsufficientBuffer;
    return 0;
  }
  m.Write(out, bytes.data(), bytes.size());
  return static_cast<uint32_t>(bytes.size());
}

// Fills the seven dwords (28 bytes) of the 32-bit MEMORY_BASIC_INFORMATION. Each answer covers one
// page: 0x00401234 is described by the page at 0x00401000 with size 0x1000, so a caller walking
// memory advances 4096 bytes at a time.
uint32_t VirtualQuery(GuestMachine &m) {
  const uint32_t address = m.StackArg(0), info = m.StackArg(1), length = m.StackArg(2);
  if (length < 28) {
    Process().lastError = kErrorInsufficientBuffer;
    return 0;
  }
  const uint32_t page = address & ~0xFFFu;
  // Comes from the guest's own mappings, and asking does not share host pages. Zero makes the
  // state below "free" and the protection 0x01.
  const uint32_t uc = m.ProtectionAt(page);
  const PeImage *image = ModuleAt(address);
  const uint32_t fields[7] = {page,
                              image != nullptr ? image->base() : (uc != 0 ? page : 0),
                              0x80,  // execute, read and write: an image's rights at load
                              0x1000,
                              uc != 0 ? 0x1000u : 0x10000u,  // committed or free
                              uc != 0 ? PageProtection(uc) : 0x01,
                              image != nullptr ? 0x1000000u : (uc != 0 ? 0x20000u : 0u)};
  m.Write(info, fields, sizeof fields);
  return 28;
}

uint32_t VirtualProtect(GuestMachine &m) {
  const uint32_t address = m.StackArg(0), size = m.StackArg(1), protection = m.StackArg(2);
  const uint32_t old = m.StackArg(3);
  const PeImage *image = ModuleAt(address);
  // Only a module's own pages (its runtime fixes up its sections).
  if (image == nullptr || !image->Contains(address, size) || old == 0) {
    Process().lastError = kErrorInvalidParameter;
    return 0;
  }
  // The old rights must be read before Protect replaces them. They are those of the first page
  // only, and storing them first also works when the change takes write access from the page
  // holding old.
  m.WriteDword(old, PageProtection(m.ProtectionAt(address)));
  // Protect widens the range to whole pages: 0x1000 bytes at 0x401800 change both pages from
  // 0x401000 up to 0x403000.
  m.Protect(address, size, UnicornProtection(protection));
  return 1;
}

}  // namespace

void AddKernel32Imports(ImportTable &t) {
  // argBytes must be four times the function's parameter count, because the stub removes them from
  // the guest's stack. A wrong count shifts the caller's stack, and CallStdcall throws if the
  // shift remains on return.
  auto add = [&t](const char *name, int argBytes, GuestMachine::Handler handler) {
    t[ImportKey("kernel32.dll", name)] = HostImport{argBytes, std::move(handler), {}, 0};
  };
  auto nothing = [](GuestMachine &) { return 0u; };
  add("InitializeCriticalSection", 4, nothing);
  add("DeleteCriticalSection", 4, nothing);
  add("EnterCriticalSection", 4, nothing);
  add("LeaveCriticalSection", 4, nothing);
  add("Sleep", 4, nothing);
  add("TlsGetValue", 4, [](GuestMachine &) {
    // Null is also what a failed call returns, and callers tell the two apart by the last error,
    // so it has to be cleared.
    Process().lastError = 0;  // a slot nothing has set holds null
    return 0u;
  });
  add("GetLastError", 0, [](GuestMachine &) { return Process().lastError; });
  add("FreeLibrary", 4, [](GuestMachine &) { return 1u; });  // modules stay for the run
  add("GetModuleHandleA", 4, [](GuestMachine &m) {
    if (m.StackArg(0) == 0) throw GuestFault("the host program's own handle was asked for");
    return LoadLibraryNamed(ReadGuestString(m, m.StackArg(0)));
  });
  add("GetModuleHandleW", 4, [](GuestMachine &m) {
    if (m.StackArg(0) == 0) throw GuestFault("the host program's own handle was asked for");
    return LoadLibraryNamed(Narrow(ReadGuestWideString(m, m.StackArg(0))));
  });
  add("LoadLibraryA", 4,
      [](GuestMachine &m) { return LoadLibraryNamed(ReadGuestString(m, m.StackArg(0))); });
  add("LoadLibraryW", 4, [](GuestMachine &m) {
    return LoadLibraryNamed(Narrow(ReadGuestWideString(m, m.StackArg(0))));
  });
  add("GetProcAddress", 8, [](GuestMachine &m) {
    const uint32_t handle = m.StackArg(0), name = m.StackArg(1);
    uint32_t address = 0;
    if (name >= 0x10000) {  // by ordinal: nothing the plug-ins use
      const std::string symbol = ReadGuestString(m, name);
      if (handle == EmulatedProcess::kBorlndmmHandle && Process().memoryManagerLoaded())
        address = BorlndmmStandIn::GuestFunction(symbol);
      else if (const PeImage *image = Process().Module(handle))
        address = image->Export(symbol);
    }
    if (address == 0) Process().lastError = kErrorProcNotFound;
    return address;
  });
  add("FindResourceW", 12, [](GuestMachine &m) {
    const PeImage &image = ModuleOf(m.StackArg(0));
    // FindResourceW receives the name before the type, while the lookup here is given the type
    // first. The entry returned is what the guest later passes to LoadResource and SizeofResource.
    const uint32_t entry = FindResourceEntry(image, Key(m, m.StackArg(2)), Key(m, m.StackArg(1)));
    if (entry == 0) Process().lastError = kErrorResourceNotFound;
    return entry;
  });
  add("LoadResource", 8, [](GuestMachine &m) {
    // A null entry, as a failed FindResourceW returns, gives 0 before the module handle is
    // examined.
    return m.StackArg(1) == 0 ? 0 : ResourceData(ModuleOf(m.StackArg(0)), m.StackArg(1));
  });
  // LoadResource already returns what ResourceData found, so locking hands the same value back.
  add("LockResource", 4, [](GuestMachine &m) { return m.StackArg(0); });
  add("SizeofResource", 8, [](GuestMachine &m) {
    return m.StackArg(1) == 0 ? 0 : ResourceSize(ModuleOf(m.StackArg(0)), m.StackArg(1));
  });
  add("VirtualQuery", 12, VirtualQuery);
  add("VirtualProtect", 16, VirtualProtect);
  add("WideCharToMultiByte", 32, WideCharToMultiByte);
}
