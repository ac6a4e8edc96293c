#pragma once
// A window manager on the test display for one test, as a person's desktop
// has: it maximises windows when asked and places them (openbox, which
// quits at the end).

#include <csignal>
#include <cstdlib>

#include <spawn.h>
#include <sys/wait.h>

#include "tests/gui/GuiHarness.h"

extern char** environ;

namespace quillot::gui {

class WindowManager {
public:
    WindowManager() {
        char name[] = "openbox";
        char noSession[] = "--sm-disable";
        char* argv[] = {name, noSession, nullptr};
        if (posix_spawnp(&pid_, "openbox", nullptr, nullptr, argv, environ) != 0) pid_ = 0;
    }
    ~WindowManager() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        Settle();
    }
    // Whether it has taken the screen: it names itself on the root window.
    bool Running() const {
        for (int i = 0; pid_ > 0 && i < 100; ++i) {
            if (std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'") == 0)
                return true;
            Settle();
        }
        return false;
    }

private:
    pid_t pid_ = 0;
};


}  // namespace quillot::gui
