// The drawing step of a headless frame, where nothing is drawn: the house ad
// still reads its keys at the point of the frame where a window would draw
// it, so a headless run goes exactly as a windowed one.
#pragma once

#include "platform/engine/engine.hpp"

namespace velmora {

class HeadlessFrame : public engine::FrameRenderer {
  public:
    void draw(engine::Scene& scene) override;
};

}  // namespace velmora
