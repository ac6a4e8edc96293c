#pragma once
// The sub-commands of the command-line exporter, each on a fresh model
// attached to the cartridge's bytes.

#include <string>
#include <vector>

#include "export/cli/CommandLine.h"
#include "model/GameData.h"

namespace quillot::cli {

struct Invocation {
    GameData& game;  // fresh: attached, nothing loaded yet
    const Bytes& image;
    const std::vector<std::string>& args;  // the arguments after the cartridge path
    const Streams& streams;
};

struct Command {
    const char* name;
    const char* arguments;  // for the usage text, after "ROM"
    size_t argumentCount;   // after the cartridge path
    int (*run)(const Invocation&);
};

const std::vector<Command>& Commands();
const Command* FindCommand(const std::string& name);

// The cartridge header's title as text: up to 16 bytes from 0x134 (11 when
// the colour flag at 0x143 is set), up to the first zero byte; bytes that
// are not printable ASCII appear as \xNN.
std::string HeaderTitle(const Bytes& image);

// Writes "quillot-export: message" and returns `status`.
int Fail(const Streams& streams, const std::string& message, int status);

}  // namespace quillot::cli
