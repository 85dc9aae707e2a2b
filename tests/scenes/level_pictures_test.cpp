// What a player sees along every level: its proof run played back headless,
// and the level drawn on the software renderer at ten points from the start
// to the finish. At each, the background's scenery must be in the picture,
// not bare sky: of the background the ground and the objects leave in view,
// the three nearer layers must cover a good share; and none of it may show
// under the ground's bottom edge, where lollipop sticks' and lamp posts'
// round ends once hung out and the shore's seagrass was cut off flat. And
// levels of different worlds must look different.
//
// VELMORA_LEVEL_SHEET=FILE also writes a contact sheet of one picture per
// level, a world to a row (docs/levels.png is one), and
// VELMORA_LEVEL_PICTURES=DIR keeps every picture of the ten places there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/game_art.hpp"
#include "core/game_manager.hpp"
#include "core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_player.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/build_list.hpp"
#include "support/game/core_fixture.hpp"
#include "support/platform/png_file.hpp"

namespace velmora {
namespace {

using engine::PixelImage;

constexpr int kPoints = 10;
// The share of the background in view that the nearer layers must cover
// (besides what the far layer shows). Least on a high plateau, where the
// ground hides all but the tops of the nearer layers.
constexpr double kLeastScenery = 0.12;

std::filesystem::path proofRun(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.replay", level);
    return assetsDir() / "replays" / name;
}

// Whether two pixels differ by more than a step of shading.
bool differ(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFFu);
        const int cb = static_cast<int>((b >> shift) & 0xFFu);
        if (std::abs(ca - cb) > 8) {
            return true;
        }
    }
    return false;
}

// Of the pixels where `far` (the far layer alone behind the level) differs
// from `none` (no background at all), the share where `near` (the nearer
// layers in front of it too) differs from `far`: how much of the background
// in view the scenery covers.
double sceneryShare(const PixelImage& near, const PixelImage& far, const PixelImage& none) {
    std::size_t background = 0;
    std::size_t scenery = 0;
    for (std::size_t i = 0; i < near.pixels.size(); ++i) {
        const bool open = differ(far.pixels[i], none.pixels[i]);
        const bool covered = differ(near.pixels[i], far.pixels[i]);
        background += open || covered ? 1 : 0;
        scenery += covered ? 1 : 0;
    }
    return background == 0 ? 1.0 : static_cast<double>(scenery) / static_cast<double>(background);
}

// The pixels below canvas row `edge` (a fractional row) where `near`
// differs from `far`: the nearer layers drawn under that line.
int differingBelow(const PixelImage& near, const PixelImage& far, float edge) {
    int differing = 0;
    // The row the edge runs through is the ground's own, blended at its rim.
    for (int y = std::max(0, static_cast<int>(std::ceil(edge)) + 1); y < near.height; ++y) {
        for (int x = 0; x < near.width; ++x) {
            differing += differ(near.at(x, y), far.at(x, y)) ? 1 : 0;
        }
    }
    return differing;
}

// The lowest edge of the level's ground, in world units.
float groundBottom(const engine::Scene& scene) {
    float bottom = std::numeric_limits<float>::max();
    for (const auto& object : scene.objects()) {
        const auto* sprite = object->getComponent<engine::SpriteRenderer>();
        if (object->name() == "Ground" && sprite != nullptr) {
            bottom = std::min(bottom, object->transform().position().y - sprite->size.y * 0.5f);
        }
    }
    return bottom;
}

// A coarse picture of the colours: 4 levels a channel, each bin's share.
using Palette = std::array<double, 64>;

Palette paletteOf(const PixelImage& image) {
    Palette p{};
    for (std::uint32_t argb : image.pixels) {
        const std::size_t bin =
            ((argb >> 22) & 0x3u) << 4 | ((argb >> 14) & 0x3u) << 2 | ((argb >> 6) & 0x3u);
        p[bin] += 1.0;
    }
    for (double& share : p) {
        share /= static_cast<double>(image.pixels.size());
    }
    return p;
}

// How much two palettes share, 0 (nothing) to 1 (the same colours).
double overlap(const Palette& a, const Palette& b) {
    double shared = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        shared += std::min(a[i], b[i]);
    }
    return shared;
}

// Every fifth pixel of every fifth row: a thumbnail for the sheet.
PixelImage thumbnail(const PixelImage& image, int step) {
    PixelImage small{image.width / step, image.height / step, {}};
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            small.pixels.push_back(image.at(x * step + step / 2, y * step + step / 2));
        }
    }
    return small;
}

class LevelPictures : public test::CoreFixture {
  protected:
    void SetUp() override {
        test::CoreFixture::SetUp();
        registerGameArt();
        auto created = engine::OffscreenCanvas::create(1280, 720);
        ASSERT_TRUE(created.canvas) << created.error;
        canvas = std::move(created.canvas);
        renderer = std::make_unique<engine::SceneRenderer>(canvas->painter());
        registerGameScenes(engine::Engine::instance().scenes());
    }
    void TearDown() override {
        engine::Engine::instance().setInputSource(nullptr);
        test::CoreFixture::TearDown();
    }

    enum class Background { All, FarOnly, None };

    // The level as the camera sees it now, the world without the interface,
    // with all of its background, its far layer only, or none.
    PixelImage picture(Background shown = Background::All) {
        engine::Scene& scene = engine::Scenes::active();
        std::vector<engine::GameObject*> layers;
        for (const char* name : {"background0", "background1", "background2", "background3"}) {
            if (engine::GameObject* layer = scene.find(name)) {
                layers.push_back(layer);
                const bool far = layers.size() == 1;
                layer->setActive(shown == Background::All || (far && shown == Background::FarOnly));
            }
        }
        EXPECT_EQ(layers.size(), 4u) << "the level has its four layers";
        renderer->draw(scene);
        canvas->flush();
        for (engine::GameObject* layer : layers) {
            layer->setActive(true);
        }
        return canvas->pixels();
    }

    // Plays the level's proof run and hands over the picture at each of
    // `points` places evenly along the way from the start to the finish.
    template <class Fn>
    void alongTheLevel(int level, int points, Fn&& atPoint) {
        engine::ParsedReplay loaded = engine::Replay::load(proofRun(level).string());
        ASSERT_TRUE(loaded.replay) << loaded.error;
        const std::int64_t frames = loaded.replay->frameCount();
        player_ = std::make_unique<engine::ReplayPlayer>(std::move(*loaded.replay));
        engine::Engine& e = engine::Engine::instance();
        e.setInputSource(player_.get());
        e.scenes().openNow(level);
        engine::Scene& scene = engine::Scenes::active();
        const engine::GameObject* runner = scene.findWithTag("Player");
        const engine::GameObject* finish = scene.findWithTag("Finish");
        ASSERT_NE(runner, nullptr);
        ASSERT_NE(finish, nullptr);
        const float start = runner->transform().position().x;
        const float end = finish->transform().position().x;
        int next = 0;
        // The run wins at the finish and runs on a little: a few seconds to spare.
        const std::int64_t last = frames + 300;
        for (std::int64_t frame = 0; frame < last && next < points;) {
            // Once the tips are closed, from the very start of the run.
            const bool running = GameManager::Instance().CurrentStatus() != GameStatus::Idle;
            const float along =
                start + (end - start) * static_cast<float>(next) / static_cast<float>(points - 1);
            if (running && runner->transform().position().x >= along) {
                atPoint(next, runner->transform().position().x);
                ++next;
                continue;
            }
            e.runHeadlessFrames(1);
            ++frame;
        }
        EXPECT_EQ(next, points) << "the run ended before the last place";
    }

    std::unique_ptr<engine::OffscreenCanvas> canvas;
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::unique_ptr<engine::ReplayPlayer> player_;
};

class LevelPicturesAlong : public LevelPictures, public ::testing::WithParamInterface<int> {};

TEST_P(LevelPicturesAlong, TheSceneryIsInViewFromTheStartToTheFinishAndNeverUnderTheGround) {
    const int level = GetParam();
    alongTheLevel(level, kPoints, [&](int point, float x) {
        // The first picture at a place paints what later ones lay down kept,
        // a pixel off here and there: the level's first picture, and any
        // after the camera's jump from the last place, where the new tiles
        // do not fit beside the ones laid down a frame ago. The pictures
        // compared are all kept.
        picture(Background::All);
        const PixelImage with = picture(Background::All);
        const PixelImage far = picture(Background::FarOnly);
        const PixelImage none = picture(Background::None);
        if (const char* dir = std::getenv("VELMORA_LEVEL_PICTURES"); dir != nullptr && *dir) {
            char name[32];
            std::snprintf(name, sizeof name, "/level%02d-%d.png", level, point + 1);
            std::ofstream(std::string(dir) + name, std::ios::binary)
                << engine::testing::encodePng(with);
        }
        const double share = sceneryShare(with, far, none);
        EXPECT_GT(share, kLeastScenery)
            << levelSceneName(level) << ": bare sky at x " << x << " (place " << point + 1 << " of "
            << kPoints << "): scenery over " << share << " of the background in view";
        const engine::Scene& scene = engine::Scenes::active();
        const engine::Camera* camera = engine::Camera::main(scene);
        ASSERT_NE(camera, nullptr);
        const float edge = camera->worldToCanvasPoint({x, groundBottom(scene)}).y;
        EXPECT_EQ(differingBelow(with, far, edge), 0)
            << levelSceneName(level) << ": scenery under the ground's bottom edge (row " << edge
            << ") at x " << x << " (place " << point + 1 << " of " << kPoints << ")";
    });
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelPicturesAlong,
                         ::testing::Range(kFirstLevelIndex, kLevelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(LevelPictures, LevelsOfDifferentWorldsLookDifferent) {
    // One picture a level, a third of the way in.
    std::map<int, PixelImage> pictures;
    for (int level = kFirstLevelIndex; level <= kLevelCount; ++level) {
        alongTheLevel(level, 4, [&](int point, float) {
            if (point == 1) {
                pictures[level] = picture();
            }
        });
    }
    ASSERT_EQ(pictures.size(), static_cast<std::size_t>(kLevelCount));
    for (const auto& [a, pa] : pictures) {
        for (const auto& [b, pb] : pictures) {
            if (a < b && worldOfLevel(a) != worldOfLevel(b)) {
                EXPECT_LT(overlap(paletteOf(pa), paletteOf(pb)), 0.6)
                    << levelSceneName(a) << " and " << levelSceneName(b)
                    << " lie in different worlds but look alike";
            }
        }
    }
    const char* sheet = std::getenv("VELMORA_LEVEL_SHEET");
    if (sheet == nullptr || *sheet == '\0') {
        return;
    }
    // A world to a row, its four levels left to right.
    constexpr int kStep = 4;
    constexpr int kThumbW = 1280 / kStep;
    constexpr int kThumbH = 720 / kStep;
    PixelImage whole{kThumbW * kLevelsPerWorld, kThumbH * static_cast<int>(kWorlds.size()), {}};
    whole.pixels.assign(static_cast<std::size_t>(whole.width) * whole.height, 0xff000000u);
    for (const auto& [level, image] : pictures) {
        const PixelImage small = thumbnail(image, kStep);
        const int column = (level - 1) % kLevelsPerWorld;
        const int row = (level - 1) / kLevelsPerWorld;
        for (int y = 0; y < small.height; ++y) {
            for (int x = 0; x < small.width; ++x) {
                whole.pixels[static_cast<std::size_t>(row * kThumbH + y) * whole.width +
                             static_cast<std::size_t>(column * kThumbW + x)] = small.at(x, y);
            }
        }
    }
    std::ofstream(sheet, std::ios::binary) << engine::testing::encodePng(whole);
}

}  // namespace
}  // namespace velmora
