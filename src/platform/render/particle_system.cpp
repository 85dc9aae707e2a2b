/*
 * Keeps a list of particles, moves it by one time step per update and refills it from a rate, with
 * chance drawn from one private generator. Enabling empties the list, seeds the generator and then
 * emits the burst, so the burst depends on the seed. A step ages, moves and drops the old
 * particles before it emits the ones now due, which therefore end that step at the origin with age
 * zero.
 */
#include "platform/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"

namespace engine {

float ParticleSystem::random01() {
    // xorshift32: the same sequence for the same seed on every machine.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The upper 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::emit(int count) {
    Vec2 origin = transform().position().xy();
    float base = std::atan2(direction.y, direction.x);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float angle = base + (random01() - 0.5f) * spreadDegrees * kDegToRad;
        float v = speed * (0.5f + 0.5f * random01());
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.lifetime = lifetime * (0.75f + 0.25f * random01());
        p.size = size;
        particles_.push_back(p);
    }
}

void ParticleSystem::clear() {
    particles_.clear();
    emitDebt_ = 0.0f;
}

void ParticleSystem::onEnable() {
    clear();
    // Room for all of them at once, so that emitting in play allocates nothing.
    constexpr int kMostKeptRoom = 4096;
    particles_.reserve(static_cast<std::size_t>(std::clamp(maxParticles, 0, kMostKeptRoom)));
    // A state of zero would stay zero through the shifts, so seed 0 becomes 1.
    rng_ = seed != 0 ? seed : 1u;
    emit(burst);
}

void ParticleSystem::onDisable() {
    clear();
}

void ParticleSystem::update() {
    step(Time::deltaTime());
}

void ParticleSystem::step(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // The fraction of a particle is carried over: at rate 20 and dt 0.016 the debt grows by 0.32,
    // so the fourth step reaches 1.28, emits one and keeps 0.28.
    emitDebt_ += static_cast<float>(std::max(rate, 0)) * dt;
    int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    emit(due);
}

}  // namespace engine
