// A stand-in for the desktop's browser opener: an "xdg-open" of its own put
// first on PATH for as long as it lives, which only notes each address it is
// asked to open. Shows whether the game started a browser at all.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "support/platform/scratch_folder.hpp"

namespace engine::test {

class FakeBrowser {
  public:
    FakeBrowser() {
        const std::filesystem::path bin = folder_.path() / "bin";
        std::filesystem::create_directory(bin);
        std::ofstream(bin / "xdg-open")
            << "#!/bin/sh\necho \"$1\" >> '" << opened_.string() << "'\n";
        ::chmod((bin / "xdg-open").c_str(), 0755);
        const char* path = std::getenv("PATH");
        if (path != nullptr) {
            savedPath_ = path;
        }
        ::setenv("PATH", (bin.string() + ":" + savedPath_.value_or("/usr/bin:/bin")).c_str(), 1);
    }
    ~FakeBrowser() {
        if (savedPath_) {
            ::setenv("PATH", savedPath_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    // How many addresses it was asked to open, waiting up to `patience` for
    // one (the opener starts it in the background) when none has come yet.
    int opened(std::chrono::milliseconds patience = std::chrono::milliseconds(300)) const {
        const auto until = std::chrono::steady_clock::now() + patience;
        for (;;) {
            const int lines = linesOpened();
            if (lines > 0 || std::chrono::steady_clock::now() >= until) {
                return lines;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

  private:
    int linesOpened() const {
        std::ifstream in(opened_);
        int lines = 0;
        for (std::string line; std::getline(in, line);) {
            ++lines;
        }
        return lines;
    }

    ScratchFolder folder_{"velmora-browser"};
    std::filesystem::path opened_ = folder_.path() / "opened";
    std::optional<std::string> savedPath_;
};

}  // namespace engine::test
