// A simple particle effect that shows while its object is active (floor
// dust while sliding, the death burst, the power-up auras). The simulation
// is seeded and stepped with the frame's game time, so a run looks the same
// every time; the drawing code reads the particles and draws them by `kind`.
// Deactivating the object clears the particles; activating it starts over.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/render/color.hpp"

namespace engine {

class ParticleSystem final : public Component {
  public:
    using ListedAs = ParticleSystem;

    struct Particle {
        Vec2 position;  // world units
        Vec2 velocity;  // world units per second
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.2f;
    };

    ParticleSystem() = default;
    explicit ParticleSystem(std::string kind_, Color color_ = Color::white())
        : kind(std::move(kind_)), color(color_) {}

    // Which look the drawing code gives the particles ("dust", "sparks", ...).
    std::string kind;
    Color color = Color::white();
    int rate = 20;          // particles per second while showing
    int burst = 0;          // particles emitted at once each time it starts
    float lifetime = 1.0f;  // seconds; each particle lives 75 to 100 % of it
    float speed = 2.0f;     // world units per second; each particle 50 to 100 % of it
    Vec2 direction{0.0f, 1.0f};
    float spreadDegrees = 360.0f;  // the cone around `direction` particles leave in
    float gravity = 0.0f;          // world units per second squared, downwards
    float size = 0.2f;
    int maxParticles = 256;
    std::uint32_t seed = 1;
    // The drawing switch of the particles (what a renderer's enabled flag is
    // for a sprite); the simulation goes on while it is off.
    bool rendererEnabled = true;

    const std::vector<Particle>& particles() const { return particles_; }
    bool showing() const { return rendererEnabled && isActiveAndEnabled(); }
    void emit(int count);
    void clear();

    void onEnable() override;
    void onDisable() override;
    void update() override;
    // One simulation step of `dt` seconds (update() runs it with the frame's game time).
    void step(float dt);

  private:
    float random01();

    std::vector<Particle> particles_;
    float emitDebt_ = 0.0f;
    std::uint32_t rng_ = 1;
};

}  // namespace engine
