// A picture that a backend may keep from frame to frame (Painter::drawKept):
// what it depends on, where it lies and who paints it. Whoever lays it down
// promises that the same key always paints the same picture.
#pragma once

#include <array>
#include <utility>

#include "platform/engine/math.hpp"
#include "platform/render/rect.hpp"

namespace engine {

class Painter;

struct KeptPicture {
    // What the picture depends on besides the scale it is drawn at: who
    // paints it (a painter's registry entry, a drawing routine's own address)
    // and its settings (sizes, colours, radii ...).
    struct Key {
        const void* source = nullptr;
        std::array<float, 12> values{};
        bool operator==(const Key&) const = default;
    };

    // Paints the picture in the painter's current coordinates.
    class Source {
      public:
        virtual void paint(Painter& painter) const = 0;

      protected:
        ~Source() = default;
    };

    // A Source that calls `paint(painter)`.
    template <class F>
    class PaintedBy final : public Source {
      public:
        explicit PaintedBy(F f) : f_(std::move(f)) {}
        void paint(Painter& painter) const override { f_(painter); }

      private:
        F f_;
    };

    Key key;
    // The picture's rectangle in the current coordinates, as the source
    // paints it; what it paints a little beyond the rectangle is kept too.
    Rect area;
    // Where it is laid: moved by this much from where the source paints it.
    Vec2 shift;
    // The part of the laid picture that shows, in the current coordinates.
    Rect shown{-1e9f, -1e9f, 2e9f, 2e9f};
    const Source* source = nullptr;
};

}  // namespace engine
