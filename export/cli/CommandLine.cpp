/*
 * Turns the words of a command line into one sub-command run and an exit status. Run wraps
 * RunLine, which has ParseLine split the words into options and plain words, checks both against
 * the sub-command's entry in Commands(), and only then loads the cartridge into a GameData and
 * calls the entry's run function. The options and the number of arguments are thus settled before
 * the cartridge is read. UsageText and VersionText answer --help and --version; the sub-commands'
 * part of the help comes from the same table, while the options' part is plain text kept here.
 */
#include "export/cli/CommandLine.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <ostream>
#include <sstream>

#include "QuillotVersion.h"
#include "export/cli/Commands.h"
#include "export/cli/Numbers.h"
#include "export/cli/VariantOption.h"
#include "export/pictures/Scaling.h"
#include "model/GameData.h"
#include "model/RoomStates.h"

namespace quillot::cli {
namespace {

// Holds what ParseLine found before a sub-command is known. Options are stored whether or not the
// sub-command takes them; `given` remembers which were written, so that RunLine can refuse the
// unwanted ones. --force, --help and --version set no bit and so pass with every sub-command.
struct ParsedLine {
    bool help = false;
    bool version = false;
    Options options;
    unsigned given = kTakesNothing;  // CommandTakes bits of the options on the line
    bool variantGiven = false;       // --variant: taken where --state is
    std::vector<std::string> words;  // sub-command, cartridge path, arguments
};

// The number of an option with a value, given as "--name N" or "--name=N".
std::optional<int> OptionNumber(const std::string& name, const std::string& text, int low, int high,
                                const Streams& streams) {
    // A text that is no number and a number outside the range get the same message, printed here,
    // so the caller has only to return. Both ends are allowed: with 1 and 64, 64 passes and 65 is
    // refused.
    const std::optional<int> value = ParseNumber(text);
    if (!value || *value < low || *value > high) {
        Fail(streams,
             name + " takes a number from " + std::to_string(low) + " to " + std::to_string(high) +
                 ", not '" + text + "'",
             kUsageError);
        return std::nullopt;
    }
    return value;
}

// The largest --jobs value. The usage text spells out "1 to 64", so the two change together.
constexpr int kMaxJobs = 64;

// Options may stand anywhere; "--" ends them. Other words beginning with a
// single "-" are arguments, so that "-1" is reported as a bad number and
// "-" names standard output.
std::optional<ParsedLine> ParseLine(const std::vector<std::string>& args, const Streams& streams) {
    ParsedLine line;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Without a '=' find gives npos and the name is the whole word, so a name shorter than the
        // word means that the value follows inline: "--jobs=4" gives the name "--jobs" and, from
        // name.size() + 1, the value "4".
        const std::string name = arg.substr(0, arg.find('='));
        // The options with values are tested before the optionsEnded branch further down, so each
        // has to check optionsEnded itself; otherwise "--scale" after "--" would still be read as
        // an option.
        const bool valued = (name == "--scale" || name == "--jobs") && !optionsEnded;
        if (name == "--state" && !optionsEnded) {
            std::string text;
            if (name.size() < arg.size()) {
                text = arg.substr(name.size() + 1);
            } else if (i + 1 < args.size()) {
                // Takes the next word whatever it looks like and moves i past it, so the loop does
                // not read it again as an option or an argument.
                text = args[++i];
            } else {
                Fail(streams, "--state needs decoded, first-seen or changed (see --help)", kUsageError);
                return std::nullopt;
            }
            const std::optional<RoomState> state = RoomStateFromKey(text);
            if (!state) {
                Fail(streams, "--state takes decoded, first-seen or changed, not '" + text + "'", kUsageError);
                return std::nullopt;
            }
            // A repeated option overwrites the earlier value, so the last --state on the line
            // counts.
            line.options.state = *state;
            line.given |= kTakesState;
        }
        else if (name == "--variant" && !optionsEnded) {
            const bool inline_ = name.size() < arg.size();
            if (!inline_ && i + 1 >= args.size()) {
                Fail(streams, "--variant needs KIND=N (see --help)", kUsageError);
                return std::nullopt;
            }
            std::string error;
            const auto pick = ParseVariantOption(inline_ ? arg.substr(name.size() + 1) : args[++i], error);
            if (!pick) {
                Fail(streams, error, kUsageError);
                return std::nullopt;
            }
            line.options.variants.PickForAll(pick->first, pick->second);
            line.variantGiven = true;
        }
        else if (valued) {
            std::string text;
            if (name.size() < arg.size()) {
                text = arg.substr(name.size() + 1);
            } else if (i + 1 < args.size()) {
                text = args[++i];
            } else {
                Fail(streams, name + " needs a number (see --help)", kUsageError);
                return std::nullopt;
            }
            const bool scale = name == "--scale";
            const std::optional<int> value =
                OptionNumber(name, text, 1, scale ? kMaxScale : kMaxJobs, streams);
            if (!value) return std::nullopt;
            (scale ? line.options.scale : line.options.jobs) = *value;
            line.given |= scale ? kTakesScale : kTakesJobs;
        }
        else if (optionsEnded) line.words.push_back(arg);
        else if (arg == "--help" || arg == "-h") line.help = true;
        else if (arg == "-v" || arg == "--verbose") {
            line.options.verbose = true;
            line.given |= kTakesVerbose;
        }
        else if (arg.rfind("--", 0) != 0) line.words.push_back(arg);
        else if (arg == "--") optionsEnded = true;
        else if (arg == "--force") line.options.force = true;
        else if (arg == "--version") line.version = true;
        else if (arg == "--indexed") {
            line.options.indexed = true;
            line.given |= kTakesIndexed;
        }
        else if (arg == "--animated") {
            line.options.animated = true;
            line.given |= kTakesAnimated;
        }
        else if (arg == "--contents") {
            line.options.contents = true;
            line.given |= kTakesContents;
        }
        else if (arg == "--sprites") {
            line.options.sprites = true;
            line.given |= kTakesSprites;
        }
        else if (arg == "--json") {
            line.options.json = true;
            line.given |= kTakesJson;
        }
        else {
            // Only words that begin with "--" get here, since the others became arguments above.
            // The switches are compared as whole words, so "--json=1" ends here too.
            Fail(streams, "unknown option '" + arg + "' (see --help)", kUsageError);
            return std::nullopt;
        }
    }
    return line;
}

// The first option on the line that `command` does not take, if any.
const char* UnwantedOption(unsigned given, const Command& command) {
    // Keeps the bits that were given and are missing from command.takes. With --json and --scale
    // given to tileset, which takes kTakesScale alone, only the --json bit is left. If several are
    // left, the order of the tests below decides which one is named. A new kTakes bit needs a test
    // here, or an option the sub-command does not take passes in silence.
    const unsigned unwanted = given & ~command.takes;
    if (unwanted & kTakesJson) return "--json";
    if (unwanted & kTakesScale) return "--scale";
    if (unwanted & kTakesJobs) return "--jobs";
    if (unwanted & kTakesVerbose) return "-v";
    if (unwanted & kTakesIndexed) return "--indexed";
    if (unwanted & kTakesContents) return "--contents";
    if (unwanted & kTakesAnimated) return "--animated";
    if (unwanted & kTakesState) return "--state";
    if (unwanted & kTakesSprites) return "--sprites";
    return nullptr;
}

// Checks the line in steps: parsing, --help and --version, the sub-command's name, its options,
// the number of its arguments, then the cartridge. Later steps rely on earlier ones: the option
// checks need the command, and words[1] exists only because the count was checked.
int RunLine(const std::vector<std::string>& args, const Streams& streams) {
    const std::optional<ParsedLine> line = ParseLine(args, streams);
    if (!line) return kUsageError;
    // --help is answered before any sub-command is looked up, so it works alone or beside one, and
    // it wins over --version. A line that ParseLine refused does not get this far.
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
    if (const char* option = UnwantedOption(line->given, *command))
        return Fail(streams, std::string(option) + " cannot be used with " + command->name + " (see --help)",
                    kUsageError);
    if (line->variantGiven && !(command->takes & kTakesState))
        return Fail(streams, std::string("--variant cannot be used with ") + command->name + " (see --help)",
                    kUsageError);
    // Tested on the final state, so the order of --state and --variant on the line does not
    // matter.
    if (line->variantGiven && line->options.state == RoomState::Decoded)
        return Fail(streams, "--variant needs --state first-seen or changed (see --help)", kUsageError);
    // Two words stand before the arguments, the sub-command and the cartridge path. map, with
    // "PLANE X Y OUT.png", needs exactly 2 + 4 = 6 words; text, with "[ID...]", needs at least 2 +
    // 0 = 2 and may have more.
    const size_t fixed = 2 + ArgumentCount(*command);
    if (TakesMoreArguments(*command) ? line->words.size() < fixed : line->words.size() != fixed)
        return Fail(streams, "usage: quillot-export " + Synopsis(*command), kUsageError);

    const std::string& romPath = line->words[1];
    Bytes image;
    // diff has its own failure status: 1 would mean that the images differ, so its entry in the
    // table gives kDiffTrouble.
    if (!LoadCartridge(romPath, image, streams, command->failure)) return command->failure;
    GameData game;
    game.Attach(image);
    game.SetRoomState(line->options.state);
    game.SetRoomVariants(line->options.variants);
    // --force lifts only this check; an unreadable or empty file has already been refused.
    if (game.Game() == Unknown && !line->options.force)
        return Fail(streams,
                    "'" + romPath + "' is neither game: its title is \"" + HeaderTitle(image) +
                        "\" (use --force to export it anyway)",
                    command->failure);

    // Drops the sub-command and the path, so args[0] is the first word after ROM: for map, args[0]
    // is the plane and args[3] the output path.
    const std::vector<std::string> rest(line->words.begin() + 2, line->words.end());
    return command->run(Invocation{game, image, rest, streams, line->options});
}

}  // namespace

// One clear line for every way the cartridge can fail to load.
bool LoadCartridge(const std::string& path, Bytes& image, const Streams& streams, int status) {
    // Fail's return value is dropped here; the callers return the same status themselves.
    if (const FileResult loaded = LoadImageFile(path, image); !loaded) {
        Fail(streams, "cannot read '" + path + "': " + loaded.Reason(), status);
        return false;
    }
    if (image.empty()) {
        Fail(streams, "'" + path + "' is empty", status);
        return false;
    }
    return true;
}

// Turns every exception of RunLine into one error line and kFailure, and makes success depend on
// the output having been written. A stream that failed during an earlier write is still in its
// failed state at the flush, so one test at the end is enough, and a sub-command can return
// kSuccess without testing the stream.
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
    // Statuses other than 0 pass without the flush test; RunDiff, whose 1 is a normal answer,
    // flushes by itself.
    return status;
}

namespace {

// The sub-commands' part of the usage text: each synopsis, then its summary
// in a second column.
std::string CommandsText() {
    // The width at which summaries start, indent included. The longest synopsis, "  tileset ROM
    // AREA SEASON OUT.png", has 33 characters, which leaves one space before the summary.
    constexpr size_t kSummaryColumn = 34;
    std::string text;
    for (const Command& command : Commands()) {
        std::string column = "  " + Synopsis(command);
        // A synopsis of 34 characters or more would get one space and push its own first line to
        // the right, rather than be cut by resize.
        column.resize(std::max(kSummaryColumn, column.size() + 1), ' ');
        std::istringstream summary(command.summary);
        for (std::string line; std::getline(summary, line);) {
            text += column + line + "\n";
            column.assign(kSummaryColumn, ' ');
        }
    }
    return text;
}

}  // namespace

// Builds the text once, at the first call. The string is static, so the pointer returned stays
// valid for later use. The list of sub-commands follows the table in Commands(), while the
// options' part has to be edited by hand when an option or a range changes.
const char* UsageText() {
    static const std::string text =
        std::string("Usage: quillot-export [OPTIONS] SUB-COMMAND ROM [ARGUMENTS]\n"
                    "Exports the maps and graphics of a cartridge image titled \"ZELDA NAYRU\"\n"
                    "(Ages) or \"ZELDA DIN\" (Seasons) as PNG files, Tiled maps and JSON, and\n"
                    "shows what a modified image changed.\n"
                    "\n"
                    "Sub-commands:\n") +
        CommandsText() +
        "\n"
        "Numbers are decimal or hexadecimal after 0x. An OUT.png of - writes the\n"
        "picture to standard output.\n"
        "\n"
        "Options:\n"
        "  --force     export an image whose title is neither game's\n"
        "  --json      info: print one JSON document (variant, title, size, warnings,\n"
        "              every plane with its rooms, their place names and\n"
        "              dungeon names, and the rooms no map plane shows and no\n"
        "              warp reaches); states: the same list as JSON;\n"
        "              contents: every room with a chest, warp or object, as\n"
        "              JSON; diff: every changed room and every difference\n"
        "              of contents, texts and place names, as JSON; text:\n"
        "              each text with its offset and stored bytes\n"
        "  --contents  map, plane, all-planes: draw markers for what the rooms\n"
        "              hold: chests (gold), warps (magenta: tiles framed, screen\n"
        "              edges barred, whole-screen warps dashed), enemies (red\n"
        "              discs), interactions (cyan diamonds), parts (violet\n"
        "              triangles), item drops (green crosses); conditional\n"
        "              ones hollow\n"
        "  --animated  map, plane, all-planes: write the water, lava, torches and\n"
        "              other tiles that move as an animated PNG (APNG), one cycle\n"
        "              of the game's tile animations at its pace, looping; its\n"
        "              first frame is the picture once the area has loaded (in\n"
        "              Ages after the game's three load steps, so it can differ\n"
        "              from the still picture); markers and sprites stay still\n"
        "              over the moving tiles; a picture where nothing moves is\n"
        "              the ordinary PNG; a cycle longer than 60 seconds stops\n"
        "              there, with a note on stderr\n"
        "  --sprites   map, plane, all-planes, atlas, tmx, all-tmx: draw every\n"
        "              object and chest treasure as the game draws its first\n"
        "              frame, in the room's sprite palettes (grey where the\n"
        "              object's own code sets palette 6 or 7), facing as it\n"
        "              starts where its code may turn it; those whose condition\n"
        "              the picture cannot know dimmed; with --contents, markers\n"
        "              only for what has no sprite (warps, objects the cartridge\n"
        "              cannot draw); tmx, all-tmx: as the object layer\n"
        "              \"sprites\", tiles of sprites.tsx beside the map; atlas:\n"
        "              into the tiles, its Sprites layer (in every atlas) off\n"
        "  --scale N   tileset, map, plane, all-tilesets, all-planes: enlarge the\n"
        "              pictures N times (1 to 8, nearest neighbour)\n"
        "  --indexed   plane, all-planes, minimaps: write each picture of 256\n"
        "              colours or fewer as a palette PNG (the same pixels, a\n"
        "              smaller file); the default is true colour\n"
        "  --state S   map, plane, all-planes, tmx, all-tmx, atlas: draw the rooms\n"
        "              decoded (the layouts as stored; the default), first-seen\n"
        "              (as a player first sees them: every room flag clear, Ages\n"
        "              records of an unlinked game applied) or changed (after the\n"
        "              rooms' changes: every room flag set, switches on, Ages\n"
        "              toggle blocks switched and pollution fixed); both states\n"
        "              also take each room's variants (listed by states): first-seen\n"
        "              their option 0, changed the Ages layout swaps, the Maku\n"
        "              tree saved, toggle blocks switched, Temple Remains after\n"
        "              the lava and Moblin's Keep ruined; atlas: the state it\n"
        "              opens in, its state switch has the others\n"
        "  --variant KIND=N\n"
        "              with --state first-seen or changed: option N of a kind of\n"
        "              variant in every room that has it (repeatable): linked\n"
        "              0 unlinked game, 1 linked game; swap 0 before the event,\n"
        "              1 after it; companion 0 Ricky, 1 Dimitri, 2 Moosh; maku\n"
        "              0 before the tree is saved, 1 saved; water 0-2 (Jabu-Jabu's\n"
        "              water level); toggle 0 not switched, 1 switched; lava 0\n"
        "              before, 1 after; keep 0 standing, 1 ruined\n"
        "  --jobs N    all-tilesets, all-planes, minimaps, tmx, all-tmx, atlas, diff:\n"
        "              work on N threads (1 to 64; default one per core); the\n"
        "              files are the same whatever N\n"
        "  -v, --verbose\n"
        "              all-tilesets, all-planes, minimaps, tmx, all-tmx, atlas:\n"
        "              print the path of every file written, in order (atlas:\n"
        "              each plane's data file), then on stderr how many files\n"
        "              and threads there were\n"
        "  --help      show this text\n"
        "  --version   show the program's version\n"
        "\n"
        "An image too short for the game's tables is still drawn from what it has,\n"
        "with a warning on standard error.\n"
        "\n"
        "Exit status: 0 success, 1 unreadable image, not a game, a room without a\n"
        "layout or a failed write, 2 bad command line or a number out of range.\n"
        "diff, like diff(1): 0 nothing differs, 1 some room, text or name\n"
        "differs, 2 trouble.\n";
    return text.c_str();
}

std::string VersionText() { return std::string("quillot-export ") + QUILLOT_VERSION + "\n"; }

}  // namespace quillot::cli
