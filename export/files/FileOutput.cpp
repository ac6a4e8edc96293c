/*
 * Writes a file under a temporary name and moves it over the target at the end. Open decides the
 * route: a device or pipe is opened directly, leaving temporary_ empty, and anything else gets a
 * new file beside the target. Commit flushes, closes and renames, in that order, while Discard is
 * the shared clean-up for failures, reopening and destruction. The two platform blocks supply the
 * same set of helpers, which report failure through errno, so callers clear errno before a call
 * and save it before cleaning up.
 */
#include "export/files/FileOutput.h"

#include <atomic>
#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#endif

namespace quillot {
namespace {

// Tries this many names before giving up: another writer may hold one.
constexpr int kNameAttempts = 16;

// Unique within this program; the process id keeps two programs apart.
std::string TemporaryName(const std::string& path) {
    // Atomic, so that two threads writing the same path still draw different numbers.
    static std::atomic<unsigned> counter{0};
#ifdef _WIN32
    const long process = static_cast<long>(_getpid());
#else
    const long process = static_cast<long>(getpid());
#endif
    // For "a.png" in process 41, the first call gives "a.png.tmp41-0" and the next one
    // "a.png.tmp41-1".
    return path + ".tmp" + std::to_string(process) + "-" + std::to_string(counter++);
}

#ifdef _WIN32
// Paths arrive as UTF-8; Windows file names are UTF-16.
std::wstring Wide(const std::string& path) {
    // A length of -1 makes the count include the closing zero, so the result is cut to n - 1
    // below; an empty path gives n = 1.
    const int n = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), n);
    wide.resize(static_cast<size_t>(n - 1));
    return wide;
}

std::FILE* CreateNew(const std::string& path) {
    // _O_EXCL makes a taken name fail with EEXIST, which Open answers with another name; _O_BINARY
    // keeps line feeds as they are.
    const int fd = _wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* file = _fdopen(fd, "wb");
    // Once _fdopen succeeds the stream owns the descriptor; until then it has to be closed here.
    if (file == nullptr) _close(fd);
    return file;
}

void RemoveFile(const std::string& path) { _wremove(Wide(path).c_str()); }

std::string PlainFileOf(const std::string& path) { return path; }

// Devices (NUL, CON) are written straight: a rename would fail on them.
bool IsSpecialFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so it must be ruled out before the device bit is
    // tested.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DEVICE) != 0;
}

std::FILE* OpenStraight(const std::string& path) { return _wfopen(Wide(path).c_str(), L"wb"); }

bool ReplaceFile(const std::string& from, const std::string& to) {
    if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    // Commit reads errno, which MoveFileExW does not set, so the system error is mapped to one of
    // two codes.
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}
#else
// Created as any new file is (0666 less the umask), and never an existing one.
std::FILE* CreateNew(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) close(fd);
    return file;
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

// The file a rename must replace: the target, or the file a link to it names.
std::string PlainFileOf(const std::string& path) {
    struct stat link {};
    // lstat looks at the link itself, where stat would follow it. A link that realpath cannot
    // resolve keeps its own path.
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Devices and pipes are written straight: a rename would replace them.
bool IsSpecialFile(const std::string& path) {
    struct stat target {};
    // stat follows links, so a link to a device counts as one. A missing target or a directory
    // does not, and takes the temporary route.
    return stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode);
}

std::FILE* OpenStraight(const std::string& path) { return std::fopen(path.c_str(), "wb"); }

bool ReplaceFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }
#endif

FileResult FromErrnoOr(int error, int fallback) { return FileResult::FromErrno(error != 0 ? error : fallback); }

}  // namespace

FileOutput::FileOutput(std::string path) : path_(std::move(path)) {}

FileOutput::~FileOutput() { Discard(); }

FileResult FileOutput::Open() {
    Discard();
    if (IsSpecialFile(path_)) {
        errno = 0;
        file_ = OpenStraight(path_);
        if (file_ != nullptr) return FileResult::Success();
        return errno != 0 ? FileResult::FromErrno(errno) : FileResult::Failure("cannot be created");
    }
    // Resolved before the temporary name is made, so that file lies beside the real target and
    // Commit renames onto it.
    path_ = PlainFileOf(path_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary_ = TemporaryName(path_);
        errno = 0;
        file_ = CreateNew(temporary_);
        if (file_ != nullptr) return FileResult::Success();
        // Only a name clash is worth another try; other errors would just repeat.
        if (errno != EEXIST) break;
    }
    const int error = errno;
    // Forgets the name, since this object created no file under it and Discard would delete
    // another writer's.
    temporary_.clear();
    return error != 0 ? FileResult::FromErrno(error) : FileResult::Failure("cannot be created");
}

FileResult FileOutput::Commit() {
    if (file_ == nullptr) return FileResult::Failure("cannot be created");
    // Buffered bytes reach the disk only here, so a full disk may surface
    // only now.
    errno = 0;
    // ferror catches a write that failed earlier, even when this last flush succeeds.
    const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
    const int flushError = errno;
    errno = 0;
    const bool closed = std::fclose(file_) == 0;
    const int closeError = errno;
    // fclose ends the stream even when it fails, so Discard must not close it again.
    file_ = nullptr;
    if (!flushed || !closed) {
        Discard();
        return FromErrnoOr(!flushed && flushError != 0 ? flushError : closeError, EIO);
    }
    if (temporary_.empty()) return FileResult::Success();  // written straight
    errno = 0;
    if (!ReplaceFile(temporary_, path_)) {
        const int error = errno;
        Discard();
        return FromErrnoOr(error, EIO);
    }
    // After the rename there is nothing left for the destructor to remove.
    temporary_.clear();
    return FileResult::Success();
}

void FileOutput::Discard() {
    // Closed before removal, because Windows refuses to delete a file the C library holds open.
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) RemoveFile(temporary_);
    temporary_.clear();
}

FileResult WriteWholeFile(const std::string& path, const void* bytes, size_t size) {
    FileOutput output(path);
    if (FileResult opened = output.Open(); !opened) return opened;
    errno = 0;
    // The early return leaves the clean-up to the destructor. A size of 0 skips the write, so
    // `bytes` may then be null, and still commits an empty file.
    if (size != 0 && std::fwrite(bytes, 1, size, output.Stream()) != size) return FromErrnoOr(errno, EIO);
    return output.Commit();
}

FileResult WriteWholeFile(const std::string& path, const std::string& text) {
    return WriteWholeFile(path, text.data(), text.size());
}

}  // namespace quillot
