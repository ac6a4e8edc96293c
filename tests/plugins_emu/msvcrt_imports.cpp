// msvcrt.dll as the plug-ins' C runtime uses it (the cdecl convention: the
// caller removes the arguments). Its heap is the host's, counted apart
// from the shared memory manager's.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "import_table.h"

namespace {

// msvcrt's FILE is 32 bytes; _iob holds stdin, stdout, stderr and more.
constexpr uint32_t kIobBytes = 20 * 32;

std::map<uint32_t, size_t> &CrtBlocks() {
  static std::map<uint32_t, size_t> blocks;
  return blocks;
}

uint32_t Allocate(size_t size, bool zero) {
  void *p = zero ? std::calloc(1, size ? size : 1) : std::malloc(size ? size : 1);
  const auto address = reinterpret_cast<uintptr_t>(p);
  if (p == nullptr) return 0;
  if (address + size > 0xFFFFFFFFu) throw GuestFault("the host heap is above 4 GiB");
  CrtBlocks()[static_cast<uint32_t>(address)] = size;
  return static_cast<uint32_t>(address);
}

void Free(uint32_t block, const char *what) {
  if (block == 0) return;
  if (CrtBlocks().erase(block) == 0)
    throw GuestFault(std::string(what) + " of a block the C runtime never gave out");
  std::free(reinterpret_cast<void *>(uintptr_t{block}));
}

std::vector<uint8_t> Bytes(GuestMachine &m, uint32_t address, uint32_t size) {
  std::vector<uint8_t> bytes(size);
  m.Read(address, bytes.data(), size);
  return bytes;
}

uint32_t Compare(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b, size_t n) {
  const int r = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  return static_cast<uint32_t>(r < 0 ? -1 : r > 0 ? 1 : 0);
}

// _initterm(begin, end) calls every non-null function pointer in between,
// so it runs as guest code:
//   push esi; push edi; mov esi,[esp+12]; mov edi,[esp+16]
//   next: cmp esi,edi; jae done; mov eax,[esi]; test eax,eax; jz skip; call eax
//   skip: add esi,4; jmp next
//   done: pop edi; pop esi; ret
const std::vector<uint8_t> kInitterm = {0x56, 0x57, 0x8B, 0x74, 0x24, 0x0C, 0x8B, 0x7C, 0x24, 0x10,
                                        0x39, 0xFE, 0x73, 0x0D, 0x8B, 0x06, 0x85, 0xC0, 0x74, 0x02,
                                        0xFF, 0xD0, 0x83, 0xC6, 0x04, 0xEB, 0xEF, 0x5F, 0x5E, 0xC3};

}  // namespace

void AddMsvcrtImports(ImportTable &t) {
  auto add = [&t](const char *name, GuestMachine::Handler handler) {
    t[ImportKey("msvcrt.dll", name)] =
        HostImport{GuestMachine::kCallerPops, std::move(handler), {}, 0};
  };
  t[ImportKey("msvcrt.dll", "_initterm")] = HostImport{GuestMachine::kCallerPops, {}, kInitterm, 0};
  t[ImportKey("msvcrt.dll", "_iob")] = HostImport{0, {}, {}, kIobBytes};
  auto nothing = [](GuestMachine &) { return 0u; };
  add("_lock", nothing);
  add("_unlock", nothing);
  add("_amsg_exit", [](GuestMachine &m) -> uint32_t {
    throw GuestFault("the C runtime gave up (_amsg_exit " + std::to_string(m.StackArg(0)) + ")");
  });
  add("abort", [](GuestMachine &) -> uint32_t { throw GuestFault("the plug-in called abort"); });
  add("calloc", [](GuestMachine &m) {
    const uint64_t size = uint64_t{m.StackArg(0)} * m.StackArg(1);
    return size > 0x10000000 ? 0 : Allocate(static_cast<size_t>(size), true);
  });
  add("free", [](GuestMachine &m) {
    Free(m.StackArg(0), "free");
    return 0u;
  });
  add("realloc", [](GuestMachine &m) -> uint32_t {
    const uint32_t block = m.StackArg(0), size = m.StackArg(1);
    if (block == 0) return Allocate(size, false);
    auto found = CrtBlocks().find(block);
    if (found == CrtBlocks().end())
      throw GuestFault("realloc of a block the C runtime never gave out");
    if (size == 0) {
      Free(block, "realloc");
      return 0;
    }
    const uint32_t moved = Allocate(size, false);
    if (moved == 0) return 0;
    std::memcpy(reinterpret_cast<void *>(uintptr_t{moved}),
                reinterpret_cast<const void *>(uintptr_t{block}),
                std::min<size_t>(size, found->second));
    Free(block, "realloc");
    return moved;
  });
  // Messages of the runtime's own failures: shown as they come.
  add("fwrite", [](GuestMachine &m) {
    const uint64_t bytes = uint64_t{m.StackArg(1)} * m.StackArg(2);
    if (bytes > 0x100000) throw GuestFault("fwrite of " + std::to_string(bytes) + " bytes");
    const std::vector<uint8_t> data = Bytes(m, m.StackArg(0), static_cast<uint32_t>(bytes));
    std::fwrite(data.data(), 1, data.size(), stderr);
    return m.StackArg(1) == 0 ? 0 : m.StackArg(2);
  });
  add("vfprintf", [](GuestMachine &m) {
    const std::string format = ReadGuestString(m, m.StackArg(1));
    std::fprintf(stderr, "plug-in runtime message (unformatted): %s\n", format.c_str());
    return static_cast<uint32_t>(format.size());
  });
  add("memchr", [](GuestMachine &m) -> uint32_t {
    const uint32_t at = m.StackArg(0), n = m.StackArg(2);
    const std::vector<uint8_t> data = Bytes(m, at, n);
    for (uint32_t i = 0; i < n; ++i)
      if (data[i] == static_cast<uint8_t>(m.StackArg(1))) return at + i;
    return 0;
  });
  add("memcmp", [](GuestMachine &m) {
    const uint32_t n = m.StackArg(2);
    return Compare(Bytes(m, m.StackArg(0), n), Bytes(m, m.StackArg(1), n), n);
  });
  add("memcpy", [](GuestMachine &m) {
    const std::vector<uint8_t> data = Bytes(m, m.StackArg(1), m.StackArg(2));
    m.Write(m.StackArg(0), data.data(), data.size());
    return m.StackArg(0);
  });
  add("memset", [](GuestMachine &m) {
    const std::vector<uint8_t> data(m.StackArg(2), static_cast<uint8_t>(m.StackArg(1)));
    m.Write(m.StackArg(0), data.data(), data.size());
    return m.StackArg(0);
  });
  add("strlen", [](GuestMachine &m) {
    return static_cast<uint32_t>(ReadGuestString(m, m.StackArg(0)).size());
  });
  add("strncmp", [](GuestMachine &m) -> uint32_t {
    // At most n bytes of either string are read, as the function may.
    const uint32_t a = m.StackArg(0), b = m.StackArg(1), n = m.StackArg(2);
    for (uint32_t i = 0; i < n; ++i) {
      uint8_t x, y;
      m.Read(a + i, &x, 1);
      m.Read(b + i, &y, 1);
      if (x != y) return x < y ? static_cast<uint32_t>(-1) : 1;
      if (x == 0) break;
    }
    return 0;
  });
}
