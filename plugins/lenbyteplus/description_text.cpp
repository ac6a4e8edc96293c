// The description in windows-1251, the code page of the hosts these
// plug-ins serve. The text, one line per row (joined by CR LF):
//   Библиотека для работы со строками формата:
//   Длина строки $Len - один байт;
//   Строка длиной ($Len + 1) байт.
#include "plugin.h"

namespace qsx::plugin {

ByteView DescriptionText() {
  static const char kText[] =
    "\xC1\xE8\xE1\xEB\xE8\xEE\xF2\xE5\xEA\xE0 \xE4\xEB\xFF \xF0\xE0\xE1\xEE\xF2\xFB \xF1\xEE \xF1\xF2\xF0\xEE\xEA\xE0\xEC\xE8 \xF4\xEE\xF0\xEC\xE0\xF2\xE0:" "\r\n"
    "\xC4\xEB\xE8\xED\xE0 \xF1\xF2\xF0\xEE\xEA\xE8 $Len - \xEE\xE4\xE8\xED \xE1\xE0\xE9\xF2;" "\r\n"
    "\xD1\xF2\xF0\xEE\xEA\xE0 \xE4\xEB\xE8\xED\xEE\xE9 ($Len + 1) \xE1\xE0\xE9\xF2.";
  return ByteView{kText, static_cast<int32_t>(sizeof kText - 1)};
}

}  // namespace qsx::plugin
