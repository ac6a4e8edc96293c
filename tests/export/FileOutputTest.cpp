// Every file writer goes through one file output: a failed write leaves
// neither a partial file nor its temporary copy, keeps a file already at
// the target as it was, and says why in the system's words. The failures
// are met for real, in a child process: a file size limit stands in for a
// full disk, and a folder without write permission (entered as an
// unprivileged user when the tests run as root, who ignores permissions).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export/files/FileOutput.h"
#include "export/png/PngWriter.h"
#include "export/tiled/TiledMap.h"
#include "model/GameData.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

constexpr rlim_t kSizeLimit = 1000;  // bytes a file may grow to under the "full disk"
constexpr uid_t kNobody = 65534;

// A picture that compresses badly: its PNG is far larger than the limit.
RgbImage Noise(int width, int height) {
    RgbImage picture(width, height);
    uint32_t state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            picture.At(x, y) = state >> 8;
        }
    return picture;
}

struct Writer {
    const char* what;
    std::function<FileResult(const std::string& path)> write;
};

const GameData& TwoAreaGame() {
    static const Bytes image = test::BuildTwoAreaCartridge(test::TwoAreaDescription(Seasons));
    static GameData game;
    static const bool attached = (game.Attach(image), true);
    (void)attached;
    return game;
}

std::vector<Writer> Writers() {
    return {
        {"PNG", [](const std::string& path) { return WriteRgbPng(path, Noise(120, 90)); }},
        {"whole file (Tiled and atlas texts)",
         [](const std::string& path) { return WriteWholeFile(path, std::string(50000, 'q')); }},
        {"Tiled map", [](const std::string& path) { return WriteTiledMap(TwoAreaGame(), 0, path); }},
    };
}

enum class Failure { FullDisk, ReadOnlyFolder };

// The reason the write gave in a child process that meets `failure`
// ("" if it succeeded), or none when the child could not set it up.
std::optional<std::string> ReasonInChild(Failure failure, const Writer& writer, const std::string& path) {
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(channel[0]);
        bool ready = true;
        if (failure == Failure::FullDisk) {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
            const rlimit limit{kSizeLimit, kSizeLimit};
            ready = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        } else if (geteuid() == 0) {
            ready = setgid(kNobody) == 0 && setuid(kNobody) == 0;
        }
        const std::string message = !ready ? std::string("\1") : [&] {
            const FileResult result = writer.write(path);
            return result ? std::string() : "failed: " + result.Reason();
        }();
        const ssize_t sent = write(channel[1], message.data(), message.size());
        _exit(sent == static_cast<ssize_t>(message.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string message;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    if (message == "\1") return std::nullopt;
    return message.rfind("failed: ", 0) == 0 ? message.substr(8) : message;
}

struct Case {
    const char* what;
    Failure failure;
    int expectedErrno;
};
const Case kCases[] = {
    {"full disk", Failure::FullDisk, EFBIG},
    {"read-only folder", Failure::ReadOnlyFolder, EACCES},
};

// Makes the folder read-only (and open to the unprivileged user).
void Prepare(const Case& c, const TempFolder& folder) {
    if (c.failure == Failure::ReadOnlyFolder)
        fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

void Restore(const TempFolder& folder) { fs::permissions(folder.Path(), fs::perms::owner_all); }

// The writer's reason for failing at `path`, in `folder`, as the case has it.
std::optional<std::string> FailIn(const Case& c, const TempFolder& folder, const Writer& writer,
                                  const std::string& path) {
    Prepare(c, folder);
    const std::optional<std::string> reason = ReasonInChild(c.failure, writer, path);
    Restore(folder);
    return reason;
}

TEST(FileOutput, AFailedWriteLeavesNothingAndSaysWhy) {
    for (const Writer& writer : Writers()) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(writer.what) + ", " + c.what);
            TempFolder folder;
            const std::string path = folder.File("out.file");
            {  // the file it would write is larger than the limit
                TempFolder probe;
                ASSERT_TRUE(writer.write(probe.File("probe")));
                ASSERT_GT(fs::file_size(probe.File("probe")), kSizeLimit);
            }
            const std::optional<std::string> reason = FailIn(c, folder, writer, path);
            if (!reason) GTEST_SKIP() << "the child process could not be set up to fail";
            EXPECT_EQ(*reason, std::strerror(c.expectedErrno));
            EXPECT_EQ(folder.RegularFiles(), std::vector<std::string>{}) << "a partial or temporary file is left";
        }
    }
}

TEST(FileOutput, AFailedRewriteKeepsTheFileThatWasThere) {
    for (const Writer& writer : Writers()) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(writer.what) + ", " + c.what);
            TempFolder folder;
            const std::string path = folder.File("out.file");
            ASSERT_TRUE(writer.write(path));
            const std::vector<uint8_t> good = test::ReadFileBytes(path);
            const std::optional<std::string> reason = FailIn(c, folder, writer, path);
            if (!reason) GTEST_SKIP() << "the child process could not be set up to fail";
            EXPECT_EQ(*reason, std::strerror(c.expectedErrno));
            EXPECT_EQ(folder.RegularFiles(), std::vector<std::string>{"out.file"});
            EXPECT_EQ(test::ReadFileBytes(path), good);
        }
    }
}

TEST(FileOutput, ReplacesTheTargetWholeAndLeavesNoTemporary) {
    TempFolder folder;
    const std::string path = folder.File("text.txt");
    ASSERT_TRUE(WriteWholeFile(path, std::string(5000, 'a')));
    ASSERT_TRUE(WriteWholeFile(path, "short"));
    const std::vector<uint8_t> bytes = test::ReadFileBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "short");
    EXPECT_EQ(folder.RegularFiles(), std::vector<std::string>{"text.txt"});
}

// A link keeps pointing at its file, which is replaced; a device is written
// straight (a rename would put a plain file in its place).
TEST(FileOutput, LinksAndDevicesStayWhatTheyAre) {
    TempFolder folder;
    const std::string file = folder.File("real.txt"), link = folder.File("link.txt");
    ASSERT_TRUE(WriteWholeFile(file, "old"));
    fs::create_symlink(file, link);
    ASSERT_TRUE(WriteWholeFile(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    const std::vector<uint8_t> bytes = test::ReadFileBytes(file);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");

    if (!fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/null";
    EXPECT_TRUE(WriteWholeFile("/dev/null", "nothing"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(FileOutput, AMissingFolderIsNamed) {
    TempFolder folder;
    const FileResult result = WriteWholeFile(folder.File("no/such/file"), "x");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Reason(), std::strerror(ENOENT));
    EXPECT_EQ(folder.RegularFiles(), std::vector<std::string>{});
}

}  // namespace
}  // namespace quillot
