#pragma once
// "--variant KIND=N": option N of a kind of room variant, for every room
// that has it.

#include <optional>
#include <string>
#include <utility>

#include "model/RoomVariants.h"

namespace quillot::cli {

// The kind and option of "companion=1", or nothing with the reason in
// `error` (an unknown kind, or a number past the kind's options).
std::optional<std::pair<VariantKind, int>> ParseVariantOption(const std::string& text, std::string& error);

}  // namespace quillot::cli
