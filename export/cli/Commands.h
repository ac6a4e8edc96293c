#pragma once
// The sub-commands of the command-line exporter, each on a fresh model
// attached to the cartridge's bytes.

#include <string>
#include <vector>

#include "export/cli/CommandLine.h"
#include "model/GameData.h"
#include "model/ImageKind.h"
#include "model/RoomState.h"
#include "model/RoomVariants.h"

namespace quillot::cli {

// The options of the command line, checked against what the sub-command takes.
struct Options {
    bool force = false;
    bool json = false;     // info
    bool verbose = false;  // batches: list every file written
    bool contents = false; // map, plane, all-planes: draw the rooms' contents
    bool sprites = false;  // map, plane, all-planes, atlas: draw the objects' sprites
    int scale = 1;         // pictures of rooms and tilesets
    int jobs = 0;          // batches: worker threads, 0 for one per core
    bool indexed = false;  // planes and minimaps: palette PNGs where they fit
    bool animated = false; // map, plane, all-planes: animated PNGs of the moving tiles
    RoomState state = RoomState::Decoded;  // pictures and maps of rooms
    RoomVariantPicks variants;             // with --state first-seen or changed
};

// Which options a sub-command takes, besides --force.
enum CommandTakes : unsigned {
    kTakesNothing = 0,
    kTakesJson = 1,
    kTakesScale = 2,
    kTakesJobs = 4,
    kTakesVerbose = 8,
    kTakesIndexed = 16,
    kTakesContents = 32,
    kTakesSprites = 64,
    kTakesAnimated = 128,
    kTakesState = 256,
};

struct Invocation {
    GameData& game;  // fresh: attached, nothing loaded yet
    const Bytes& image;
    const std::vector<std::string>& args;  // the arguments after the cartridge path
    const Streams& streams;
    const Options& options;
};

// One sub-command: the one place that names it, its arguments and what it
// does; the usage text and the checks of the command line are made from it.
struct Command {
    const char* name;
    const char* arguments;  // the words after "ROM", one per argument
    // What it makes, as the usage text words it: its lines, broken with "\n".
    const char* summary;
    int (*run)(const Invocation&);
    unsigned takes;  // CommandTakes bits
    // Exit status for an unreadable image or a failed write (diff keeps 1
    // for "the images differ").
    int failure = kFailure;
};

// In the order the usage text lists them.
const std::vector<Command>& Commands();
const Command* FindCommand(const std::string& name);
// "tileset ROM AREA SEASON OUT.png": the sub-command as it is typed.
std::string Synopsis(const Command& command);
// The number of arguments after the cartridge path; "[ID...]" counts none.
size_t ArgumentCount(const Command& command);
// Whether any number of further arguments may follow ("[ID...]").
bool TakesMoreArguments(const Command& command);

// Reads a cartridge image, or writes one line saying why it cannot.
bool LoadCartridge(const std::string& path, Bytes& image, const Streams& streams, int status);

// "Ages", "Seasons" or "unknown".
const char* VariantName(GameId id);

// Writes "quillot-export: message" and returns `status`.
int Fail(const Streams& streams, const std::string& message, int status);

}  // namespace quillot::cli
