// InHostCodePage for the hosts that receive descriptions in windows-1251:
// the Linux host and the emulated 32-bit Windows host.
#include <iconv.h>

#include <stdexcept>
#include <string>

#include "plugin_host.h"

std::string InHostCodePage(const std::string &utf8) {
  iconv_t cd = iconv_open("CP1251", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP1251 converter");
  std::string in = utf8, out(utf8.size(), '\0');  // never longer than the UTF-8
  char *src = in.data(), *dst = out.data();
  size_t srcLeft = in.size(), dstLeft = out.size();
  const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) throw std::runtime_error("not convertible to CP1251");
  out.resize(out.size() - dstLeft);
  return out;
}
