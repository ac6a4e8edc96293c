// The pointer fields of the host's records. A host of 32-bit plug-ins that
// is itself a 64-bit program (the emulated Windows host, QSX_32BIT_RECORDS)
// lays them out as the plug-ins do, in 32 bits; it keeps every address it
// hands over below 4 GiB, and a pointer that does not fit throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#if defined(QSX_32BIT_RECORDS)

template <typename T>
class Pointer32 {
 public:
  Pointer32() = default;
  Pointer32(std::nullptr_t) {}
  Pointer32(T *p) : address_(Narrow(p)) {}
  Pointer32 &operator=(T *p) {
    address_ = Narrow(p);
    return *this;
  }
  operator T *() const { return reinterpret_cast<T *>(static_cast<uintptr_t>(address_)); }
  T *operator->() const { return *this; }
  uint32_t address() const { return address_; }

 private:
  static uint32_t Narrow(T *p) {
    const auto address = reinterpret_cast<uintptr_t>(p);
    if (address > UINT32_MAX) throw std::length_error("a host record points above 4 GiB");
    return static_cast<uint32_t>(address);
  }
  uint32_t address_ = 0;
};

template <typename T>
using HostPointer = Pointer32<T>;

#else

template <typename T>
using HostPointer = T *;

#endif
