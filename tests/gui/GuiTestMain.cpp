// Runs the GUI tests inside one toolkit session, with a home folder of
// their own so that the settings store never touches the user's.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include "app/QuillotApp.h"

namespace {

// Every test gets a home folder of its own, so no settings are shared.
class FreshHome : public testing::EmptyTestEventListener {
public:
    explicit FreshHome(std::string root) : root_(std::move(root)) {}
    void OnTestStart(const testing::TestInfo& test) override {
        const std::string home =
            root_ + "/" + test.test_suite_name() + "." + test.name();
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    }

private:
    std::string root_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest does after each build) needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    std::string home = (std::filesystem::temp_directory_path() / "quillot-gui-XXXXXX").string();
    if (!mkdtemp(home.data())) return 2;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHome(home));

    wxApp::SetInstance(new quillot::QuillotApp);
    if (!wxEntryStart(argc, argv)) return 2;
    wxInitAllImageHandlers();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    std::filesystem::remove_all(home);
    return result;
}
