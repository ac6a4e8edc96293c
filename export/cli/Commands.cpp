#include "export/cli/Commands.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>

#include "export/FileNaming.h"
#include "export/Exports.h"
#include "export/cli/Numbers.h"
#include "export/cli/Progress.h"

namespace quillot::cli {
namespace {

// A number argument inside [0, limit); reports and returns nothing otherwise.
std::optional<int> NumberArgument(const Invocation& call, size_t index, const char* what,
                                  int limit) {
    const std::string& text = call.args[index];
    const std::optional<int> value = ParseNumber(text);
    if (!value) {
        Fail(call.streams, std::string(what) + " '" + text + "' is not a number", kUsageError);
        return std::nullopt;
    }
    if (*value >= limit) {
        Fail(call.streams,
             std::string(what) + " " + text + " is out of range (0 to " +
                 std::to_string(limit - 1) + ")",
             kUsageError);
        return std::nullopt;
    }
    return value;
}

// Success, or one line naming the file and the reason.
int Written(const Invocation& call, const std::string& path, const FileResult& result) {
    if (result) return kSuccess;
    return Fail(call.streams, "could not write '" + path + "': " + result.Reason(), kFailure);
}

const char* VariantName(GameId id) {
    switch (id) {
        case Ages: return "Ages";
        case Seasons: return "Seasons";
        default: return "unknown";
    }
}

int RunInfo(const Invocation& call) {
    GameData& game = call.game;
    std::ostream& out = call.streams.out;
    out << "Variant: " << VariantName(game.Game()) << "\n"
        << "Title:   " << HeaderTitle(call.image) << "\n"
        << "Size:    " << call.image.size() << " bytes\n"
        << "Planes:  " << game.PlaneCount() << "\n"
        << "Plane  Text                              Group  Floor  Grid   Room\n";
    const std::vector<std::string>& names = PlaneNames(game.Game());
    for (int p = 0; p < game.PlaneCount(); ++p) {
        const PlaneDescription plane = game.DescribePlane(p);
        const PlaneSize size = game.PlaneDimensions(p);
        const std::string name = p < static_cast<int>(names.size()) ? names[p] : "";
        std::ostringstream grid, room;
        grid << size.roomsAcross << "x" << size.roomsDown;
        room << size.metatilesAcross << "x" << size.metatilesDown;
        out << std::left << std::setw(7) << p
            << std::setw(34) << name << std::setw(7) << plane.roomGroup << std::setw(7)
            << plane.floor << std::setw(7) << grid.str() << room.str() << "\n";
    }
    return kSuccess;
}

int RunTileset(const Invocation& call) {
    const auto area = NumberArgument(call, 0, "area", kAreaCount);
    if (!area) return kUsageError;
    const auto season = NumberArgument(call, 1, "season", kSeasonCount);
    if (!season) return kUsageError;
    call.game.LoadArea(*area, *season);
    const std::string& path = call.args[2];
    return Written(call, path, ExportTileset(call.game, path));
}

// Runs a batch export, showing progress, and names the file it stopped at:
// the one after the last file reported done.
template <class File, class Export>
int RunBatch(const Invocation& call, const std::vector<File>& files, Export exportAll) {
    ProgressLine progress(call.streams.err, call.streams.showProgress);
    int written = 0;
    const FileResult result = exportAll([&](int done, int all) {
        written = done;
        progress.Update(done, all);
    });
    progress.Finish();
    if (result) return kSuccess;
    return Fail(call.streams,
                "could not write '" + files[static_cast<size_t>(written)].path + "': " +
                    result.Reason() + "; stopped after " + std::to_string(written) + " of " +
                    std::to_string(files.size()) + " files",
                kFailure);
}

int RunAllTilesets(const Invocation& call) {
    const std::string& base = call.args[0];
    return RunBatch(call, TilesetBatchFiles(call.game, base, 0, kAreaCount),
                    [&](const ExportProgress& progress) {
                        return ExportAllTilesets(call.game, base, 0, kAreaCount, progress);
                    });
}

int RunMap(const Invocation& call) {
    GameData& game = call.game;
    const auto plane = NumberArgument(call, 0, "plane", game.PlaneCount());
    if (!plane) return kUsageError;
    const auto x = NumberArgument(call, 1, "room column", game.PlaneGridWidth(*plane));
    if (!x) return kUsageError;
    const auto y = NumberArgument(call, 2, "room row", game.PlaneGridHeight(*plane));
    if (!y) return kUsageError;
    RoomSelection room;
    room.plane = *plane;
    room.x = *x;
    room.y = *y;
    game.SelectRoom(room);
    // A layout group beyond the table decodes nothing, and this fresh model
    // has no earlier room to show instead: there is no picture to write.
    if (game.RoomLayout().Empty()) {
        const int area = game.RoomAreaAt(*x, *y, *plane);
        const int group = game.AreaLayoutGroup(area, game.SeasonFor(*plane));
        return Fail(call.streams,
                    "room " + std::to_string(*x) + ", " + std::to_string(*y) + " of plane " +
                        std::to_string(*plane) + " has no layout (its layout group " +
                        std::to_string(group) + " is not 0 to 7)",
                    kFailure);
    }
    const std::string& path = call.args[3];
    return Written(call, path, ExportMap(game, path));
}

int RunPlane(const Invocation& call) {
    const auto plane = NumberArgument(call, 0, "plane", call.game.PlaneCount());
    if (!plane) return kUsageError;
    const std::string& path = call.args[1];
    return Written(call, path, ExportPlane(call.game, *plane, path));
}

int RunAllPlanes(const Invocation& call) {
    const std::string& base = call.args[0];
    return RunBatch(call, PlaneBatchFiles(call.game, base), [&](const ExportProgress& progress) {
        return ExportAllPlanes(call.game, base, progress);
    });
}

int RunMinimaps(const Invocation& call) {
    const std::string& base = call.args[0];
    return RunBatch(call, PlaneBatchFiles(call.game, base), [&](const ExportProgress& progress) {
        return ExportAllMinimaps(call.game, base, progress);
    });
}

}  // namespace

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands{
        {"info", "", 0, RunInfo},
        {"tileset", "AREA SEASON OUT.png", 3, RunTileset},
        {"all-tilesets", "BASE", 1, RunAllTilesets},
        {"map", "PLANE X Y OUT.png", 4, RunMap},
        {"plane", "PLANE OUT.png", 2, RunPlane},
        {"all-planes", "BASE", 1, RunAllPlanes},
        {"minimaps", "BASE", 1, RunMinimaps},
    };
    return commands;
}

const Command* FindCommand(const std::string& name) {
    for (const Command& command : Commands())
        if (name == command.name) return &command;
    return nullptr;
}

std::string HeaderTitle(const Bytes& image) {
    constexpr size_t kTitle = kTitleOffset;
    constexpr size_t kColourFlag = kColourFlagOffset;
    const bool colourHeader = image.size() > kColourFlag && (image[kColourFlag] & 0x80);
    const size_t end =
        std::min(image.size(), kTitle + (colourHeader ? kColourTitleLength : kTitleLength));
    std::string title;
    for (size_t i = kTitle; i < end && image[i] != 0; ++i) {
        const uint8_t byte = image[i];
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            title += static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            title += escaped;
        }
    }
    return title;
}

int Fail(const Streams& streams, const std::string& message, int status) {
    streams.err << "quillot-export: " << message << "\n" << std::flush;
    return status;
}

}  // namespace quillot::cli
