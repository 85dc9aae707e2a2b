/*
 * Static front for the active world, plus the store of the process-wide settings. Queries and
 * syncTransforms look up PhysicsWorld::active() on each call and leave it at that when there is
 * none, while gravity and the layer matrix live in one Settings object. A world reads gravity when
 * it is made and again at each fixed step, so setGravity needs no world to exist.
 */
#include "platform/physics/physics_2d.hpp"

#include <array>

#include "platform/physics/physics_world.hpp"

namespace engine {

namespace {
struct Settings {
    Vec2 gravity = Physics2D::kDefaultGravity;
    // Bit b of row a: layers a and b pass through each other.
    std::array<LayerMask, Layers::kCount> ignored{};
};

Settings& settings() {
    static Settings s;
    return s;
}

bool validLayer(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}
}  // namespace

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    std::vector<Collider2D*> found;
    overlapCircleAll(center, radius, mask, found);
    return found;
}

void Physics2D::overlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                 std::vector<Collider2D*>& found) {
    // Cleared before the lookup, so a reused list holds no stale colliders when there is no active
    // world.
    found.clear();
    if (PhysicsWorld* world = PhysicsWorld::active()) {
        world->overlapCircleAll(center, radius, mask, found);
    }
}

void Physics2D::syncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::active()) {
        world->syncTransforms();
    }
}

Vec2 Physics2D::gravity() {
    return settings().gravity;
}

void Physics2D::setGravity(Vec2 gravity) {
    settings().gravity = gravity;
}

void Physics2D::setIgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!validLayer(layerA) || !validLayer(layerB)) {
        return;
    }
    auto& rows = settings().ignored;
    auto a = static_cast<std::size_t>(layerA);
    auto b = static_cast<std::size_t>(layerB);
    if (ignore) {
        // Both rows are written to keep the matrix symmetric: ignoring 2 and 5 sets bit 5 of row 2
        // and bit 2 of row 5.
        rows[a] |= Layers::bit(layerB);
        rows[b] |= Layers::bit(layerA);
    } else {
        rows[a] &= ~Layers::bit(layerB);
        rows[b] &= ~Layers::bit(layerA);
    }
}

bool Physics2D::getIgnoreLayerCollision(int layerA, int layerB) {
    if (!validLayer(layerA) || !validLayer(layerB)) {
        return false;
    }
    return (settings().ignored[static_cast<std::size_t>(layerA)] & Layers::bit(layerB)) != 0;
}

void Physics2D::resetSettings() {
    settings() = Settings{};
}

}  // namespace engine
