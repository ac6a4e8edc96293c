// Windows code page 1251, the 8-bit code page of the hosts' systems, as
// WideCharToMultiByte applies it: one byte per UTF-16 unit, '?' for a unit
// the code page lacks. The table comes from iconv.
#pragma once

#include <string>

std::string To1251(const std::u16string &text, bool *usedDefault);
