// The description as the host receives it (plain ASCII, so the same bytes
// in every code page).
#include "plugin.h"

namespace qsx::plugin {

ByteView DescriptionText() {
  static const char kText[] =
    "NULL";
  return ByteView{kText, static_cast<int32_t>(sizeof kText - 1)};
}

}  // namespace qsx::plugin
