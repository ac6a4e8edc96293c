#include "export/cli/CommandLine.h"

#include <exception>
#include <optional>
#include <ostream>

#include "QuillotVersion.h"
#include "export/cli/Commands.h"
#include "model/GameData.h"

namespace quillot::cli {
namespace {

struct ParsedLine {
    bool help = false;
    bool version = false;
    bool force = false;
    std::vector<std::string> words;  // sub-command, cartridge path, arguments
};

// Options may stand anywhere; "--" ends them. Other words beginning with a
// single "-" are arguments, so that "-1" is reported as a bad number.
std::optional<ParsedLine> ParseLine(const std::vector<std::string>& args, const Streams& streams) {
    ParsedLine line;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (optionsEnded) line.words.push_back(arg);
        else if (arg == "--help" || arg == "-h") line.help = true;
        else if (arg.rfind("--", 0) != 0) line.words.push_back(arg);
        else if (arg == "--") optionsEnded = true;
        else if (arg == "--force") line.force = true;
        else if (arg == "--version") line.version = true;
        else {
            Fail(streams, "unknown option '" + arg + "' (see --help)", kUsageError);
            return std::nullopt;
        }
    }
    return line;
}

// One clear line for every way the cartridge can fail to load.
bool LoadCartridge(const std::string& path, Bytes& image, const Streams& streams) {
    if (const FileResult loaded = LoadImageFile(path, image); !loaded) {
        Fail(streams, "cannot read '" + path + "': " + loaded.Reason(), kFailure);
        return false;
    }
    if (image.empty()) {
        Fail(streams, "'" + path + "' is empty", kFailure);
        return false;
    }
    return true;
}

int RunLine(const std::vector<std::string>& args, const Streams& streams) {
    const std::optional<ParsedLine> line = ParseLine(args, streams);
    if (!line) return kUsageError;
    if (line->help) {
        streams.out << UsageText();
        return kSuccess;
    }
    if (line->version) {
        streams.out << VersionText();
        return kSuccess;
    }
    if (line->words.empty()) {
        streams.err << UsageText();
        return kUsageError;
    }
    const Command* command = FindCommand(line->words[0]);
    if (command == nullptr)
        return Fail(streams, "unknown sub-command '" + line->words[0] + "' (see --help)",
                    kUsageError);
    if (line->words.size() != 2 + command->argumentCount) {
        std::string expected = std::string(command->name) + " ROM";
        if (*command->arguments) expected += std::string(" ") + command->arguments;
        return Fail(streams, "usage: quillot-export " + expected, kUsageError);
    }

    const std::string& romPath = line->words[1];
    Bytes image;
    if (!LoadCartridge(romPath, image, streams)) return kFailure;
    GameData game;
    game.Attach(image);
    if (game.Game() == Unknown && !line->force)
        return Fail(streams,
                    "'" + romPath + "' is neither game: its title is \"" + HeaderTitle(image) +
                        "\" (use --force to export it anyway)",
                    kFailure);

    const std::vector<std::string> rest(line->words.begin() + 2, line->words.end());
    return command->run(Invocation{game, image, rest, streams});
}

}  // namespace

int Run(const std::vector<std::string>& args, const Streams& streams) {
    int status;
    try {
        status = RunLine(args, streams);
    } catch (const std::exception& error) {
        return Fail(streams, error.what(), kFailure);
    } catch (...) {
        return Fail(streams, "unexpected failure", kFailure);
    }
    // A listing that never reached its reader (a full disk, say) is no success.
    if (status == kSuccess && !streams.out.flush())
        return Fail(streams, "could not write to the standard output", kFailure);
    return status;
}

const char* UsageText() {
    return "Usage: quillot-export [--force] SUB-COMMAND ROM [ARGUMENTS]\n"
           "Exports the maps and graphics of a cartridge image titled \"ZELDA NAYRU\"\n"
           "(Ages) or \"ZELDA DIN\" (Seasons) as PNG files.\n"
           "\n"
           "Sub-commands:\n"
           "  info ROM                        game, header title, size and plane list\n"
           "  tileset ROM AREA SEASON OUT.png metatile sheet of an area (0-127, season 0-3)\n"
           "  all-tilesets ROM BASE           BASE00.png .. BASE7F.png (BASEnn_A..D.png for\n"
           "                                  areas with season variants)\n"
           "  map ROM PLANE X Y OUT.png       the room at grid position X, Y of a plane\n"
           "  plane ROM PLANE OUT.png         a whole plane\n"
           "  all-planes ROM BASE             BASE00.png onwards, one per plane\n"
           "  minimaps ROM BASE               the minimap of every plane, BASE00.png onwards\n"
           "\n"
           "Numbers are decimal or hexadecimal after 0x.\n"
           "\n"
           "Options:\n"
           "  --force   export an image whose title is neither game's\n"
           "  --help    show this text\n"
           "  --version show the program's version\n"
           "\n"
           "Exit status: 0 success, 1 unreadable image, not a game, a room without a\n"
           "layout or a failed write, 2 bad command line or a number out of range.\n";
}

std::string VersionText() { return std::string("quillot-export ") + QUILLOT_VERSION + "\n"; }

}  // namespace quillot::cli
