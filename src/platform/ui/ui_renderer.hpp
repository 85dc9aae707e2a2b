// Draws every interface canvas of a scene: panels, sprites, sliders, labels
// and buttons, parents before children, canvases by sorting order.
#pragma once

namespace engine {

class Painter;
class Scene;

void drawUi(Painter& painter, Scene& scene);

}  // namespace engine
