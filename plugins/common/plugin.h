// What each plug-in supplies to the shared export surface (exports.cpp).
// A codec defines these in its own directory and contains no platform code;
// DescriptionText lives in a file of its own because platforms may deliver
// the text differently.
#pragma once

#include <stdint.h>

#include "qsx_records.h"
#include "variables.h"

namespace qsx {

// Bytes that outlive the call (static storage).
struct ByteView {
  const char *bytes;
  int32_t length;
};

namespace plugin {

// Whether the host needs an end-code table for this layout.
bool NeedEnd();
// The layout's method number for the host.
uint8_t Method();
// Reads the string at offset, which lies inside the image (the caller has
// checked); null when nothing can be read.
TTextStringList *GetStrings(const Variables &variables, int32_t offset, int32_t count);
// Encodes a list (possibly null) into the layout's raw bytes.
void GetData(char **var, const TTextStringList *list);
// The description in the host's 8-bit code page (windows-1251 on Linux).
ByteView DescriptionText();

}  // namespace plugin
}  // namespace qsx
