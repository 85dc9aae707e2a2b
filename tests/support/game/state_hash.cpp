/*
 * Folds values into one running 64-bit word, where every `add` ends up in the integer overload,
 * which takes eight bytes. Since each step builds on the last, order counts as much as content.
 * `addSample` feeds one scene in a fixed order, and calling it repeatedly on one `StateHash`
 * covers a whole run, while `stateHashOf` starts from a fresh one.
 */
#include "support/game/state_hash.hpp"

#include <bit>

#include "core/score.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace velmora::test {

void StateHash::add(std::uint64_t word) {
    for (int i = 0; i < 8; ++i) {
        // Shifting takes the lowest byte first whatever the machine's byte order.
        value_ = (value_ ^ ((word >> (8 * i)) & 0xffu)) * 0x100000001b3ull;
    }
}

void StateHash::add(float f) {
    // Widened to 64 bits, so the upper four bytes are zero but still multiply the hash.
    add(std::uint64_t{std::bit_cast<std::uint32_t>(f)});
}

void StateHash::add(double d) {
    add(std::bit_cast<std::uint64_t>(d));
}

void StateHash::add(engine::Vec2 v) {
    add(v.x);
    add(v.y);
}

void StateHash::add(engine::Vec3 v) {
    add(v.x);
    add(v.y);
    add(v.z);
}

void StateHash::addSample(const engine::Scene& scene) {
    add(static_cast<std::uint64_t>(engine::Time::frameCount()));
    add(static_cast<std::uint64_t>(engine::Time::fixedStepCount()));
    add(engine::Time::time());
    add(static_cast<std::uint64_t>(Score::Instance().GetCurrentCandiesCount()));
    add(static_cast<std::uint64_t>(Score::Instance().GetCurrentMonsterCount()));
    if (const engine::GameObject* player = scene.findWithTag("Player")) {
        add(player->transform().position());
        add(player->transform().rotation());
    }
    std::uint64_t bodies = 0;
    // Bodies are hashed in the scene's object order, so the same bodies listed otherwise give
    // another hash.
    for (const auto& object : scene.objects()) {
        const auto* body = object->getComponent<engine::Rigidbody2D>();
        if (body == nullptr) {
            continue;
        }
        ++bodies;
        add(body->position());
        add(body->rotation());
        add(body->velocity());
        add(body->angularVelocity());
        add(std::uint64_t{body->isAwake()});
    }
    add(bodies);
}

std::uint64_t stateHashOf(const engine::Scene& scene) {
    StateHash hash;
    hash.addSample(scene);
    return hash.value();
}

}  // namespace velmora::test
