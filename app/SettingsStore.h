#pragma once
// The per-user store that keeps the recent-files list: the registry on
// Windows (HKEY_CURRENT_USER\Software\<vendor>\<application>), a file in the
// home folder elsewhere. Both take the same names and style.

#ifdef __WXMSW__
#include <wx/msw/regconf.h>
#else
#include <wx/fileconf.h>
#endif

namespace quillot {

#ifdef __WXMSW__
using SettingsStore = wxRegConfig;
#else
using SettingsStore = wxFileConfig;
#endif

}  // namespace quillot
