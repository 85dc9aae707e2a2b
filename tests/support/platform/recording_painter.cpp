/*
 * Stores vertices and texts in the order they are drawn, and answers the tests' questions by
 * scanning those lists. Nothing is dropped until clearRecords, so a test that compares two
 * drawings clears in between.
 */
#include "support/platform/recording_painter.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::testing {

namespace {
// Goes by colour alone and ignores alpha, so a main text drawn in pure black counts as a shadow
// too.
bool isShadow(const TextCall& t) {
    return t.color.r == 0.0f && t.color.g == 0.0f && t.color.b == 0.0f;
}
}  // namespace

void RecordingPainter::drawTriangles(std::span<const PainterVertex> v) {
    vertices.insert(vertices.end(), v.begin(), v.end());
    // Counts the call even when the span is empty.
    ++calls;
}

void RecordingPainter::drawText(std::string_view s, Vec2 anchor, float size, Color c,
                                TextAlign align, bool) {
    texts.push_back({std::string(s), anchor, size, c, align});
}

void RecordingPainter::clearRecords() {
    vertices.clear();
    texts.clear();
    calls = 0;
}

float RecordingPainter::minY() const {
    // With nothing drawn this start value comes back, so minY is 1e30 and maxY -1e30.
    float y = 1e30f;
    for (const PainterVertex& v : vertices) {
        y = std::min(y, v.position.y);
    }
    return y;
}

float RecordingPainter::maxY() const {
    float y = -1e30f;
    for (const PainterVertex& v : vertices) {
        y = std::max(y, v.position.y);
    }
    return y;
}

std::size_t RecordingPainter::signature() const {
    std::size_t h = vertices.size();
    auto mix = [&h](float f) {
        // Rounds to hundredths, so 1.234 and 1.231 both mix in 123. The running hash feeds each
        // step, which makes the order of the vertices count; texts are left out.
        h ^= std::hash<long>{}(std::lround(f * 100.0f)) + 0x9e3779b9u + (h << 6) + (h >> 2);
    };
    for (const PainterVertex& v : vertices) {
        mix(v.position.x);
        mix(v.position.y);
        mix(static_cast<float>(v.rgba.r));
        mix(static_cast<float>(v.rgba.g));
        mix(static_cast<float>(v.rgba.b));
        mix(static_cast<float>(v.rgba.a));
    }
    return h;
}

std::vector<TextCall> RecordingPainter::mainTexts() const {
    std::vector<TextCall> out;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(out),
                 [](const TextCall& t) { return !isShadow(t); });
    return out;
}

// The pointer leads into texts, so it holds only until the next drawText or clearRecords. Null
// when no unshadowed text matches exactly.
const TextCall* RecordingPainter::findText(std::string_view s) const {
    for (const TextCall& t : texts) {
        if (t.text == s && !isShadow(t)) {
            return &t;
        }
    }
    return nullptr;
}

std::size_t RecordingPainter::verticesIn(Color c) const {
    return static_cast<std::size_t>(
        std::count_if(vertices.begin(), vertices.end(),
                      [c](const PainterVertex& v) { return v.rgba == Rgba8::of(c); }));
}

bool RecordingPainter::sameColor(Color a, Color b) {
    // Far below one byte step (1/255, about 0.0039), so neighbouring byte colours still differ.
    constexpr float eps = 1e-4f;
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps &&
           std::fabs(a.a - b.a) < eps;
}

}  // namespace engine::testing
