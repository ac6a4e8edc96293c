// The emulated 32-bit x86 CPU (Unicorn) the plug-ins run on. The guest sees
// the host's memory below 4 GiB at the same addresses: pages are shared
// with it when it first touches them, with the host's protection, so the
// host's records, strings and images need no copying. Code runs only from
// what was mapped executable (the loaded images and the stub page).
#pragma once

#include <unicorn/unicorn.h>

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A guest fault, a broken calling convention or a failed host function.
struct GuestFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class GuestMachine {
 public:
  // Argument bytes of a stub that returns with a plain ret: cdecl (the
  // caller pops) and the register convention alike.
  static constexpr int kCallerPops = 0;

  static GuestMachine &Instance();

  // Makes host memory at the same address visible with UC_PROT_* bits.
  void Map(uint64_t address, uint64_t size, uint32_t protection);
  void Protect(uint64_t address, uint64_t size, uint32_t protection);
  // What the guest may do at address (UC_PROT_* bits), 0 when unmapped.
  uint32_t ProtectionAt(uint64_t address) const;
  // Withdraws host memory from the guest before the host releases it.
  void Forget(uint64_t address, uint64_t size);

  // A host function at a stub address: when the guest calls it, handler
  // runs and its result lands in EAX; then the stub returns, removing
  // argBytes of arguments. Throwing from handler fails the guest call.
  using Handler = std::function<uint32_t(GuestMachine &)>;
  uint32_t AddStub(const std::string &name, int argBytes, Handler handler);
  // Guest code placed in the stub page (for imports that call back).
  uint32_t AddCode(const std::vector<uint8_t> &code);
  // Inside a handler: the i-th 32-bit stack argument, and the registers.
  uint32_t StackArg(int i);
  uint32_t Reg(int reg);

  // Guest memory access with the guest's rights; throws GuestFault.
  void Read(uint32_t address, void *out, size_t size);
  void Write(uint32_t address, const void *in, size_t size);
  uint32_t ReadDword(uint32_t address);
  void WriteDword(uint32_t address, uint32_t value);

  // Calls fn with the standard convention (arguments pushed right to left,
  // the callee removes them) and returns EAX. Throws GuestFault when the
  // call faults, removes other than its arguments' bytes from the stack, or
  // changes EBX, ESI, EDI or EBP.
  uint32_t CallStdcall(uint32_t fn, const std::vector<uint32_t> &args, const std::string &what);

  // The thread environment block FS points at (mingw's startup reads it).
  uint32_t teb() const { return teb_; }

 private:
  GuestMachine();
  static bool OnUnmapped(uc_engine *uc, uc_mem_type type, uint64_t address, int size, int64_t value,
                         void *self);
  static void OnStub(uc_engine *uc, uint64_t address, uint32_t size, void *self);
  bool ShareHostPages(uint64_t address, uint64_t size);
  void SetUpSegments();
  uint32_t Emit(const std::vector<uint8_t> &code);

  uc_engine *uc_ = nullptr;
  std::map<uint64_t, uint64_t> mapped_;  // start -> end of every mapping
  uint32_t stubs_ = 0, stubsUsed_ = 0, returnTrap_ = 0;
  std::map<uint32_t, std::pair<std::string, Handler>> handlers_;
  uint32_t stackTop_ = 0, teb_ = 0;
  std::string failure_;  // set by a hook that stopped the emulation
};
