/*
 * Runs the sub-commands: one table pairs each name with its arguments, help text, run function and
 * the options it takes, and the command line is checked against that table before a run function
 * is called. A run function reads its arguments from call.args, whose number is already right,
 * checks those that are numbers, prints warnings about the image and works from call.game. Single
 * pictures go to a file or to standard output through WriteIndexed, WriteRgb or WriteAnimated;
 * batches go through RunBatch, which adds progress, notes and a closing line. RunDiff runs its own
 * batch and has its own exit statuses.
 */
#include "export/cli/Commands.h"

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <mutex>
#include <optional>
#include <set>
#include <ostream>
#include <sstream>

#include "export/animation/AnimatedExports.h"
#include "export/atlas/Atlas.h"
#include "export/batch/BatchExport.h"
#include "export/batch/FolderSnapshot.h"
#include "export/batch/Exports.h"
#include "export/batch/FileNaming.h"
#include "export/batch/ParallelBatch.h"
#include "export/cli/DiffReport.h"
#include "export/cli/ImageReport.h"
#include "export/cli/InfoJson.h"
#include "export/cli/Numbers.h"
#include "export/cli/Progress.h"
#include "export/cli/TextCommand.h"
#include "export/contents/ContentsListing.h"
#include "export/diff/CartridgeDiff.h"
#include "export/diff/ContentsDiff.h"
#include "export/files/FileOutput.h"
#include "export/pictures/ContentMarkers.h"
#include "export/pictures/ContentSprites.h"
#include "export/pictures/PictureAssembly.h"
#include "export/pictures/Scaling.h"
#include "export/png/CompactPng.h"
#include "export/png/PngWriter.h"
#include "export/rooms/RoomFacts.h"
#include "export/rooms/RoomStateListing.h"
#include "export/sprites/SpriteExport.h"
#include "export/tiled/TiledMap.h"
#include "model/ImageChecks.h"
#include "model/ImageCoverage.h"
#include "model/PlaceNames.h"
#include "model/RoomConditions.h"

namespace quillot::cli {
namespace {

// A number argument inside [0, limit); reports and returns nothing otherwise.
std::optional<int> NumberArgument(const Invocation& call, size_t index, const char* what,
                                  int limit) {
    // The index is used unchecked: RunLine has compared the number of words with the sub-command's
    // argument list before run is called.
    const std::string& text = call.args[index];
    const std::optional<int> value = ParseNumber(text);
    if (!value) {
        Fail(call.streams, std::string(what) + " '" + text + "' is not a number", kUsageError);
        return std::nullopt;
    }
    // limit is one past the largest value: with a limit of 4, 3 passes and 4 is refused with "(0
    // to 3)".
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

// The output path that names standard output.
constexpr char kStandardOutput[] = "-";

// A cut, long or modified image still draws, from what it has: say so
// before drawing. `name` names the image when a command reads two.
void WarnAbout(const Invocation& call, const GameData& game, const std::string& name = {}) {
    for (const std::string& warning : ImageWarnings(game))
        call.streams.err << "quillot-export: warning: " << (name.empty() ? "" : name + ": ") << warning << "\n";
    call.streams.err << std::flush;
}
void WarnIfCut(const Invocation& call) { WarnAbout(call, call.game); }

// The PNG file `encode` makes, written to standard output.
template <class Encode>
int ToStandardOutput(const Invocation& call, Encode encode) {
    // The whole file is encoded in memory first, so a failed encoding puts nothing on standard
    // output.
    std::vector<uint8_t> bytes;
    if (const FileResult encoded = encode(bytes); !encoded)
        return Fail(call.streams, "could not make the PNG file: " + encoded.Reason(), kFailure);
    call.streams.out.write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<std::streamsize>(bytes.size()));
    return kSuccess;  // a failed write to standard output is reported by Run
}

// An indexed picture of the loaded state, to a file or standard output.
int WriteIndexed(const Invocation& call, const std::string& path,
                 IndexedImage (*picture)(const GameData&),
                 FileResult (*exportTo)(const GameData&, const std::string&, int)) {
    // The two functions are two routes to the same picture: `picture` returns it to be scaled and
    // encoded here, exportTo takes the scale and writes a file itself. Both read the loaded state
    // of call.game, so the caller loads the area or selects the room first. A pair that did not
    // match would make the output depend on whether a file or "-" was named.
    const int scale = call.options.scale;
    if (path == kStandardOutput)
        return ToStandardOutput(call, [&](std::vector<uint8_t>& bytes) {
            return EncodeIndexedPng(ScaleNearest(picture(call.game), scale), call.game.Colours(), bytes);
        });
    return Written(call, path, exportTo(call.game, path, scale));
}

// A true-colour picture, to a file or standard output.
// `indexed`: a palette PNG where the picture allows it, as --indexed asks.
int WriteRgb(const Invocation& call, const std::string& path, const RgbImage& picture,
             bool indexed = false) {
    // The picture arrives already enlarged; no scaling happens here, so a caller applies
    // ScaleNearest first.
    if (path == kStandardOutput)
        return ToStandardOutput(call, [&](std::vector<uint8_t>& bytes) {
            return EncodePicturePng(picture, indexed, bytes);
        });
    return Written(call, path, WritePicturePng(path, picture, indexed));
}

// Says that an animation stops at 60 seconds rather than at its cycle's end.
void NoteCut(const Invocation& call, const AnimatedPicture& picture, const std::string& what) {
    if (picture.cut && picture.frames > 1)
        call.streams.err << "quillot-export: note: " << what
                         << ": the tile animation does not repeat within 60 seconds; the file stops there\n";
}

// An animated picture, to a file or standard output; -1 when nothing moves
// and the still picture is to be written instead.
int WriteAnimated(const Invocation& call, const std::string& path, const FileResult& made,
                  const AnimatedPicture& picture, const std::string& what) {
    // The failure comes before the frame count, so an error is reported and not taken for a
    // picture without movement.
    if (!made) return Fail(call.streams, "could not make the animated PNG file: " + made.Reason(), kFailure);
    // -1 is no exit status, so callers return when the status is 0 or more and otherwise go on to
    // the still picture.
    if (picture.frames <= 1) return -1;
    NoteCut(call, picture, what);
    if (path == kStandardOutput)
        return ToStandardOutput(call, [&](std::vector<uint8_t>& bytes) {
            bytes = picture.png;
            return FileResult::Success();
        });
    return Written(call, path, WriteWholeFile(path, picture.png.data(), picture.png.size()));
}

int RunContents(const Invocation& call) {
    WarnIfCut(call);
    const std::vector<RoomContents> rooms = ReadAllRoomContents(call.game);
    if (call.options.json) call.streams.out << ContentsJson(call.game, rooms) << "\n";
    else call.streams.out << ContentsText(call.game, rooms);
    return kSuccess;
}

int RunStates(const Invocation& call) {
    WarnIfCut(call);
    const std::vector<RoomStateEntry> rooms = ListRoomStates(call.game);
    if (call.options.json) call.streams.out << RoomStatesJson(call.game.Game(), rooms) << "\n";
    else call.streams.out << RoomStatesText(rooms);
    return kSuccess;
}

int RunInfo(const Invocation& call) {
    GameData& game = call.game;
    std::ostream& out = call.streams.out;
    WarnIfCut(call);
    if (call.options.json) {
        out << InfoJson(game, HeaderTitle(call.image), call.image.size()) << "\n";
        return kSuccess;
    }
    out << "Variant: " << VariantName(game.Game()) << "\n"
        << "Title:   " << HeaderTitle(call.image) << "\n"
        << "Size:    " << call.image.size() << " bytes\n"
        << HeaderFactsText(CheckImage(call.image))
        << "Planes:  " << game.PlaneCount() << "\n"
        << "Plane  Text                              Group  Floor  Grid   Room\n";
    const std::vector<std::string>& names = PlaneNames(game.Game());
    for (int p = 0; p < game.PlaneCount(); ++p) {
        const PlaneDescription plane = game.DescribePlane(p);
        const PlaneSize size = game.PlaneDimensions(p);
        // A plane beyond the end of the name list gets an empty name, which still fills its column
        // of 34.
        const std::string name = p < static_cast<int>(names.size()) ? names[p] : "";
        // setw pads a single output item, so each size is first joined into one string: "16x8" is
        // padded to 7 as a whole, where streaming the numbers apart would pad just the 16.
        std::ostringstream grid, room;
        grid << size.roomsAcross << "x" << size.roomsDown;
        room << size.metatilesAcross << "x" << size.metatilesDown;
        // The widths 7, 34, 7, 7 and 7 repeat the spacing of the heading above; the two change
        // together.
        out << std::left << std::setw(7) << p
            << std::setw(34) << name << std::setw(7) << plane.roomGroup << std::setw(7)
            << plane.floor << std::setw(7) << grid.str() << room.str() << "\n";
    }
    return kSuccess;
}

// Both numbers are checked before the warnings and the loading, so a mistyped one gives a single
// error line. LoadArea has to come before WriteIndexed, because TilesetPicture and ExportTileset
// receive the model but no area.
int RunTileset(const Invocation& call) {
    const auto area = NumberArgument(call, 0, "area", kAreaCount);
    if (!area) return kUsageError;
    const auto season = NumberArgument(call, 1, "season", kSeasonCount);
    if (!season) return kUsageError;
    WarnIfCut(call);
    call.game.LoadArea(*area, *season);
    return WriteIndexed(call, call.args[2], TilesetPicture, ExportTileset);
}

// Runs a batch export, showing progress, and names the file it stopped at:
// the one after the last file reported done.
// What a batch says it wrote, on one line of stderr: "32 planes written to
// DIR" (nothing for a single map with its tilesets: no `one`).
struct BatchWords {
    // Null, as RunTmx passes, means no closing summary; otherwise the pair gives the singular and
    // the plural.
    const char* one;
    const char* many;
    std::string where;
    // The folder whose files of another cartridge are named afterwards.
    const FolderSnapshot* before = nullptr;
};

// Copies the command's options into BatchOptions, adds the callbacks and calls exportAll once on
// this thread. The callbacks refer to locals of this function, and words.before to one of its
// caller, so an exporter must not use the callbacks after it has returned. Warnings, notes and
// counts go to the error stream; the paths of --verbose go to standard output, so that they can be
// piped on their own.
template <class Export>
int RunBatch(const Invocation& call, Export exportAll, const BatchWords& words) {
    WarnIfCut(call);
    ProgressLine progress(call.streams.err, call.streams.showProgress);
    BatchOptions options;
    options.scale = call.options.scale;
    options.jobs = call.options.jobs;
    options.indexed = call.options.indexed;
    options.contents = call.options.contents;
    options.sprites = call.options.sprites;
    options.animated = call.options.animated;
    // Keeps each note whole if an exporter raises several from different threads at once.
    std::mutex noteLock;
    options.notice = [&](const std::string& note) {
        const std::lock_guard<std::mutex> lock(noteLock);
        progress.Finish();
        call.streams.err << "quillot-export: note: " << note << "\n";
    };
    // BatchLedger calls this and `written` under its mutex and in file order, so neither takes a
    // lock here for a batch that runs through RunBatchFiles.
    options.progress = [&](int done, int all) { progress.Update(done, all); };
    if (call.options.verbose)
        options.written = [&](const std::string& path) {
            // Above the progress line, which is drawn again with the next count.
            progress.Finish();
            call.streams.out << path << "\n";
        };
    const BatchResult result = exportAll(options);
    progress.Finish();
    // The comparison has to wait until exportAll has returned, since a file not yet rewritten
    // would count as left over.
    if (words.before)
        if (const std::string foreign = DescribeForeignFiles(words.where, words.before->Compare()); !foreign.empty())
            call.streams.err << "quillot-export: warning: " << foreign << "\n";
    // With --verbose the number of files and threads replaces the summary, so a successful batch
    // prints one closing line at most.
    if (result && call.options.verbose)
        call.streams.err << "quillot-export: " << result.written << " files written by " << result.threads
                         << (result.threads == 1 ? " thread\n" : " threads\n") << std::flush;
    else if (result && words.one)
        call.streams.err << "quillot-export: " << WrittenSummary(result.written, words.one, words.many, words.where)
                         << "\n" << std::flush;
    if (result) return kSuccess;
    // The count can include files after the one that failed. If file 5 fails while another thread
    // completes file 6, RunBatchFiles still reports 0 to 4 and 6 as written, which gives "stopped
    // after 6" and names file 5.
    return Fail(call.streams,
                "could not write '" + result.failedPath + "': " + result.result.Reason() +
                    "; stopped after " + std::to_string(result.written) + " of " +
                    std::to_string(result.total) + " files",
                kFailure);
}

int RunAllTilesets(const Invocation& call) {
    const std::string& base = call.args[0];
    return RunBatch(call,
                    [&](const BatchOptions& options) {
                        return ExportAllTilesets(call.game, base, 0, kAreaCount, options);
                    },
                    {"tileset", "tilesets", base + "*.png"});
}

// Draws one room by one of four routes. --animated is tried first and falls back to a still
// picture if nothing moves; then --sprites, which also draws the markers when --contents is given;
// then --contents alone; and last the plain indexed picture. The order matters because the sprites
// branch covers both options, so the contents branch below is reached only without --sprites.
int RunMap(const Invocation& call) {
    GameData& game = call.game;
    const auto plane = NumberArgument(call, 0, "plane", game.PlaneCount());
    if (!plane) return kUsageError;
    // The limits for column and row depend on the plane, so the plane has to be known to be valid
    // before PlaneGridWidth and PlaneGridHeight are asked.
    const auto x = NumberArgument(call, 1, "room column", game.PlaneGridWidth(*plane));
    if (!x) return kUsageError;
    const auto y = NumberArgument(call, 2, "room row", game.PlaneGridHeight(*plane));
    if (!y) return kUsageError;
    RoomSelection room;
    room.plane = *plane;
    room.x = *x;
    room.y = *y;
    WarnIfCut(call);
    // The picture functions below take no room position, so the room has to be selected in the
    // model first.
    game.SelectRoom(room);
    // A layout group beyond the table decodes nothing, and this fresh model
    // has no earlier room to show instead: there is no picture to write.
    const ResolvedRoom place = game.ResolveRoom(room);
    if (!place.hasLayout) {
        return Fail(call.streams,
                    "room " + std::to_string(*x) + ", " + std::to_string(*y) + " of plane " +
                        std::to_string(*plane) + " has no layout (its layout group " +
                        std::to_string(place.layoutGroup) + " is not 0 to 7)",
                    kFailure);
    }
    const std::string where =
        "room " + std::to_string(*x) + ", " + std::to_string(*y) + " of plane " + std::to_string(*plane);
    if (call.options.animated) {
        AnimatedPicture animated;
        FileResult made = FileResult::Success();
        const ContentLayers layers{call.options.contents, call.options.sprites};
        // The room's contents are read only if something will be drawn from them; otherwise null
        // is passed in their place, and no room condition either.
        if (layers.Any()) {
            const int group = PlaneVariantGroup(game, *plane, room.addTwo);
            // ReadRoomContents wants a group and a room number, so both are derived from the plane
            // and the grid position. The mask keeps the low byte of the index: an index of 0x1A3
            // would give room 0xA3.
            const int number = game.RoomIndex(*x, *y, game.PlaneFloor(*plane)) & 0xFF;
            const RoomContents contents = ReadRoomContents(game, group, number);
            made = AnimateLoadedRoom(game, call.options.scale, &contents, layers, game.PlaneHasLargeRooms(*plane),
                                     RoomConditionState(game, group, number, place.season), animated);
        } else {
            made = AnimateLoadedRoom(game, call.options.scale, nullptr, layers, false, std::nullopt, animated);
        }
        if (const int status = WriteAnimated(call, call.args[3], made, animated, where); status >= 0) return status;
    }
    if (call.options.sprites) {
        const int group = PlaneVariantGroup(game, *plane, room.addTwo);
        const int number = game.RoomIndex(*x, *y, game.PlaneFloor(*plane)) & 0xFF;
        // Sprites and markers are drawn before the enlargement, so they grow by the same factor as
        // the room.
        const RgbImage picture = ScaleNearest(
            MapPictureWithSprites(game, ReadRoomContents(game, group, number), game.PlaneHasLargeRooms(*plane),
                                  RoomConditionState(game, group, number, place.season), call.options.contents),
            call.options.scale);
        return WriteRgb(call, call.args[3], picture);
    }
    if (call.options.contents) {
        const int group = PlaneVariantGroup(game, *plane, room.addTwo);
        const int number = game.RoomIndex(*x, *y, game.PlaneFloor(*plane)) & 0xFF;
        const RgbImage picture = ScaleNearest(
            MapPictureWithContents(game, ReadRoomContents(game, group, number), game.PlaneHasLargeRooms(*plane),
                                   RoomConditionState(game, group, number, place.season)),
            call.options.scale);
        return WriteRgb(call, call.args[3], picture);
    }
    return WriteIndexed(call, call.args[3], MapPicture, ExportMap);
}

// Follows the same order as RunMap: animated, sprites with or without markers, markers alone,
// plain. Unlike there, the still pictures honour --indexed, which makes them palette PNGs where
// the picture allows it; the animated file is encoded by AnimatePlane, which is not told of that
// option.
int RunPlane(const Invocation& call) {
    const auto plane = NumberArgument(call, 0, "plane", call.game.PlaneCount());
    if (!plane) return kUsageError;
    const std::string& path = call.args[1];
    WarnIfCut(call);
    if (call.options.animated) {
        AnimatedPicture animated;
        const FileResult made = AnimatePlane(call.game, *plane, call.options.scale,
                                             ContentLayers{call.options.contents, call.options.sprites}, animated);
        if (const int status = WriteAnimated(call, path, made, animated, "plane " + std::to_string(*plane));
            status >= 0)
            return status;
    }
    if (call.options.sprites)
        return WriteRgb(call, path,
                        ScaleNearest(ComposePlaneLayers(call.game, *plane, ContentLayers{call.options.contents, true}),
                                     call.options.scale),
                        call.options.indexed);
    if (call.options.contents)
        return WriteRgb(call, path,
                        ScaleNearest(ComposePlaneContents(call.game, *plane), call.options.scale),
                        call.options.indexed);
    // Composes and encodes here for standard output; for a path ExportPlane is given the plane,
    // the scale and --indexed and writes the file itself.
    if (path == kStandardOutput)
        return ToStandardOutput(call, [&](std::vector<uint8_t>& bytes) {
            return EncodePicturePng(ScaleNearest(ComposePlane(call.game, *plane), call.options.scale),
                                    call.options.indexed, bytes);
        });
    return Written(call, path,
                   ExportPlane(call.game, *plane, path, call.options.scale, call.options.indexed));
}

int RunAllPlanes(const Invocation& call) {
    const std::string& base = call.args[0];
    return RunBatch(call, [&](const BatchOptions& options) {
        return ExportAllPlanes(call.game, base, options);
    }, {"plane", "planes", base + "*.png"});
}

int RunMinimaps(const Invocation& call) {
    const std::string& base = call.args[0];
    return RunBatch(call, [&](const BatchOptions& options) {
        return ExportAllMinimaps(call.game, base, options);
    }, {"minimap", "minimaps", base + "*.png"});
}

// One plane still goes through RunBatch, because its map comes with a tileset for each area and
// season and so with several files. The null words suppress the closing summary; with --verbose
// the counts are printed all the same.
int RunTmx(const Invocation& call) {
    const auto plane = NumberArgument(call, 0, "plane", call.game.PlaneCount());
    if (!plane) return kUsageError;
    const std::string& path = call.args[1];
    return RunBatch(call, [&](const BatchOptions& options) {
        return ExportTiledPlane(call.game, *plane, path, options);
    }, {nullptr, nullptr, path});
}

int RunAllTmx(const Invocation& call) {
    const std::string& folder = call.args[0];
    // A missing folder is made; one that cannot be is reported at the first file.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::u8path(folder), ignored);
    // Taken before the batch writes anything, because Compare tells replaced files from those left
    // by what was there beforehand. RunBatch reaches it by pointer, so it has to live until that
    // call returns.
    const FolderSnapshot before = TiledFolderSnapshot(folder);
    return RunBatch(call, [&](const BatchOptions& options) {
        return ExportAllTiledPlanes(call.game, folder, options);
    }, {"file", "files", folder, &before});
}

// Refuses at once when this build has no atlas, before the folder is looked at. After that it
// takes a snapshot first and has RunBatch compare it afterwards, as RunAllTmx does.
int RunAtlas(const Invocation& call) {
    if (!AtlasInThisBuild())
        return Fail(call.streams, "the atlas is not in this build: it was built without Leaflet (libjs-leaflet)",
                    kFailure);
    const std::string& folder = call.args[0];
    const FolderSnapshot before = AtlasFolderSnapshot(folder);
    return RunBatch(call, [&](const BatchOptions& options) { return ExportAtlas(call.game, folder, options); },
                    {"plane", "planes", folder, &before});
}

// Does not go through RunBatch, so it has no progress line, no summary and none of the batch
// options; success adds no line of its own and a failure names the file.
int RunSprites(const Invocation& call) {
    WarnIfCut(call);
    const SpriteExportResult result = ExportObjectSprites(call.game, call.args[0]);
    if (!result.result)
        return Fail(call.streams, "could not write '" + result.failedPath + "': " + result.result.Reason(), kFailure);
    return kSuccess;
}

// Compares every plane of the two images, on every core, and prints one
// line per changed room in plane order.
int RunDiff(const Invocation& call) {
    const std::string& modifiedPath = call.args[0];
    const std::string& base = call.args[1];
    Bytes modified;
    if (!LoadCartridge(modifiedPath, modified, call.streams, kDiffTrouble)) return kDiffTrouble;
    GameData other;
    other.Attach(modified);
    // Rooms are compared plane by plane, which needs the same planes in both images. Under --force
    // two images of unknown title have the same id, Unknown, and pass.
    if (other.Game() != call.game.Game())
        return Fail(call.streams,
                    "'" + modifiedPath + "' is not an image of the same game (its title is \"" +
                        HeaderTitle(modified) + "\")",
                    kDiffTrouble);
    WarnIfCut(call);
    WarnAbout(call, other, modifiedPath);

    // What the rooms hold first: the pictures mark the rooms whose contents changed.
    const std::vector<ContentDifference> contents = DiffAllContents(call.game, other);
    // Each room becomes one number, unique as long as room numbers stay below kRoomsPerGroup:
    // group 2, room 5 gives 2 * kRoomsPerGroup + 5. The set is handed to DiffPlane, so both sides
    // have to agree on this form.
    std::set<int> contentsChanged;
    for (const ContentDifference& difference : contents)
        contentsChanged.insert(difference.group * kRoomsPerGroup + difference.room);

    const std::vector<PlaneFile> files = PlaneBatchFiles(call.game, base);
    std::vector<std::string> paths;
    for (const PlaneFile& file : files) paths.push_back(file.path);
    // Made at full size beforehand: each thread fills the element of its own file without a lock,
    // which works only while the vector is not resized and each index is handed out once, as
    // BatchLedger does.
    std::vector<std::vector<ChangedRoom>> changes(files.size());
    BatchOptions options;
    options.jobs = call.options.jobs;
    // The writers capture by reference, and RunBatchFiles joins its threads before it returns, so
    // the locals outlive them. DiffPlane is given the two raw images and not the models, which all
    // the threads would otherwise share.
    const BatchResult result = RunBatchFiles(paths, options, [&]() -> BatchFileWriter {
        return [&](size_t index) {
            PlaneDiff diff = DiffPlane(call.image, modified, files[index].plane, contentsChanged);
            changes[index] = std::move(diff.rooms);
            // An empty picture means no file for that plane, which still counts as done so that
            // the batch goes on.
            if (diff.picture.Empty()) return FileResult::Success();
            return WriteRgbPng(files[index].path, diff.picture);
        };
    });
    // Returns before anything is listed, so that a partial comparison is not read as a full one.
    if (!result)
        return Fail(call.streams, "could not write '" + result.failedPath + "': " + result.result.Reason(),
                    kDiffTrouble);

    // The threads finish in no set order; walking `changes` by file index lists the rooms in the
    // order of `files` whatever --jobs was.
    DiffFindings findings;
    for (size_t p = 0; p < files.size(); ++p)
        for (const ChangedRoom& room : changes[p]) findings.rooms.push_back(PlaneChange{files[p].plane, room});
    findings.contents = contents;
    // What the game says and what it calls its places.
    const PlaceNames originalNames(call.game), modifiedNames(other);
    findings.texts = DiffTexts(originalNames.Texts(), modifiedNames.Texts());
    findings.places = DiffPlaceNames(originalNames, modifiedNames);
    if (call.options.json) call.streams.out << DiffJson(call.game.Game(), findings) << "\n";
    else call.streams.out << DiffText(findings);
    // Lines that never reached their reader leave the answer unknown.
    if (!call.streams.out.flush())
        return Fail(call.streams, "could not write to the standard output", kDiffTrouble);
    // The output was flushed above because Run tests the stream only for status 0, and a listing
    // of differences ends with 1. Run would also answer a lost listing with 1, which here means
    // that the images differ.
    return findings.Empty() ? kDiffSame : kDiffDifferent;
}

}  // namespace

// Built once and never changed, so FindCommand can hand out pointers into it. Its order is the
// order of the help text. The arguments string is more than help: ArgumentCount and
// TakesMoreArguments read the expected number of words from it, so changing it changes what the
// command line accepts, and the run function's indexes into call.args have to follow. Only diff
// names a failure status of its own here.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands{
        {"info", "",
         "game, header title, size, the header's ROM\n"
         "size and checksums, and the plane list (with\n"
         "--json: also every room, as JSON)",
         RunInfo, kTakesJson},
        {"tileset", "AREA SEASON OUT.png", "metatile sheet of an area (0-127, season 0-3)",
         RunTileset, kTakesScale},
        {"all-tilesets", "BASE",
         "BASE00.png .. BASE7F.png (BASEnn_A..D.png for\n"
         "areas with season variants)",
         RunAllTilesets, kTakesScale | kTakesJobs | kTakesVerbose},
        {"map", "PLANE X Y OUT.png", "the room at grid position X, Y of a plane", RunMap,
         kTakesScale | kTakesContents | kTakesSprites | kTakesAnimated | kTakesState},
        {"plane", "PLANE OUT.png", "a whole plane", RunPlane,
         kTakesScale | kTakesIndexed | kTakesContents | kTakesSprites | kTakesAnimated | kTakesState},
        {"all-planes", "BASE", "BASE00.png onwards, one per plane", RunAllPlanes,
         kTakesScale | kTakesJobs | kTakesVerbose | kTakesIndexed | kTakesContents | kTakesSprites | kTakesAnimated | kTakesState},
        {"minimaps", "BASE", "the minimap of every plane, BASE00.png onwards", RunMinimaps,
         kTakesJobs | kTakesVerbose | kTakesIndexed},
        {"tmx", "PLANE OUT.tmx",
         "a whole plane as a Tiled map, with a tileset\n"
         "(tileset_nn.tsx and .png) beside it for each\n"
         "area and season its rooms use; the object\n"
         "layer \"contents\" holds the rooms' chests,\n"
         "warps and objects; with --sprites, the layer\n"
         "\"sprites\" draws them from sprites.tsx",
         RunTmx, kTakesJobs | kTakesVerbose | kTakesSprites | kTakesState},
        {"all-tmx", "DIR",
         "every plane as DIR/planeNN.tmx, sharing the\n"
         "tilesets (and sprites.tsx)",
         RunAllTmx, kTakesJobs | kTakesVerbose | kTakesSprites | kTakesState},
        {"atlas", "DIR",
         "a web atlas of every plane: DIR/index.html\n"
         "opens in a browser straight from disk (no\n"
         "server, no network) and zooms from 1/4x to\n"
         "8x, with the rooms' contents as markers in\n"
         "layers and the tiles that move in the game\n"
         "moving at its pace (the Animate box; not\n"
         "with --sprites); copy the folder to any web\n"
         "host as it is",
         RunAtlas, kTakesJobs | kTakesVerbose | kTakesSprites | kTakesState},
        {"contents", "",
         "what every room holds, one line per room:\n"
         "chests and their treasure, warps and where\n"
         "they lead, enemies, people, parts, item\n"
         "drops (with --json: one JSON document)",
         RunContents, kTakesJson},
        {"states", "",
         "every room whose layout changes by its state,\n"
         "one line per change: the room, the state\n"
         "(first-seen or changed), the position, the\n"
         "metatiles before and after and the condition;\n"
         "and the rooms whose changes code makes, marked\n"
         "\"changes by story (code)\"; each room's kinds\n"
         "of variant with their options, and the area and\n"
         "layout a state's variants take (with --json: one\n"
         "JSON document)",
         RunStates, kTakesJson},
        {"sprites", "DIR",
         "the first frame of every object the rooms hold\n"
         "and of every chest treasure, as the game draws\n"
         "it: DIR/KIND_ID_SUB.png (transparent, the\n"
         "standard sprite palettes, grey for palettes 6\n"
         "and 7) and DIR/sprites.json, which lists them\n"
         "all with where each picture lies, or why the\n"
         "cartridge cannot draw it",
         RunSprites, kTakesNothing},
        {"text", "[ID...]",
         "the game's texts, one per line: TX_hhll, a tab\n"
         "and the text (\\n for line breaks); only the\n"
         "ids given (TX_0307, 0307 or 0x0307), if any",
         RunText, kTakesJson},
        {"diff", "MODIFIED BASE",
         "compare two images of one game room by room:\n"
         "for each plane with a changed room, BASEnn.png\n"
         "shows the modified plane, changed rooms\n"
         "outlined, the others dimmed; one line per\n"
         "changed room: plane, x, y, room number and\n"
         "what changed (layout, graphics/tileset,\n"
         "palette, contents); then one line per\n"
         "difference of the rooms' chests, warps and\n"
         "objects (rooms whose contents changed are\n"
         "outlined in cyan), of the texts (by text\n"
         "id) and of the place names (room names,\n"
         "signs, dungeon names)",
         RunDiff, kTakesJobs | kTakesJson, kDiffTrouble},
    };
    return commands;
}

const Command* FindCommand(const std::string& name) {
    for (const Command& command : Commands())
        if (name == command.name) return &command;
    return nullptr;
}

// Serves both the help column and the usage error: diff gives "diff ROM MODIFIED BASE", info just
// "info ROM". The test looks for an empty string, so a command without arguments needs "" and not
// null.
std::string Synopsis(const Command& command) {
    std::string synopsis = std::string(command.name) + " ROM";
    if (*command.arguments) synopsis += std::string(" ") + command.arguments;
    return synopsis;
}

// Counts the required words, skipping those that begin with '['. "PLANE X Y OUT.png" gives 4,
// while "[ID...]" and "" give 0. An extracted word has at least one character, so word[0] exists.
size_t ArgumentCount(const Command& command) {
    std::istringstream words(command.arguments);
    size_t count = 0;
    for (std::string word; words >> word;) count += word[0] != '[';
    return count;
}

// Looks for "...]", the mark of a repeatable optional argument; in the table text alone has it,
// with "[ID...]".
bool TakesMoreArguments(const Command& command) { return std::strstr(command.arguments, "...]") != nullptr; }

const char* VariantName(GameId id) {
    switch (id) {
        case Ages: return "Ages";
        case Seasons: return "Seasons";
        default: return "unknown";
    }
}

// Returns the status it was given, so that a caller can print and return in one statement. It does
// not end the command by itself: a caller that ignores the result has to return on its own.
int Fail(const Streams& streams, const std::string& message, int status) {
    streams.err << "quillot-export: " << message << "\n" << std::flush;
    return status;
}

}  // namespace quillot::cli
