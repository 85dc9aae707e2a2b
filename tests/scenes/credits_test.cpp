// The credits name every library either build links, each with its licence,
// and nothing else but the fonts. What the builds link is read from the
// builds themselves: the packages CMakeLists.txt finds for the desktop, the
// libraries scripts/install-web-deps builds for the browser and the compiler
// it installs, and the libraries the SDL add-ons bring along that the game's
// text and pictures run through, as this process has them loaded. FreeType,
// which both builds link through SDL2_ttf, was once left out.
#include <gtest/gtest.h>
#include <link.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/offscreen_canvas.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/game/screen_driver.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// What each name a build uses is credited as; none for what no build links.
// A name missing here fails the test: give the library its credit.
const std::map<std::string, std::optional<std::string>>& creditFor() {
    static const std::map<std::string, std::optional<std::string>> table = {
        // CMakeLists.txt's packages.
        {"box2d", "Box2D"},
        {"SDL2", "SDL2"},
        {"SDL2_ttf", "SDL2_ttf"},
        {"SDL2_mixer", "SDL2_mixer"},
        {"SDL2_image", "SDL2_image"},
        {"nlohmann_json", "nlohmann-json"},
        {"ZLIB", "zlib"},
        {"Threads", std::nullopt},    // the C library's own threads
        {"GTest", std::nullopt},      // the tests only
        {"benchmark", std::nullopt},  // the benchmarks only
        // The libraries install-web-deps builds, by its names for them.
        {"zlib", "zlib"},
        {"freetype", "FreeType"},
        {"sdl2", "SDL2"},
        {"sdl2_ttf", "SDL2_ttf"},
        {"sdl2_mixer", "SDL2_mixer"},
        {"sdl2_image", "SDL2_image"},
        // The Debian packages it installs besides.
        {"emscripten", "Emscripten"},  // its C and C++ runtime is linked into the page's game
        {"nlohmann-json3-dev", "nlohmann-json"},
        {"dpkg-dev", std::nullopt},  // tools that unpack and build the sources
        {"xz-utils", std::nullopt},
        {"python3", std::nullopt},
        // What the desktop's SDL2_ttf and SDL2_image load for the game's text
        // and pictures. Their other libraries (SDL2_mixer's codecs: the game
        // plays only sounds it makes itself) and the system's own (the C
        // library, X11, the sound server) are the distribution's.
        {"libfreetype", "FreeType"},
        {"libharfbuzz", "HarfBuzz"},
        {"libpng16", "libpng"},
    };
    return table;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

// Every name a build uses, with where it was read.
std::map<std::string, std::string> namesTheBuildsUse() {
    const fs::path root(VELMORA_SOURCE_DIR);
    std::map<std::string, std::string> names;
    const std::string cmake = fileText(root / "CMakeLists.txt");
    for (const std::string& name : matches(cmake, std::regex(R"(find_package\((\w+))"))) {
        names[name] = "CMakeLists.txt";
    }
    const std::string web = fileText(root / "scripts/install-web-deps");
    for (const std::string& name : matches(web, std::regex(R"(\nbuild_library (\S+) )"))) {
        names[name] = "scripts/install-web-deps";
    }
    for (const std::string& list : matches(web, std::regex(R"(install-deps" --extra ([^\n]+))"))) {
        std::istringstream words(list);
        for (std::string word; words >> word;) {
            names[word] = "scripts/install-web-deps";
        }
    }
    return names;
}

// The shared libraries of the creditFor() table this process has loaded, by
// their file names without "lib...so": it links what the desktop game links.
std::set<std::string> loadedLibraries() {
    std::set<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            const std::string file = fs::path(info->dlpi_name).filename().string();
            const std::string stem = file.substr(0, file.find(".so"));
            if (creditFor().count(stem) > 0) {
                static_cast<std::set<std::string>*>(out)->insert(stem);
            }
            return 0;
        },
        &loaded);
    return loaded;
}

class Credits : public test::ScreenFixture {
  protected:
    // Each credited name (the library line up to its colon) with its licence.
    std::map<std::string, std::string> shown() {
        screens->open("Menu");
        std::map<std::string, std::string> credits;
        std::string library;
        for (engine::GameObject* child : screens->ui("CreditsPanel").children()) {
            const auto* label = child->getComponent<engine::Label>();
            if (label != nullptr && child->name() == "Library") {
                library = label->text.substr(0, label->text.find(':'));
            } else if (label != nullptr && child->name() == "Licence") {
                credits[library] = label->text;
            }
        }
        return credits;
    }
};

TEST_F(Credits, NameEveryLibraryEitherBuildLinksWithItsLicence) {
    const std::map<std::string, std::string> credits = shown();
    std::map<std::string, std::string> used = namesTheBuildsUse();
    ASSERT_GT(used.size(), 10u) << "the build files were not read";
    ASSERT_TRUE(used.count("freetype")) << "install-web-deps no longer reads as it did";
    for (const std::string& name : loadedLibraries()) {
        used[name] = "this process's libraries";
    }
    ASSERT_TRUE(used.count("libfreetype")) << "SDL2_ttf is linked, and FreeType with it";

    std::set<std::string> linked;
    for (const auto& [name, where] : used) {
        const auto entry = creditFor().find(name);
        ASSERT_NE(entry, creditFor().end()) << name << " (" << where << ") has no credit";
        if (!entry->second) {
            continue;
        }
        linked.insert(*entry->second);
        const auto credit = credits.find(*entry->second);
        ASSERT_NE(credit, credits.end()) << *entry->second << ", used by " << where;
        EXPECT_NE(credit->second.find("icen"), std::string::npos)
            << *entry->second << " names no licence: " << credit->second;
    }
    // Nothing is credited that neither build links, besides the fonts.
    for (const auto& [library, licence] : credits) {
        if (library != "DejaVu fonts") {
            EXPECT_TRUE(linked.count(library)) << library << " is credited, but not linked";
        }
    }
    EXPECT_TRUE(credits.count("DejaVu fonts"));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// A library's line and its licence share a row: the two texts, measured with
// the game's font, leave room between them.
TEST_F(Credits, EachLibraryAndItsLicenceStandApart) {
    auto created = engine::OffscreenCanvas::create(1280, 720);
    ASSERT_TRUE(created.canvas) << created.error;
    engine::Painter& painter = created.canvas->painter();
    screens->open("Menu");
    float libraryEnds = 0.0f;
    int rows = 0;
    for (engine::GameObject* child : screens->ui("CreditsPanel").children()) {
        const auto* label = child->getComponent<engine::Label>();
        const auto* rect = child->getComponent<engine::UiRect>();
        if (label == nullptr || rect == nullptr) {
            continue;
        }
        const engine::Rect box = rect->canvasRect();
        const float width = painter.measureText(label->text, label->fontSize, label->bold).x;
        if (child->name() == "Library") {
            libraryEnds = box.x + width;
        } else if (child->name() == "Licence") {
            EXPECT_GE(box.x + box.w - width - libraryEnds, 16.0f) << label->text;
            ++rows;
        }
    }
    EXPECT_GT(rows, 10);
}

}  // namespace
}  // namespace velmora
