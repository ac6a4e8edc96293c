// What the two halves of GuestMachine (the CPU and its view of memory)
// share: page arithmetic and error reporting.
#pragma once

#include <unicorn/unicorn.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "guest_machine.h"

namespace guest {

constexpr uint64_t kPage = 4096;

inline uint64_t PageDown(uint64_t a) { return a & ~(kPage - 1); }
inline uint64_t PageUp(uint64_t a) { return (a + kPage - 1) & ~(kPage - 1); }

inline std::string HexAddress(uint64_t address) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%08llx", static_cast<unsigned long long>(address));
  return text;
}

inline void Check(uc_err err, const char *what) {
  if (err != UC_ERR_OK) throw GuestFault(std::string(what) + ": " + uc_strerror(err));
}

}  // namespace guest
