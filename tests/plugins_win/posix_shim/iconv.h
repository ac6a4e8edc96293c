// The part of <iconv.h> the shared plug-in tests use (UTF-8 to an 8-bit
// Windows code page named "CP<number>"), on the Windows conversion API.
#pragma once

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

typedef UINT *iconv_t;

inline iconv_t iconv_open(const char *to, const char *from) {
  if (std::strcmp(from, "UTF-8") != 0 || std::strncmp(to, "CP", 2) != 0)
    return reinterpret_cast<iconv_t>(-1);
  return new UINT(static_cast<UINT>(std::atoi(to + 2)));
}

inline int iconv_close(iconv_t cd) {
  delete cd;
  return 0;
}

// Converts the whole input at once; an unmappable character is an error.
inline size_t iconv(iconv_t cd, char **in, size_t *inLeft, char **out, size_t *outLeft) {
  const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, *in,
                                             static_cast<int>(*inLeft), nullptr, 0);
  if (*inLeft > 0 && wideLength <= 0) return static_cast<size_t>(-1);
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, *in, static_cast<int>(*inLeft), &wide[0], wideLength);
  BOOL lossy = FALSE;
  const int written = WideCharToMultiByte(*cd, 0, wide.data(), wideLength, *out,
                                          static_cast<int>(*outLeft), nullptr, &lossy);
  if ((wideLength > 0 && written <= 0) || lossy) {
    errno = EILSEQ;
    return static_cast<size_t>(-1);
  }
  *in += *inLeft;
  *inLeft = 0;
  *out += written;
  *outLeft -= static_cast<size_t>(written);
  return 0;
}
