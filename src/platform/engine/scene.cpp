/*
 * Carries a scene's objects and components from creation through their frame hooks to destruction.
 * Components attached while a Construction is open wait in pendingAwake_ until the outermost one
 * closes, then pass through wake, which runs awake and onEnable and queues them for runStart. The
 * fixed, normal and late update passes call only components that have started and are active and
 * enabled. Destroying merely marks: destroyMarked later runs the closing hooks and frees the
 * memory, so pointers held during a pass stay usable. Standard exceptions thrown by hooks are
 * logged per component, and the remaining components still get their turn.
 */
#include "platform/engine/scene.hpp"

#include <algorithm>
#include <exception>

#include "platform/engine/time.hpp"
#include "platform/storage/log.hpp"

namespace engine {

namespace {
// Keeps the order of what remains and does nothing when the value is absent, so teardown can call
// it on each list without knowing which phases a component joined.
template <class T>
void eraseValue(std::vector<T*>& v, const T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

void reportHookFailure(const char* hook, const Component& c, const std::exception& ex) {
    Log::error(std::string(hook) + " of a component on '" + c.gameObject().name() +
               "' failed: " + ex.what());
}
}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Makes destroyNow run the hooks and clear the life tokens but leave objects_ alone. The
    // objects are freed just below, before the systems, so a system is still there while
    // components are being destroyed.
    tearingDown_ = true;
    std::vector<GameObject*> all;
    all.reserve(objects_.size());
    for (auto& o : objects_) {
        all.push_back(o.get());
    }
    destroyNow(std::move(all));
    objects_.clear();
    systems_.clear();
}

Scene::Construction::~Construction() {
    // Only the outermost scope flushes. A prefab whose build step instantiates another prefab
    // takes the depth from 1 to 2 and back to 1, and nothing wakes until the outer build has
    // finished too.
    if (--scene_.constructionDepth_ == 0) {
        scene_.flushAwake();
    }
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    // The list owns each object through its own pointer, so the returned reference stays valid
    // when the list grows.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& obj = *objects_.back();
    obj.serial_ = objectsMade_++;
    if (parent != nullptr) {
        obj.setParent(parent, false);
    }
    return obj;
}

GameObject& Scene::instantiate(const Prefab& prefab, Vec3 position, float rotation,
                               GameObject* parent) {
    // Holds back awake until this function returns. By then the position and rotation below are
    // set, so awake sees the object in its final place rather than where the build steps left it.
    Construction scope(*this);
    GameObject& obj = createObject(prefab.name, parent);
    if (prefab.build) {
        prefab.build(obj);
    }
    obj.transform().setPosition(position);
    obj.transform().setRotation(rotation);
    return obj;
}

GameObject& Scene::instantiateAsChild(const Prefab& prefab, GameObject& parent) {
    Construction scope(*this);
    GameObject& obj = createObject(prefab.name, &parent);
    if (prefab.build) {
        prefab.build(obj);
    }
    // Applied after the build steps, so the parent's layer, zero rotation and unit scale override
    // what the template set on its top object. The local position is left as built.
    obj.setLayer(parent.layer());
    obj.transform().setLocalRotation(0.0f);
    obj.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    return obj;
}

void Scene::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        markForDestroy(object);
        return;
    }
    // A weak reference, because the object may be destroyed by other means before the delay runs
    // out; the call then finds nothing to mark. With a delay of 2 at game time 10 it is due at 12.
    Ref<GameObject> target(object);
    scheduler_.invoke(nullptr, "destroy", Time::time() + delaySeconds, [this, target] {
        if (GameObject* o = target.get()) {
            markForDestroy(*o);
        }
    });
}

void Scene::destroy(Component& component) {
    if (component.markedForDestroy_) {
        return;
    }
    component.markedForDestroy_ = true;
    doomedComponents_.push_back(&component);
}

void Scene::markForDestroy(GameObject& object) {
    // The flag keeps an object from being listed twice. Its children are not listed here;
    // destroyNow collects them.
    if (object.markedForDestroy_) {
        return;
    }
    object.markedForDestroy_ = true;
    doomedObjects_.push_back(&object);
}

// Scans in creation order and returns the first match. An object marked for destruction is passed
// over at once, even though it is freed only later.
GameObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->name() == name && !o->markedForDestroy_ && o->activeInHierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->compareTag(tag) && !o->markedForDestroy_ && o->activeInHierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->compareTag(tag) && !o->markedForDestroy_ && o->activeInHierarchy()) {
            out.push_back(o.get());
        }
    }
    return out;
}

void Scene::componentAttached(Component& c, std::uint32_t phases) {
    if (c.listSlot_ >= 0) {
        // Room in the list for every component that may come to be in it, so
        // that enabling one in play (a pooled effect shown again) allocates nothing.
        const auto slot = static_cast<std::size_t>(c.listSlot_);
        if (slot >= lists_.size()) {
            lists_.resize(slot + 1);
            listed_.resize(slot + 1);
        }
        std::vector<Component*>& list = lists_[slot];
        // Counts every attached component of this slot, enabled or not, since all of them could be
        // listed together. Growth at least doubles: with room for 4, the fifth component reserves
        // max(5, 8) = 8.
        if (++listed_[slot] > list.capacity()) {
            list.reserve(std::max(listed_[slot], 2 * list.capacity()));
        }
    }
    if (phases & kPhaseUpdate) {
        updaters_.push_back(&c);
    }
    if (phases & kPhaseLateUpdate) {
        lateUpdaters_.push_back(&c);
    }
    if (phases & kPhaseFixedUpdate) {
        fixedUpdaters_.push_back(&c);
    }
    if (constructing()) {
        pendingAwake_.push_back(&c);
        return;
    }
    wake(c);
}

// Can be called repeatedly for the same component: separate flags make awake run once, onEnable
// once per enabling, and the start queue take it once. An inactive or doomed component is left
// untouched, so a later call can pick up where this one stopped.
void Scene::wake(Component& c) {
    if (c.markedForDestroy_ || !c.owner_->activeInHierarchy()) {
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        try {
            c.awake();
        } catch (const std::exception& ex) {
            reportHookFailure("awake", c, ex);
        }
        // Checked again because awake itself may have destroyed the component or deactivated its
        // object.
        if (c.markedForDestroy_ || !c.owner_->activeInHierarchy()) {
            return;
        }
    }
    if (c.enabled_ && !c.enabledNotified_) {
        noteEnabled(c);
        // Lets runUpdate skip a component enabled during the current pass. One enabled in pass 7
        // is stamped 7, misses the rest of that pass and updates in pass 8; enabled outside an
        // update it gets 0.
        c.enabledInUpdatePass_ = updating_ ? updatePass_ : 0;
        try {
            c.onEnable();
        } catch (const std::exception& ex) {
            reportHookFailure("onEnable", c, ex);
        }
    }
    if (c.enabled_ && !c.started_ && !c.queuedForStart_) {
        c.queuedForStart_ = true;
        pendingStart_.push_back(&c);
    }
}

void Scene::flushAwake() {
    // Wakes in the order the components were added; waking may add more.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c->life_->alive) {
            wake(*c);
        }
    }
    pendingAwake_.clear();
}

void Scene::runStart() {
    // The size is read afresh each time round, so a component queued by another's start is started
    // in this same run. Handled entries become null rather than being erased, which keeps the
    // indices steady until the sweep at the end.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c == nullptr || c->started_ || c->markedForDestroy_) {
            pendingStart_[i] = nullptr;
            continue;
        }
        if (!c->isActiveAndEnabled()) {
            continue;  // waits until it is active and enabled
        }
        pendingStart_[i] = nullptr;
        // Set before the call, so a start that throws is not tried again and the component still
        // receives its updates.
        c->started_ = true;
        try {
            c->start();
        } catch (const std::exception& ex) {
            reportHookFailure("start", *c, ex);
        }
    }
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr),
                        pendingStart_.end());
}

namespace {
// The count is taken up front, so components attached by a hook wait for the next run of the
// phase. Activity is tested just before each call, so one that an earlier hook switched off is
// skipped.
template <class Fn>
void runPhase(const std::vector<Component*>& list, const char* hook, Fn&& call) {
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        try {
            call(*c);
        } catch (const std::exception& ex) {
            reportHookFailure(hook, *c, ex);
        }
    }
}
}  // namespace

void Scene::runFixedUpdate() {
    runPhase(fixedUpdaters_, "fixedUpdate", [](Component& c) {
        if (c.started_) {
            c.fixedUpdate();
        }
    });
}

void Scene::runSystems(float dt) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].system->fixedStep(dt);
    }
}

void Scene::runUpdate() {
    // What an update switches on (a panel opened by a key) waits for the next
    // frame: the press that opened it belongs to the screen it was made on.
    ++updatePass_;
    updating_ = true;
    runPhase(updaters_, "update", [pass = updatePass_](Component& c) {
        if (c.started_ && c.enabledInUpdatePass_ != pass) {
            c.update();
        }
    });
    updating_ = false;
}

namespace {
bool earlierInScene(const Component* a, const Component* b);
}  // namespace

void Scene::announceQuit() {
    // Collected first, so that hooks which add objects or components cannot disturb the walk.
    // Disabled components are told as well, provided they have started.
    std::vector<Component*> started;
    for (const auto& object : objects_) {
        for (const auto& c : object->components()) {
            if (c->started_ && !c->destroyed()) {
                started.push_back(c.get());
            }
        }
    }
    std::sort(started.begin(), started.end(), earlierInScene);
    for (Component* c : started) {
        try {
            c->onApplicationQuit();
        } catch (const std::exception& ex) {
            reportHookFailure("onApplicationQuit", *c, ex);
        }
    }
}

void Scene::runLateUpdate() {
    runPhase(lateUpdaters_, "lateUpdate", [](Component& c) {
        if (c.started_) {
            c.lateUpdate();
        }
    });
}

namespace {
// The sort key of the slot lists. noteDisabled finds entries by binary search on it, so a
// component's order must not change while it is listed.
bool earlierInScene(const Component* a, const Component* b) {
    return a->sceneOrder() < b->sceneOrder();
}
}  // namespace

void Scene::noteEnabled(Component& c) {
    c.enabledNotified_ = true;
    if (c.listSlot_ < 0) {
        return;
    }
    const auto slot = static_cast<std::size_t>(c.listSlot_);
    // Mostly the newest object: the search ends at the back at once.
    std::vector<Component*>& list = lists_[slot];
    // Keeps the list sorted: among orders 3, 5 and 9, a component of order 7 goes in before the 9.
    // componentAttached has already reserved the room.
    list.insert(std::upper_bound(list.begin(), list.end(), &c, earlierInScene), &c);
}

void Scene::noteDisabled(Component& c) {
    c.enabledNotified_ = false;
    if (c.listSlot_ < 0 || static_cast<std::size_t>(c.listSlot_) >= lists_.size()) {
        return;
    }
    std::vector<Component*>& list = lists_[static_cast<std::size_t>(c.listSlot_)];
    auto at = std::lower_bound(list.begin(), list.end(), &c, earlierInScene);
    // The search gives the place where the component would stand, so the pointer is compared
    // before erasing; an unlisted component removes nothing.
    if (at != list.end() && *at == &c) {
        list.erase(at);
    }
}

// Hooks come in pairs: onDisable runs only if onEnable was announced, onDestroy only if awake was
// called. The life token is cleared after both, so references to this component still resolve
// inside its own hooks.
void Scene::tearDownComponent(Component& c) {
    if (c.enabledNotified_) {
        noteDisabled(c);
        try {
            c.onDisable();
        } catch (const std::exception& ex) {
            reportHookFailure("onDisable", c, ex);
        }
    }
    if (c.awoken_) {
        try {
            c.onDestroy();
        } catch (const std::exception& ex) {
            reportHookFailure("onDestroy", c, ex);
        }
    }
    scheduler_.forget(&c);
    c.life_->alive = false;
    if (c.listSlot_ >= 0) {
        --listed_[static_cast<std::size_t>(c.listSlot_)];
    }
    eraseValue(updaters_, &c);
    eraseValue(lateUpdaters_, &c);
    eraseValue(fixedUpdaters_, &c);
    eraseValue(pendingAwake_, &c);
    // Nulled instead of erased so that the other entries keep their indices; runStart drops the
    // nulls.
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
}

void Scene::destroyNow(std::vector<GameObject*> doomed) {
    // Everything under a doomed object goes with it, parents before children.
    std::vector<GameObject*> all;
    for (GameObject* root : doomed) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (std::find(all.begin(), all.end(), o) != all.end()) {
                continue;
            }
            all.push_back(o);
            o->markedForDestroy_ = true;
            // Pushed in reverse so that the first child is popped first. For A with children B and
            // C, and D under B, the order is A, B, D, C.
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
                stack.push_back(*it);
            }
        }
    }
    // All components are flagged before any hook runs, so a hook that destroys another doomed
    // component has no effect and none of them can be woken again.
    for (GameObject* o : all) {
        for (auto& c : o->components_) {
            c->markedForDestroy_ = true;
        }
    }
    for (GameObject* o : all) {
        for (auto& c : o->components_) {
            tearDownComponent(*c);
        }
    }
    for (GameObject* o : all) {
        o->life_->alive = false;
        // Only a surviving parent needs its child list mended; a doomed one is about to go itself.
        if (o->parent_ != nullptr && !o->parent_->markedForDestroy_) {
            auto& siblings = o->parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        }
    }
    if (tearingDown_) {
        return;  // the scene's destructor frees them all at once
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const auto& o) { return !o->life_->alive; }),
                   objects_.end());
}

void Scene::destroyMarked() {
    // Destroying may mark more (an onDestroy that destroys another object).
    for (int round = 0; round < 16 && (!doomedObjects_.empty() || !doomedComponents_.empty());
         ++round) {
        // The list is taken away before any hook runs, so new marks collect in a fresh one for the
        // next round. After 16 rounds whatever is still marked waits for the next call, which
        // stops hooks that keep dooming new objects from looping forever.
        std::vector<Component*> comps = std::move(doomedComponents_);
        doomedComponents_.clear();
        for (Component* c : comps) {
            if (!c->life_->alive) {
                continue;
            }
            GameObject* owner = c->owner_;
            if (owner->markedForDestroy_) {
                continue;  // goes with its object
            }
            tearDownComponent(*c);
            auto& list = owner->components_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<GameObject*> objs = std::move(doomedObjects_);
        doomedObjects_.clear();
        objs.erase(std::remove_if(objs.begin(), objs.end(),
                                  [](GameObject* o) { return !o->life_->alive; }),
                   objs.end());
        if (!objs.empty()) {
            destroyNow(std::move(objs));
        }
    }
}

}  // namespace engine
