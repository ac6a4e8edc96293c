// The description: a plain 8-bit constant on every platform, never a
// string resource.
#include "plugin.h"

namespace qsx::plugin {

ByteView DescriptionText() {
  static const char kText[] =
    "Sagatext";
  return ByteView{kText, static_cast<int32_t>(sizeof kText - 1)};
}

}  // namespace qsx::plugin
