// The way through a level, from where the character starts to the finish
// line, and how much of it a point along it lies past: the share the
// progress line shows and the best runs keep, 0 at the start, 1 at the
// finish. What shows and keeps a run's progress measures it here, so that
// they agree to the bit.
#pragma once

namespace engine {
class Scene;
}

namespace velmora {

class LevelWay {
  public:
    LevelWay() = default;
    LevelWay(float startX, float finishX) : startX_(startX), finishX_(finishX) {}
    // From where the scene's "Player" stands now to its "Finish"; no way
    // when either is missing.
    static LevelWay of(const engine::Scene& scene);

    // The share of the way at `x`, held within 0..1; 0 when there is no way.
    float share(float x) const;
    float startX() const { return startX_; }
    float finishX() const { return finishX_; }

  private:
    float startX_ = 0.0f;
    float finishX_ = 0.0f;
};

}  // namespace velmora
