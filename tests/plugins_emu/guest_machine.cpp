// GuestMachine's CPU: the engine with flat segments and FS on a thread
// environment block, the stub page the imports live in, and calls into the
// guest with the standard convention, checked on return.
#include "guest_machine.h"

#include <cstring>

#include "guest_machine_internal.h"
#include "low_memory.h"

namespace {

using guest::Check;
using guest::HexAddress;
using guest::kPage;

constexpr uint32_t kStubPageSize = 0x10000;
constexpr uint32_t kStackSize = 0x100000;
constexpr int kCalleeSaved[] = {UC_X86_REG_EBX, UC_X86_REG_ESI, UC_X86_REG_EDI, UC_X86_REG_EBP};
constexpr const char *kCalleeSavedNames[] = {"EBX", "ESI", "EDI", "EBP"};

// A 32-bit segment descriptor: limit in bytes (up to 1 MiB) or, with
// pages set, in 4 KiB pages.
uint64_t Segment(uint32_t base, uint32_t limit, bool pages, bool code, int privilege) {
  uint64_t d = limit & 0xFFFF;
  d |= uint64_t{base & 0xFFFFFF} << 16;
  d |= uint64_t{code ? 0xBu : 0x3u} << 40;  // execute/read or read/write, accessed
  d |= uint64_t{1} << 44;                   // code or data, not system
  d |= uint64_t(privilege) << 45;
  d |= uint64_t{1} << 47;  // present
  d |= uint64_t{(limit >> 16) & 0xF} << 48;
  d |= uint64_t{1} << 54;  // 32-bit
  d |= uint64_t{pages} << 55;
  d |= uint64_t{base >> 24} << 56;
  return d;
}

}  // namespace

GuestMachine &GuestMachine::Instance() {
  // Never destroyed: objects that end at exit (images) still withdraw
  // their memory from it.
  static auto *machine = new GuestMachine;
  return *machine;
}

GuestMachine::GuestMachine() {
  Check(uc_open(UC_ARCH_X86, UC_MODE_32, &uc_), "uc_open");
  uc_hook hook;
  Check(uc_hook_add(uc_, &hook, UC_HOOK_MEM_UNMAPPED, reinterpret_cast<void *>(&OnUnmapped), this,
                    1, 0),
        "unmapped-memory hook");

  stubs_ = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(AllocateLow(kStubPageSize)));
  std::memset(reinterpret_cast<void *>(uintptr_t{stubs_}), 0xCC, kStubPageSize);  // int3
  Map(stubs_, kStubPageSize, UC_PROT_READ | UC_PROT_EXEC);
  // Only the stubs are hooked; the plug-ins' own code runs unobserved.
  Check(uc_hook_add(uc_, &hook, UC_HOOK_CODE, reinterpret_cast<void *>(&OnStub), this, stubs_,
                    stubs_ + kStubPageSize - 1),
        "stub hook");
  returnTrap_ = Emit({0xF4});  // hlt: emulation stops before it

  const auto stack = reinterpret_cast<uintptr_t>(AllocateLow(kStackSize));
  Map(stack, kStackSize, UC_PROT_READ | UC_PROT_WRITE);
  stackTop_ = static_cast<uint32_t>(stack + kStackSize);
  SetUpSegments();
}

void GuestMachine::SetUpSegments() {
  auto *page = static_cast<uint32_t *>(AllocateLow(2 * kPage));
  teb_ = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(page));
  page[0] = 0xFFFFFFFF;              // no exception handler
  page[1] = stackTop_;               // stack base
  page[2] = stackTop_ - kStackSize;  // stack limit
  page[0x18 / 4] = teb_;             // the block's own address
  // Flat code and data segments, and FS on the environment block. Loading
  // any segment register makes the CPU take every segment's size from its
  // descriptor, so all of them get one (SS at the privilege the CPU runs at).
  auto *gdt = reinterpret_cast<uint64_t *>(page + kPage / 4);
  gdt[1] = Segment(0, 0xFFFFF, true, true, 3);
  gdt[2] = Segment(0, 0xFFFFF, true, false, 3);
  gdt[3] = Segment(teb_, 0xFFF, false, false, 3);
  gdt[4] = Segment(0, 0xFFFFF, true, false, 0);
  Map(teb_, 2 * kPage, UC_PROT_READ | UC_PROT_WRITE);
  uc_x86_mmr gdtr{};
  gdtr.base = teb_ + kPage;
  gdtr.limit = 5 * 8 - 1;
  Check(uc_reg_write(uc_, UC_X86_REG_GDTR, &gdtr), "GDTR");
  const struct {
    int reg;
    uint32_t selector;
  } segments[] = {{UC_X86_REG_CS, 1 << 3 | 3},
                  {UC_X86_REG_DS, 2 << 3 | 3},
                  {UC_X86_REG_ES, 2 << 3 | 3},
                  {UC_X86_REG_FS, 3 << 3 | 3},
                  {UC_X86_REG_SS, 4 << 3}};
  for (const auto &s : segments) Check(uc_reg_write(uc_, s.reg, &s.selector), "segment register");
}

uint32_t GuestMachine::Emit(const std::vector<uint8_t> &code) {
  const uint32_t at = stubs_ + stubsUsed_;
  if (stubsUsed_ + code.size() > kStubPageSize) throw GuestFault("the stub page is full");
  std::memcpy(reinterpret_cast<void *>(uintptr_t{at}), code.data(), code.size());
  stubsUsed_ += static_cast<uint32_t>((code.size() + 3) / 4 * 4);
  uc_ctl_remove_cache(uc_, at, at + code.size());
  return at;
}

uint32_t GuestMachine::AddStub(const std::string &name, int argBytes, Handler handler) {
  std::vector<uint8_t> ret = {0xC3};  // ret
  if (argBytes > 0)
    ret = {0xC2, static_cast<uint8_t>(argBytes), static_cast<uint8_t>(argBytes >> 8)};  // ret n
  const uint32_t at = Emit(ret);
  handlers_[at] = {name, std::move(handler)};
  return at;
}

uint32_t GuestMachine::AddCode(const std::vector<uint8_t> &code) { return Emit(code); }

void GuestMachine::OnStub(uc_engine *uc, uint64_t address, uint32_t, void *self) {
  auto *m = static_cast<GuestMachine *>(self);
  auto found = m->handlers_.find(static_cast<uint32_t>(address));
  if (found == m->handlers_.end()) return;  // guest code in the stub page
  try {
    const uint32_t result = found->second.second(*m);
    uc_reg_write(uc, UC_X86_REG_EAX, &result);
  } catch (const std::exception &e) {
    m->failure_ = found->second.first + ": " + e.what();
    uc_emu_stop(uc);
  }
}

uint32_t GuestMachine::Reg(int reg) {
  uint32_t value = 0;
  uc_reg_read(uc_, reg, &value);
  return value;
}

uint32_t GuestMachine::StackArg(int i) { return ReadDword(Reg(UC_X86_REG_ESP) + 4 + 4 * i); }

uint32_t GuestMachine::CallStdcall(uint32_t fn, const std::vector<uint32_t> &args,
                                   const std::string &what) {
  // Arguments above the return address, which is the trap that ends the run.
  const uint32_t argBytes = static_cast<uint32_t>(4 * args.size());
  const uint32_t esp = stackTop_ - 256 - argBytes - 4;
  WriteDword(esp, returnTrap_);
  for (size_t i = 0; i < args.size(); ++i)
    WriteDword(esp + 4 + 4 * static_cast<uint32_t>(i), args[i]);
  uc_reg_write(uc_, UC_X86_REG_ESP, &esp);
  uint32_t canaries[4];
  for (int i = 0; i < 4; ++i) {
    canaries[i] = 0x5A17C0DEu + 0x01010101u * static_cast<uint32_t>(i);
    uc_reg_write(uc_, kCalleeSaved[i], &canaries[i]);
  }
  const uint32_t flags = 0x202;  // interrupts on, direction flag clear
  uc_reg_write(uc_, UC_X86_REG_EFLAGS, &flags);
  failure_.clear();
  // No timeout: Unicorn would start a timer thread for every call. The test
  // script bounds the whole run instead.
  const uc_err err = uc_emu_start(uc_, fn, returnTrap_, 0, 0);
  const uint32_t eip = Reg(UC_X86_REG_EIP);
  if (err != UC_ERR_OK)
    throw GuestFault(what + ": " + uc_strerror(err) + " at EIP " + HexAddress(eip) +
                     (failure_.empty() ? "" : " (" + failure_ + ")"));
  if (!failure_.empty()) throw GuestFault(what + ": " + failure_);
  if (eip != returnTrap_)
    throw GuestFault(what + ": did not return in time (EIP " + HexAddress(eip) + ")");
  const int64_t removed = int64_t{Reg(UC_X86_REG_ESP)} - esp - 4;
  if (removed != argBytes)
    throw GuestFault(what + " removed " + std::to_string(removed) +
                     " bytes of arguments from the stack, not " + std::to_string(argBytes));
  for (int i = 0; i < 4; ++i)
    if (Reg(kCalleeSaved[i]) != canaries[i])
      throw GuestFault(what + " did not preserve " + kCalleeSavedNames[i]);
  return Reg(UC_X86_REG_EAX);
}
