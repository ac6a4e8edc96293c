#pragma once
// A fresh folder per test, removed with everything in it afterwards.

#include <filesystem>
#include <string>
#include <vector>

namespace quillot::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Names of the regular files inside, sorted.
    std::vector<std::string> RegularFiles() const;

private:
    std::filesystem::path path_;
};

}  // namespace quillot::test
