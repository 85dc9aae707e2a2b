/*
 * Keeps Box2D bodies and fixtures matched to the scene's components through binding records, one
 * per body and one per enabled collider. Each fixed step pulls transform changes in, steps Box2D,
 * writes body poses out and only then delivers the recorded contacts. Stored transform versions
 * tell the game's changes from the world's own writes. A collider sits on a Rigidbody2D's body, on
 * a shared ground chunk or on a static body of its own: place() chooses, createFixture() fills it,
 * and rebuild() repeats both while keeping contacts. Bodies and fixtures may be made or removed
 * only while Box2D is not stepping.
 */
#include "platform/physics/physics_world.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/assert.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/detail/body_binding.hpp"
#include "platform/physics/detail/collider_binding.hpp"
#include "platform/physics/detail/contact_dispatcher.hpp"
#include "platform/physics/detail/contact_recorder.hpp"
#include "platform/physics/detail/fixture_owner.hpp"
#include "platform/physics/detail/layer_contact_filter.hpp"
#include "platform/physics/detail/rigidbody_lookup.hpp"
#include "platform/physics/detail/shape_builder.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace engine {

namespace {
using Pose = ColliderBinding::Pose;

constexpr int kGroundChunkSize = 64;

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}

Pose worldPose(const Transform& t) {
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    return {p.xy(), t.rotation(), {s.x, s.y}};
}

Vec2 worldScale(const Transform& t) {
    Vec3 s = t.lossyScale();
    return {s.x, s.y};
}

// Grows when the game changes any transform from the collider's object up
// to (not including) its body's object: the versions add up along the chain.
// Exact, where a pose computed relative to the moving body would wobble.
std::uint64_t chainVersion(const ColliderBinding& c) {
    return c.transform->version() - c.rigidbody->transform().version();
}

// Gathers the fixtures whose broad-phase boxes meet the queried box. It writes into the caller's
// vector, emptied on construction, so the capacity is reused. Returning true tells Box2D to go on
// with the search.
class CollectFixtures : public b2QueryCallback {
  public:
    explicit CollectFixtures(std::vector<b2Fixture*>& into) : found(into) { found.clear(); }
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*>& found;
};
}  // namespace

struct PhysicsWorld::Impl {
    PhysicsWorld& self;
    // Declared before the world, which holds pointers to them.
    ContactRecorder recorder;
    LayerContactFilter filter;
    ContactDispatcher dispatcher;
    ShapeBuilder shapes;
    b2World world;
    // Static bodies shared by the static colliders that have not moved, a
    // few dozen fixtures each: one body for all would make removing a
    // fixture walk them all (Box2D keeps a body's fixtures in a list).
    struct GroundChunk {
        b2Body* body = nullptr;
        // Colliders that joined, with or without a fixture: one that has no valid shape still
        // takes up a place.
        int colliders = 0;
    };
    // Chunks are never erased, even when empty, because a collider remembers its chunk by its
    // index here.
    std::vector<GroundChunk> ground;
    std::vector<std::unique_ptr<BodyBinding>> bodies;         // in creation order
    std::vector<std::unique_ptr<ColliderBinding>> colliders;  // in enabling order
    std::uint64_t nextSerial = 1;
    // Transform::watchedChanges() when the static colliders were last looked at.
    std::uint64_t seenWatchedChanges = 0;
    std::uint64_t rebuilds = 0;
    std::vector<BeginContactRecord> delivering;
    // The candidates of an overlap query, kept from query to query.
    std::vector<b2Fixture*> candidates;

    explicit Impl(PhysicsWorld& owner) : self(owner), world(toB2(Physics2D::gravity())) {
        world.SetContactListener(&recorder);
        world.SetContactFilter(&filter);
        // A sleeping body hears no trigger that appears over it (a bomb's
        // blast switched on next to a resting creature); a level has few
        // bodies, so none of them sleeps.
        world.SetAllowSleeping(false);
    }

    // --- bodies ---
    void createBody(Rigidbody2D& rb);
    void destroyBody(Rigidbody2D& rb);
    void syncBodiesIn();
    void writeBodiesOut();

    // --- colliders ---
    void enableCollider(Collider2D& collider);
    void disableCollider(Collider2D& collider);
    void syncCollidersIn();
    void syncCollider(ColliderBinding& c, bool staticMayHaveMoved);
    void setWatched(ColliderBinding& c, bool on);
    // A static collider moved by the game; true when its fixture must be rebuilt.
    bool staticMoved(ColliderBinding& c);
    // A collider on a body whose place on the body or size changed.
    bool bodyColliderMoved(const ColliderBinding& c) const;
    void place(ColliderBinding& c, const Rigidbody2D* exclude);
    void createFixture(ColliderBinding& c);
    void destroyFixture(ColliderBinding& c);
    void dropOwnBody(ColliderBinding& c);
    void joinGround(ColliderBinding& c);
    void leaveGround(ColliderBinding& c);
    void rebuild(ColliderBinding& c, const Rigidbody2D* exclude = nullptr);
    std::vector<Collider2D*> touchingPartners(const ColliderBinding& c) const;
    void keepContacts(ColliderBinding& c, const std::vector<Collider2D*>& partners);
};

// --- bodies ---

void PhysicsWorld::Impl::createBody(Rigidbody2D& rb) {
    // A second call is harmless, and place() relies on that: it calls this for whichever body it
    // finds, made or not.
    if (rb.binding_ != nullptr) {
        return;
    }
    ENGINE_ASSERT(!world.IsLocked());
    const Transform& t = rb.transform();
    Vec3 p = t.position();
    b2BodyDef def;
    def.type = toB2BodyType(rb.bodyType_);
    def.position = {p.x, p.y};
    def.angle = t.rotation() * kDegToRad;
    def.linearVelocity = toB2(rb.pendingVelocity_);
    def.angularVelocity = rb.pendingAngularVelocity_ * kDegToRad;
    def.linearDamping = rb.linearDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation;
    def.enabled = rb.isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);

    auto binding = std::make_unique<BodyBinding>();
    binding->world = &self;
    binding->owner = &rb;
    binding->body = world.CreateBody(&def);
    // Marks the current transform as already applied, so the next syncBodiesIn does not take it
    // for a move by the game.
    binding->syncedVersion = t.version();
    binding->appliedFreezeRotation = rb.freezeRotation;
    // Must be set before the colliders are rebuilt below: place() calls createBody again for this
    // component, which has to return at once, and then reads the body through binding_.
    rb.binding_ = binding.get();
    bodies.push_back(std::move(binding));

    rb.applyMass();
    rb.applyPendingForces();
    // Colliders of the object and its children that were static until now.
    for (auto& c : colliders) {
        if (c->rigidbody != &rb && c->owner->gameObject().isDescendantOf(rb.gameObject()) &&
            findAttachedRigidbody(c->owner->gameObject()) == &rb) {
            rebuild(*c);
        }
    }
}

// Works in two passes. The first detaches every collider of the body, noting who touched it,
// because contacts vanish with the fixture. The second re-places the survivors once the body is
// gone, passing rb as the one to exclude so that the lookup does not find it again. Colliders
// already marked destroyed are only detached.
void PhysicsWorld::Impl::destroyBody(Rigidbody2D& rb) {
    BodyBinding* binding = rb.binding_;
    if (binding == nullptr) {
        return;
    }
    ENGINE_ASSERT(!world.IsLocked());
    // Colliders that stay go to the next body up, or become static.
    std::vector<ColliderBinding*> staying;
    std::vector<std::vector<Collider2D*>> partners;
    for (auto& c : colliders) {
        if (c->rigidbody != &rb) {
            continue;
        }
        if (!c->owner->destroyed()) {
            staying.push_back(c.get());
            partners.push_back(touchingPartners(*c));
        }
        if (c->fixture != nullptr) {
            c->body->DestroyFixture(c->fixture);
        }
        c->fixture = nullptr;
        c->body = nullptr;
        // Cleared before the body goes, so that nothing later in this function reaches the dying
        // component through the collider.
        c->rigidbody = nullptr;
    }
    world.DestroyBody(binding->body);
    rb.binding_ = nullptr;
    bodies.erase(std::find_if(bodies.begin(), bodies.end(),
                              [binding](const auto& b) { return b.get() == binding; }));
    for (std::size_t i = 0; i < staying.size(); ++i) {
        place(*staying[i], &rb);
        createFixture(*staying[i]);
        keepContacts(*staying[i], partners[i]);
    }
}

void PhysicsWorld::Impl::syncBodiesIn() {
    for (auto& b : bodies) {
        Rigidbody2D& rb = *b->owner;
        if (rb.freezeRotation != b->appliedFreezeRotation) {
            b->appliedFreezeRotation = rb.freezeRotation;
            b->body->SetFixedRotation(rb.freezeRotation);
            rb.applyMass();  // Box2D recomputed it from the fixtures
        }
        const Transform& t = rb.transform();
        std::uint64_t version = t.version();
        if (version == b->syncedVersion) {
            continue;
        }
        // The game moved the object: the body jumps there.
        b->syncedVersion = version;
        Vec3 p = t.position();
        b2Vec2 position{p.x, p.y};
        float angle = t.rotation() * kDegToRad;
        // The version can change while the pose stays the same, for instance after a move there
        // and back. The body is then left alone.
        if (b->body->GetPosition() != position || b->body->GetAngle() != angle) {
            b->body->SetTransform(position, angle);
            b->body->SetAwake(true);
        }
    }
}

void PhysicsWorld::Impl::writeBodiesOut() {
    for (auto& b : bodies) {
        const b2Body* body = b->body;
        // The step does not move disabled or static bodies, so their transforms stay exactly as
        // the game set them.
        if (!body->IsEnabled() || body->GetType() == b2_staticBody) {
            continue;
        }
        Transform& t = b->owner->transform();
        b2Vec2 p = body->GetPosition();
        // Box2D knows only x and y; the object's own z is kept.
        t.setPosition({p.x, p.y, t.position().z});
        t.setRotation(body->GetAngle() * kRadToDeg);
        // Read after both writes, so the version includes them. With an earlier value the next
        // syncBodiesIn would take the world's own update for a move by the game.
        b->syncedVersion = t.version();
    }
}

// --- colliders ---

void PhysicsWorld::Impl::enableCollider(Collider2D& collider) {
    if (collider.binding_ != nullptr) {
        return;
    }
    ENGINE_ASSERT(!world.IsLocked());
    auto binding = std::make_unique<ColliderBinding>();
    binding->world = &self;
    binding->owner = &collider;
    binding->transform = &collider.transform();
    binding->serial = nextSerial++;
    collider.binding_ = binding.get();
    place(*binding, nullptr);
    createFixture(*binding);
    // Listed only after it is placed, so a body made on demand by place() does not come across
    // this half-built binding in its loop over the colliders.
    colliders.push_back(std::move(binding));
}

void PhysicsWorld::Impl::disableCollider(Collider2D& collider) {
    ColliderBinding* binding = collider.binding_;
    if (binding == nullptr) {
        return;
    }
    ENGINE_ASSERT(!world.IsLocked());
    // The order matters: destroyFixture needs c.body, which the two calls after it may clear, and
    // a ground body is shared, so the fixture has to be removed from it explicitly. The erase
    // comes last because it frees the binding.
    setWatched(*binding, false);
    destroyFixture(*binding);
    dropOwnBody(*binding);
    leaveGround(*binding);
    collider.binding_ = nullptr;
    colliders.erase(std::find_if(colliders.begin(), colliders.end(),
                                 [binding](const auto& c) { return c.get() == binding; }));
}

void PhysicsWorld::Impl::syncCollidersIn() {
    // Static colliders are looked at for moves only when a transform one of
    // them stands on has changed since the last step; their shapes always.
    const std::uint64_t changes = Transform::watchedChanges();
    const bool staticMayHaveMoved = changes != seenWatchedChanges;
    seenWatchedChanges = changes;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        syncCollider(*colliders[i], staticMayHaveMoved);
    }
}

// Static colliders and those on a body are checked in different ways, but both are also asked
// whether their outline still matches the one last built. That is how a changed size or offset, or
// a shape that becomes valid, leads to a new fixture without any notice from the component.
void PhysicsWorld::Impl::syncCollider(ColliderBinding& c, bool staticMayHaveMoved) {
    bool moved =
        c.rigidbody == nullptr ? staticMayHaveMoved && staticMoved(c) : bodyColliderMoved(c);
    if (moved || !c.owner->hasShape(c.shape)) {
        rebuild(c);
    }
}

void PhysicsWorld::Impl::setWatched(ColliderBinding& c, bool on) {
    // Keeps the +1 and -1 calls balanced: place() asks for the same state again on each rebuild,
    // and only a real change may reach the transform.
    if (c.watched == on) {
        return;
    }
    c.watched = on;
    c.transform->watch(on ? 1 : -1);
}

// Not a pure test: it records the new version and may carry the collider along itself. Take a wall
// on a ground chunk moved from x = 0 to 2: it becomes movable and true is returned, so the rebuild
// gives it a body of its own at 2. Moved on to 5 with the same scale, that body is simply shifted
// and false is returned. A new scale needs a rebuild in either case, as the scale is baked into
// the shape.
bool PhysicsWorld::Impl::staticMoved(ColliderBinding& c) {
    std::uint64_t version = c.transform->version();
    if (version == c.transformVersion) {
        return false;
    }
    c.transformVersion = version;
    Pose pose = worldPose(*c.transform);
    if (pose == c.pose) {
        return false;
    }
    if (c.ownBody != nullptr && pose.scale == c.pose.scale) {
        // Moving its own body keeps the contacts it has.
        c.ownBody->SetTransform(toB2(pose.position), pose.rotation * kDegToRad);
        c.pose = pose;
        return false;
    }
    c.movable = true;
    return true;
}

bool PhysicsWorld::Impl::bodyColliderMoved(const ColliderBinding& c) const {
    // With versions 12 for the collider and 9 for the body the difference is 3. A step that moves
    // the body raises both, say to 14 and 11, and it stays 3; moving the child alone gives 15 and
    // 11, so 4, and a rebuild. Scaling the body's object also raises both alike, which is why the
    // world scale is compared separately.
    return chainVersion(c) != c.transformVersion || worldScale(*c.transform) != c.pose.scale;
}

// Decides which body carries the collider and sets c.body, but makes no fixture. Any old fixture
// must be gone by now, since leaving a chunk or changing bodies drops the pointer to the body that
// held it. The nearest accepted Rigidbody2D wins, then a ground chunk for a collider that has not
// moved, then a static body of its own.
void PhysicsWorld::Impl::place(ColliderBinding& c, const Rigidbody2D* exclude) {
    leaveGround(c);
    Rigidbody2D* rb = findAttachedRigidbody(c.owner->gameObject(), exclude);
    // Only static colliders are watched; those on a body are compared by version at every sync.
    setWatched(c, rb == nullptr);
    if (rb != nullptr) {
        // Set first: making the body re-places the colliders it takes over, not this one.
        c.rigidbody = rb;
        createBody(*rb);
        dropOwnBody(c);
        c.body = rb->binding_->body;
        return;
    }
    c.rigidbody = nullptr;
    if (!c.movable) {
        dropOwnBody(c);
        joinGround(c);
        return;
    }
    Pose pose = worldPose(c.owner->transform());
    if (c.ownBody == nullptr) {
        b2BodyDef def;
        def.position = toB2(pose.position);
        def.angle = pose.rotation * kDegToRad;
        c.ownBody = world.CreateBody(&def);
    } else {
        c.ownBody->SetTransform(toB2(pose.position), pose.rotation * kDegToRad);
    }
    c.body = c.ownBody;
}

// Needs c.body from place(). The shape, version and pose are stored before the outline is built,
// so a degenerate one is not retried at every sync but only after something changes.
void PhysicsWorld::Impl::createFixture(ColliderBinding& c) {
    const Collider2D& collider = *c.owner;
    const Transform& t = collider.transform();
    c.shape = collider.localShape();
    if (c.rigidbody == nullptr) {
        c.transformVersion = t.version();
        c.pose = worldPose(t);
    } else {
        c.transformVersion = chainVersion(c);
        // Only the scale matters on a body, so position and rotation stay zero; bodyColliderMoved
        // reads nothing else from the pose.
        c.pose = {{}, 0.0f, worldScale(t)};
    }
    // The outline is expressed in the frame of c.body. Ground chunks sit unrotated at the origin,
    // so their fixtures hold plain world coordinates. The result lives in the shared builder until
    // the next build, which is enough because CreateFixture clones it.
    const b2Shape* shape = shapes.build(c.shape, t, c.body->GetTransform());
    if (shape == nullptr) {
        return;  // no size: no fixture until the shape becomes valid
    }
    b2FixtureDef def;
    def.shape = shape;
    def.density = 1.0f;  // the body's mass is set as a whole afterwards
    def.friction = collider.friction();
    def.restitution = collider.bounciness();
    def.isSensor = collider.isTrigger();
    setFixtureOwner(def, c.owner);
    c.fixture = c.body->CreateFixture(&def);
    if (c.rigidbody != nullptr) {
        // Adding a fixture with a density makes Box2D recompute the body's mass from its fixtures,
        // so the component's mass has to be applied again. destroyFixture does the same for the
        // same reason.
        c.rigidbody->applyMass();
    }
}

void PhysicsWorld::Impl::destroyFixture(ColliderBinding& c) {
    if (c.fixture == nullptr) {
        return;
    }
    c.body->DestroyFixture(c.fixture);
    c.fixture = nullptr;
    if (c.rigidbody != nullptr) {
        c.rigidbody->applyMass();
    }
}

void PhysicsWorld::Impl::dropOwnBody(ColliderBinding& c) {
    if (c.ownBody == nullptr) {
        return;
    }
    if (c.body == c.ownBody) {
        c.fixture = nullptr;  // goes with the body
        c.body = nullptr;
    }
    world.DestroyBody(c.ownBody);
    c.ownBody = nullptr;
}

void PhysicsWorld::Impl::joinGround(ColliderBinding& c) {
    // Takes the first chunk with room. With 64 colliders in chunk 0 the next one opens chunk 1; if
    // one then leaves chunk 0, the following collider fills that gap.
    auto chunk = std::find_if(ground.begin(), ground.end(),
                              [](const GroundChunk& g) { return g.colliders < kGroundChunkSize; });
    if (chunk == ground.end()) {
        // A default definition is a static body at the origin, without rotation.
        b2BodyDef def;
        ground.push_back({world.CreateBody(&def), 0});
        // push_back may move the vector's storage, so the iterator is taken afresh.
        chunk = ground.end() - 1;
    }
    ++chunk->colliders;
    c.groundChunk = static_cast<int>(chunk - ground.begin());
    c.body = chunk->body;
}

void PhysicsWorld::Impl::leaveGround(ColliderBinding& c) {
    if (c.groundChunk < 0) {
        return;
    }
    --ground[static_cast<std::size_t>(c.groundChunk)].colliders;
    c.groundChunk = -1;
    c.body = nullptr;
}

// The order is fixed: partners are read while the old contacts still exist, the fixture is removed
// while c.body still points to its holder, and the new fixture needs the body that place() picks.
void PhysicsWorld::Impl::rebuild(ColliderBinding& c, const Rigidbody2D* exclude) {
    ++rebuilds;
    std::vector<Collider2D*> partners = touchingPartners(c);
    destroyFixture(c);
    place(c, exclude);
    createFixture(c);
    keepContacts(c, partners);
}

std::vector<Collider2D*> PhysicsWorld::Impl::touchingPartners(const ColliderBinding& c) const {
    std::vector<Collider2D*> out;
    if (c.fixture == nullptr) {
        return out;
    }
    // The list covers the whole body, which for a ground chunk means the contacts of all its
    // colliders, so each contact is matched against this fixture. Box2D also lists pairs whose
    // boxes merely overlap; those are skipped as not touching.
    for (b2ContactEdge* e = c.body->GetContactList(); e != nullptr; e = e->next) {
        b2Contact* contact = e->contact;
        if (!contact->IsTouching()) {
            continue;
        }
        if (contact->GetFixtureA() == c.fixture) {
            out.push_back(fixtureOwner(contact->GetFixtureB()));
        } else if (contact->GetFixtureB() == c.fixture) {
            out.push_back(fixtureOwner(contact->GetFixtureA()));
        }
    }
    return out;
}

// A rebuilt fixture finds its touching partners again in the next step;
// that is no new entry, so it is not reported.
void PhysicsWorld::Impl::keepContacts(ColliderBinding& c,
                                      const std::vector<Collider2D*>& partners) {
    for (Collider2D* p : partners) {
        // The pair stays suppressed through the next step only; fixedStep clears the list right
        // after it.
        recorder.suppress(c.owner, p);
        if (p->binding_ != nullptr && p->binding_->body != nullptr) {
            p->binding_->body->SetAwake(true);  // asleep, it would not meet the fixture in time
        }
    }
    if (!partners.empty() && c.body != nullptr) {
        c.body->SetAwake(true);
    }
}

// --- the world ---

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach into it.
    for (auto& b : impl_->bodies) {
        b->owner->binding_ = nullptr;
    }
    for (auto& c : impl_->colliders) {
        c->owner->binding_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::active() {
    Scene* scene = Scenes::activeOrNull();
    return scene != nullptr ? scene->findSystem<PhysicsWorld>() : nullptr;
}

// Transforms are written out before delivery, so the components' callbacks see the poses after the
// step. Delivery also happens after Step has returned, when the world is unlocked and callbacks
// may create or destroy bodies and colliders.
void PhysicsWorld::fixedStep(float dt) {
    syncTransforms();
    Impl& s = *impl_;
    s.world.SetGravity(toB2(Physics2D::gravity()));
    s.world.Step(dt, kVelocityIterations, kPositionIterations);
    s.recorder.clearSuppressed();
    s.writeBodiesOut();
    // Trades buffers with the recorder instead of copying: it gets back the list emptied last
    // time, and both keep their capacity.
    s.delivering.swap(s.recorder.records());
    s.recorder.records().clear();
    s.dispatcher.deliver(s.delivering);
    s.delivering.clear();
}

void PhysicsWorld::syncTransforms() {
    // Bodies go first because a collider rebuilt afterwards computes its outline relative to its
    // body's current frame. With the body still at its old place the fixture would end up shifted.
    impl_->syncBodiesIn();
    impl_->syncCollidersIn();
}

std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vec2 center, float radius,
                                                        LayerMask mask) const {
    std::vector<Collider2D*> out;
    overlapCircleAll(center, radius, mask, out);
    return out;
}

void PhysicsWorld::overlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                    std::vector<Collider2D*>& out) const {
    out.clear();
    // A negative radius counts as 0, which tests a single point. For centre (3, 1) and radius 2
    // the box below runs from (1, -1) to (5, 3).
    radius = std::max(radius, 0.0f);
    b2CircleShape probe;
    probe.m_p = toB2(center);
    probe.m_radius = radius;
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    // The candidate buffer is shared by all queries of this world, so one query must finish before
    // another starts.
    CollectFixtures query(impl_->candidates);
    impl_->world.QueryAABB(&query, box);

    // The probe's centre is already in world coordinates, so it needs no transform of its own.
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f : query.found) {
        Collider2D* c = fixtureOwner(f);
        if ((mask & Layers::bit(c->gameObject().layer())) == 0 ||
            std::find(out.begin(), out.end(), c) != out.end()) {
            continue;
        }
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            // The box query only narrows the choice, as boxes are larger than the shapes in them;
            // this is the exact test.
            if (b2TestOverlap(&probe, 0, shape, child, identity, f->GetBody()->GetTransform())) {
                out.push_back(c);
                break;
            }
        }
    }
    // The box query returns fixtures in the order of Box2D's tree, which shifts as things move.
    // Sorting by serial gives a stable order of enabling.
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->binding_->serial < b->binding_->serial;
    });
}

int PhysicsWorld::bodyCount() const {
    return impl_->world.GetBodyCount();
}

std::uint64_t PhysicsWorld::fixtureRebuilds() const {
    return impl_->rebuilds;
}

int PhysicsWorld::fixtureCount() const {
    return static_cast<int>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(),
                                          [](const auto& c) { return c->fixture != nullptr; }));
}

void PhysicsWorld::createBody(Rigidbody2D& rb) {
    impl_->createBody(rb);
}
void PhysicsWorld::destroyBody(Rigidbody2D& rb) {
    impl_->destroyBody(rb);
}
void PhysicsWorld::enableCollider(Collider2D& collider) {
    impl_->enableCollider(collider);
}
void PhysicsWorld::disableCollider(Collider2D& collider) {
    impl_->disableCollider(collider);
}

}  // namespace engine
