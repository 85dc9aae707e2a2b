// What the interface and ad tests share: a painter that keeps what it was
// asked to draw, a component that notes the messages its object hears, and
// a fixture with a fresh engine, an empty scene and scripted input.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "platform/ads/house_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/painter.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace engine::testing {

struct TextCall {
    std::string text;
    Vec2 anchor;
    float size;
    Color color;
    TextAlign align;
};

class RecordingPainter : public Painter {
  public:
    void drawTriangles(std::span<const PainterVertex> v) override {
        vertices.insert(vertices.end(), v.begin(), v.end());
    }
    void drawText(std::string_view s, Vec2 anchor, float size, Color c, TextAlign align,
                  bool) override {
        texts.push_back({std::string(s), anchor, size, c, align});
    }
    void clearRecords() {
        vertices.clear();
        texts.clear();
    }
    // Texts without the shadows drawn under them.
    std::vector<TextCall> mainTexts() const {
        std::vector<TextCall> out;
        for (const TextCall& t : texts) {
            if (!(t.color.r == 0.0f && t.color.g == 0.0f && t.color.b == 0.0f)) {
                out.push_back(t);
            }
        }
        return out;
    }
    const TextCall* findText(std::string_view s) const {
        for (const TextCall& t : texts) {
            if (t.text == s && !(t.color.r == 0.0f && t.color.g == 0.0f && t.color.b == 0.0f)) {
                return &t;
            }
        }
        return nullptr;
    }
    // Every vertex drawn in exactly this colour (alpha included).
    std::size_t verticesIn(Color c) const {
        std::size_t n = 0;
        for (const PainterVertex& v : vertices) {
            n += sameColor(v.color, c) ? 1 : 0;
        }
        return n;
    }
    static bool sameColor(Color a, Color b) {
        constexpr float eps = 1e-4f;
        return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps &&
               std::fabs(a.b - b.b) < eps && std::fabs(a.a - b.a) < eps;
    }

    std::vector<PainterVertex> vertices;
    std::vector<TextCall> texts;
};

// Notes every message its object hears, as "OnHover:1", "OnHover:0", "OnClick".
class MessageLog : public Component {
  public:
    void onMessage(std::string_view name, const MessageValue& value) override {
        std::string entry(name);
        if (const bool* b = std::get_if<bool>(&value)) {
            entry += *b ? ":1" : ":0";
        }
        heard.push_back(entry);
    }
    std::vector<std::string> heard;
};

class UiSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = &Engine::reset();
        engine_->setInputSource(&input);
        Button::setClickHook({});
        Button::setHoverHook({});
        HouseAds::reset();
        ArtRegistry::clear();
        scene_ = &engine_->scenes().openNow("Ui", 1, [](Scene&) {});
    }
    void TearDown() override {
        Button::setClickHook({});
        Button::setHoverHook({});
        HouseAds::reset();
        ArtRegistry::clear();
    }

    Scene& scene() { return *scene_; }
    void frames(int n = 1) { engine_->runHeadlessFrames(n); }
    // The pointer at `position` (held or not) for the next frame, which then runs.
    void pointerFrame(Vec2 position, bool held) {
        input.setPointer(position, held);
        frames();
    }

    ScriptedInput input;
    Engine* engine_ = nullptr;
    Scene* scene_ = nullptr;
};

}  // namespace engine::testing
