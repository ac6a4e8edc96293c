// The seven functions a host calls, the same for every plug-in; everything
// layout-specific is behind qsx::plugin. The values from SetVariables are
// kept here for the life of the loaded library.
#include <stdint.h>

#include "host_string.h"
#include "needs.h"
#include "plugin.h"
#include "qsx_platform.h"
#include "qsx_records.h"
#include "shared_memory.h"

namespace {
qsx::Variables stored;
}

extern "C" {

QSX_EXPORT void QSX_STDCALL Description(char **var) {
  if (var == nullptr || !qsx::SharedMemoryReady()) return;
  const qsx::ByteView text = qsx::plugin::DescriptionText();
  qsx::StoreHostBytes(var, reinterpret_cast<const uint8_t *>(text.bytes), text.length);
}

QSX_EXPORT uint8_t QSX_STDCALL NeedEnd(void) { return qsx::plugin::NeedEnd() ? 1 : 0; }

QSX_EXPORT uint8_t QSX_STDCALL GetMethod(void) { return qsx::plugin::Method(); }

QSX_EXPORT void QSX_STDCALL SetVariables(const uint8_t *romBase, int32_t romSize,
                                         TEndCode *endCodes, int32_t maxEndCodeLength,
                                         int32_t endCodeStep) {
  stored.rom = qsx::RomImage{romBase, romSize};
  stored.endCodes = endCodes;
  stored.maxEndCodeLength = maxEndCodeLength;
  stored.endCodeStep = endCodeStep;
}

QSX_EXPORT TTextStringList *QSX_STDCALL GetStrings(int32_t offset, int32_t count) {
  // Every layout reads nothing at offsets outside the image.
  if (!stored.rom.Contains(offset)) return nullptr;
  return qsx::plugin::GetStrings(stored, offset, count);
}

QSX_EXPORT void QSX_STDCALL GetData(char **var, TTextStringList *list) {
  if (var == nullptr || !qsx::SharedMemoryReady()) return;
  qsx::plugin::GetData(var, list);
}

QSX_EXPORT void QSX_STDCALL DisposeStrings(TTextStringList *list) {
  // Without the memory manager no list came from here, and none can be freed.
  if (qsx::SharedMemoryReady()) Needs::DisposeStrings(list);
}

}  // extern "C"
