// The lists the scene keeps of listed classes: what the frame walks instead
// of every object, so they must hold exactly the active and enabled
// components, in scene order, through every change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Scene;

class Marker : public Component {
  public:
    using ListedAs = Marker;
    explicit Marker(std::string name_) : name(std::move(name_)) {}
    std::string name;
};

// A subclass lands in its base's list.
class SpecialMarker : public Marker {
  public:
    using Marker::Marker;
};

// Disables itself as soon as it is enabled.
class ShyMarker final : public Marker {
  public:
    using Marker::Marker;
    void onEnable() override { setEnabled(false); }
};

class Unlisted final : public Component {};

class ComponentListsTest : public ::testing::Test {
  protected:
    Scene& open(const std::function<void(Scene&)>& build) {
        return Engine::instance().scenes().openNow("Lists", 1, build);
    }
    static std::vector<std::string> names(const Scene& s) {
        std::vector<std::string> out;
        for (const Marker* m : s.listed<Marker>()) {
            out.push_back(m->name);
        }
        return out;
    }
};

TEST_F(ComponentListsTest, HoldsTheActiveAndEnabledInSceneOrder) {
    Marker* hidden = nullptr;
    Scene& s = open([&](Scene& scene) {
        GameObject& a = scene.createObject("a");
        a.addComponent<Marker>("a1");
        a.addComponent<Unlisted>();
        a.addComponent<SpecialMarker>("a2");
        GameObject& off = scene.createObject("off");
        hidden = &off.addComponent<Marker>("off");
        off.setActive(false);
        scene.createObject("b").addComponent<Marker>("b");
        // Nothing is listed before it wakes.
        EXPECT_TRUE(scene.listed<Marker>().empty());
    });
    EXPECT_EQ(names(s), (std::vector<std::string>{"a1", "a2", "b"}));

    // Coming back takes its old place, not the end.
    hidden->gameObject().setActive(true);
    EXPECT_EQ(names(s), (std::vector<std::string>{"a1", "a2", "off", "b"}));
}

TEST_F(ComponentListsTest, FollowsEnablingDeactivationAndDestruction) {
    Marker* a = nullptr;
    Marker* child = nullptr;
    GameObject* parent = nullptr;
    Scene& s = open([&](Scene& scene) {
        a = &scene.createObject("a").addComponent<Marker>("a");
        parent = &scene.createObject("parent");
        child = &scene.createObject("child", parent).addComponent<Marker>("child");
        scene.createObject("shy").addComponent<ShyMarker>("shy");
    });
    EXPECT_EQ(names(s), (std::vector<std::string>{"a", "child"}));

    a->setEnabled(false);
    EXPECT_EQ(names(s), (std::vector<std::string>{"child"}));
    a->setEnabled(true);
    EXPECT_EQ(names(s), (std::vector<std::string>{"a", "child"}));

    // A parent switched off takes its children's components off the list.
    parent->setActive(false);
    EXPECT_EQ(names(s), (std::vector<std::string>{"a"}));
    parent->setActive(true);
    EXPECT_EQ(names(s), (std::vector<std::string>{"a", "child"}));

    // Marked, it stays listed until the end of the frame, then goes.
    s.destroy(child->gameObject());
    EXPECT_EQ(names(s), (std::vector<std::string>{"a", "child"}));
    Engine::instance().runHeadlessFrames(1);
    EXPECT_EQ(names(s), (std::vector<std::string>{"a"}));

    s.destroy(*a);
    Engine::instance().runHeadlessFrames(1);
    EXPECT_TRUE(s.listed<Marker>().empty());
}

TEST_F(ComponentListsTest, ComponentAddedLaterToAnOldObjectSortsByItsObject) {
    GameObject* first = nullptr;
    Scene& s = open([&](Scene& scene) {
        first = &scene.createObject("first");
        scene.createObject("second").addComponent<Marker>("second");
    });
    first->addComponent<Marker>("late");
    EXPECT_EQ(names(s), (std::vector<std::string>{"late", "second"}));
}

TEST_F(ComponentListsTest, FinalClassesAreFoundByTheirExactClass) {
    GameObject* o = nullptr;
    open([&](Scene& scene) {
        o = &scene.createObject("o");
        o->addComponent<Marker>("plain");
        o->addComponent<Unlisted>();
        o->addComponent<ShyMarker>("shy");
    });
    EXPECT_NE(o->getComponent<Unlisted>(), nullptr);
    ASSERT_NE(o->getComponent<ShyMarker>(), nullptr);
    EXPECT_EQ(o->getComponent<ShyMarker>()->name, "shy");
    // A base class still finds its subclasses.
    EXPECT_EQ(o->getComponents<Marker>().size(), 2u);
    o->scene().destroy(*o->getComponent<Unlisted>());
    EXPECT_EQ(o->getComponent<Unlisted>(), nullptr);
}

}  // namespace
