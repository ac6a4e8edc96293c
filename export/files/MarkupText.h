#pragma once
// Text put into HTML or XML attribute values and content: the four
// characters that would end or start markup are written as entities.

#include <string>

namespace quillot {

std::string EscapeMarkup(const std::string& text);

}  // namespace quillot
