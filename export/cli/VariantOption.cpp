/*
 * Splits KIND=N at the first equals sign, looks up the kind, then checks the number against the
 * options of that kind. Each failure fills `error` and returns nothing.
 */
#include "export/cli/VariantOption.h"

#include "export/cli/Numbers.h"

namespace quillot::cli {
namespace {

std::string KindList() {
    std::string list;
    for (int k = 0; k < kVariantKindCount; ++k)
        list += std::string(list.empty() ? "" : ", ") + VariantKindKey(static_cast<VariantKind>(k));
    return list;
}

}  // namespace

std::optional<std::pair<VariantKind, int>> ParseVariantOption(const std::string& text, std::string& error) {
    const size_t equals = text.find('=');
    // Without an equals sign this takes the whole text, so a bare known kind passes here and gets
    // the message about its number range below.
    const std::optional<VariantKind> kind = VariantKindFromKey(text.substr(0, equals));
    if (!kind) {
        error = "--variant takes KIND=N with KIND one of " + KindList() + ", not '" + text + "'";
        return std::nullopt;
    }
    const int count = static_cast<int>(VariantOptions(*kind).size());
    // Adding 1 to npos wraps to 0, which would parse the whole text as the number.
    const std::optional<int> option = equals == std::string::npos ? std::nullopt : ParseNumber(text.substr(equals + 1));
    if (!option || *option >= count) {
        error = std::string("--variant ") + VariantKindKey(*kind) + " takes a number from 0 to " +
                std::to_string(count - 1) + ", not '" + text + "'";
        return std::nullopt;
    }
    return std::make_pair(*kind, *option);
}

}  // namespace quillot::cli
