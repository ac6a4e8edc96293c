// The description in windows-1251, the code page of the hosts these
// plug-ins serve. The text, one line per row (joined by CR LF):
//   Библиотека для работы со строками, заканчивающимися символом конца строки.
#include "plugin.h"

namespace qsx::plugin {

ByteView DescriptionText() {
  static const char kText[] =
    "\xC1\xE8\xE1\xEB\xE8\xEE\xF2\xE5\xEA\xE0 \xE4\xEB\xFF \xF0\xE0\xE1\xEE\xF2\xFB \xF1\xEE \xF1\xF2\xF0\xEE\xEA\xE0\xEC\xE8, \xE7\xE0\xEA\xE0\xED\xF7\xE8\xE2\xE0\xFE\xF9\xE8\xEC\xE8\xF1\xFF \xF1\xE8\xEC\xE2\xEE\xEB\xEE\xEC \xEA\xEE\xED\xF6\xE0 \xF1\xF2\xF0\xEE\xEA\xE8.";
  return ByteView{kText, static_cast<int32_t>(sizeof kText - 1)};
}

}  // namespace qsx::plugin
