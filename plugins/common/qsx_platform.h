// The one place where the plug-ins' binary interface meets the platform:
// how an export is marked and which calling convention it uses.
#pragma once

#if defined(_WIN32)
// 32-bit Windows hosts call every export with the standard convention.
#define QSX_EXPORT __declspec(dllexport)
#define QSX_STDCALL __stdcall
#else
// Elsewhere the platform's default convention; the libraries are built with
// hidden visibility, so only what carries QSX_EXPORT is seen by a host.
#define QSX_EXPORT __attribute__((visibility("default")))
#define QSX_STDCALL
#endif
