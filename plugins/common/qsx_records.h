// Records exchanged with the host. Field order is fixed by the interface;
// widths follow the platform's pointer size.
#pragma once

#include <stdint.h>

extern "C" {

// A text piece. Text is a host string variable (see host_string.h).
struct TTextString {
  char *Text;
  TTextString *Next;
};

// A chain of text pieces with its first and last node and their number.
struct TTextStringList {
  TTextString *First;
  TTextString *Last;
  int32_t Count;
};

// One entry of the host's end-code table; the two data words are the host's.
struct TEndCode {
  char *Code;
  void *data1;
  void *data2;
  TEndCode *Next;
};

}  // extern "C"
