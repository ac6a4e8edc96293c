#pragma once
// `quillot-export text ROM [ID...]`: the cartridge's texts as the game shows
// them, one per line ("TX_0307<TAB>Lynna City", line breaks as \n), or with
// --json one document with each text's stored bytes and place too.

#include "export/cli/Commands.h"

namespace quillot::cli {

int RunText(const Invocation& call);

}  // namespace quillot::cli
