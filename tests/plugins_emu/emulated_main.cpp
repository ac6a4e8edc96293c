// The emulated host's tests run on a thread whose stack, like the heap,
// lies below 4 GiB: every address the tests hand to a plug-in must be one
// the 32-bit guest can hold.
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>

#include "low_memory.h"

namespace {

constexpr size_t kStackSize = 16 << 20;

void *RunTests(void *result) {
  *static_cast<int *>(result) = RUN_ALL_TESTS();
  return nullptr;
}

}  // namespace

int main(int argc, char **argv) {
  KeepHeapLow();
  if (reinterpret_cast<uintptr_t>(sbrk(0)) > 0xF0000000u) {
    std::fprintf(stderr, "the heap is above 4 GiB: build this program without PIE\n");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstack(&attributes, AllocateLow(kStackSize), kStackSize);
  int result = 1;
  pthread_t thread;
  if (pthread_create(&thread, &attributes, RunTests, &result) != 0) {
    std::fprintf(stderr, "cannot start the test thread\n");
    return 1;
  }
  pthread_join(thread, nullptr);
  return result;
}
