// The lifecycle and frame order that every component relies on.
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

// Shared by every recording component and by the test bodies, so the order of entries is the order
// in which hooks ran across all objects. SetUp empties it, and tests clear it again between steps
// so that each comparison covers just the frames run since then.
std::vector<std::string> journal;

// Writes every hook it receives into the journal.
class Recorder : public Component {
  public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

  private:
    // An entry is the component's name, a dot and the hook: a Recorder named "a" writes "a.awake".
    // The name given to the component counts here, not the name of its object.
    void note(const char* hook) { journal.push_back(name_ + "." + hook); }
    std::string name_;
};

// Takes part only in update: the engine must not call the other phases.
class UpdateOnly : public Component {
  public:
    int updates = 0;
    void update() override { ++updates; }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        journal.clear();
        engine_ = &Engine::instance();
    }
    // The scene is complete when this returns: build has run and the active objects in it have
    // already had awake and onEnable. Pointers that build stores through its captures can be used
    // from then on.
    Scene& open(const std::function<void(Scene&)>& build) {
        return engine_->scenes().openNow("Test", 1, build);
    }
    Engine* engine_ = nullptr;
};

TEST_F(LifecycleTest, SceneWakesAfterItIsBuiltAndRunsPhasesInFrameOrder) {
    open([](Scene& s) {
        s.createObject("a").addComponent<Recorder>("a");
        s.createObject("b").addComponent<Recorder>("b");
        // Nothing wakes while the scene is still being built.
        EXPECT_TRUE(journal.empty());
    });
    // Waking goes object by object in order of creation: a has both awake and onEnable before b
    // has its awake. Code in a's onEnable therefore can't count on b being awake.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
    journal.clear();

    // 1/60 s frames: the first has no physics step yet (0.0167 < 0.02 s).
    engine_->runHeadlessFrames(1);
    // Unlike waking, a frame goes phase by phase: both starts come before the first update, and
    // both updates before the first lateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update",
                                                 "a.lateUpdate", "b.lateUpdate"}));
    journal.clear();
    // Two frames make 0.0333 s, which holds one step of 0.02 s, so fixedUpdate runs once, ahead of
    // update. start isn't repeated.
    engine_->runHeadlessFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.fixedUpdate", "b.fixedUpdate", "a.update",
                                                 "b.update", "a.lateUpdate", "b.lateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAtFiftyPerSecond) {
    open([](Scene& s) { s.createObject("a").addComponent<UpdateOnly>(); });
    engine_->runHeadlessFrames(60);
    // 60 frames of 1/60 s are 1 s of game time, and 1 s / 0.02 s gives 50 steps, so ten of the
    // frames take no step.
    EXPECT_EQ(engine::Time::fixedStepCount(), 50);
    EXPECT_EQ(engine::Time::frameCount(), 60);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndDisablesOnDeactivation) {
    GameObject* obj = nullptr;
    open([&](Scene& s) {
        obj = &s.createObject("a");
        // The object has to be inactive before the scene is finished, since active objects are
        // woken at that point.
        obj->setActive(false);
        obj->addComponent<Recorder>("a");
    });
    EXPECT_TRUE(journal.empty());
    // Waking happens inside this call, without waiting for a frame. Only start is left for the
    // next frame.
    obj->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    journal.clear();
    engine_->runHeadlessFrames(1);
    obj->setActive(false);
    // By this frame enough time has gathered for a fixed step, so an object still taking part
    // would add fixedUpdate, update and lateUpdate to the journal. The single onDisable shows that
    // an inactive object is left out of all three.
    engine_->runHeadlessFrames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.start", "a.update", "a.lateUpdate", "a.onDisable"}));
}

TEST_F(LifecycleTest, ChildFollowsParentActivation) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    open([&](Scene& s) {
        parent = &s.createObject("p");
        child = &s.createObject("c", parent);
        child->addComponent<Recorder>("c");
    });
    journal.clear();
    // Only the parent's own flag changes. The child keeps activeSelf and loses activeInHierarchy,
    // which is what lets it come back by itself when the parent does.
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->setActive(true);
    // No frame is run here, so both hooks fire inside the setActive calls. There is no second
    // awake: it belongs to the first activation only.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.onDisable", "c.onEnable"}));
}

// Switches a screen in its update: hides its own object and shows `next`.
class Switcher : public Component {
  public:
    // Must be set before switchNow is, because update uses it without a null check.
    GameObject* next = nullptr;
    bool switchNow = false;
    void update() override {
        // Noted before the switch, so the update that hides its own object is in the journal too.
        journal.push_back(gameObject().name() + ".update");
        if (switchNow) {
            // The flag is dropped first so that this screen, when it is shown again later, doesn't
            // switch away in its first update.
            switchNow = false;
            // The object is hidden while its own update is still running, and the rest of the
            // function must still run to show the next screen.
            gameObject().setActive(false);
            next->setActive(true);
        }
    }
};

// A screen shown by an update (a key that opens a panel) runs its own update
// only from the next frame, so that the key is heard once. It makes no
// difference whether it was started before or comes later in the update
// order; shown from outside a frame, it runs in the very next one.
TEST_F(LifecycleTest, ObjectShownDuringTheUpdatesUpdatesFromTheNextFrameOn) {
    Switcher* first = nullptr;
    Switcher* second = nullptr;
    open([&](Scene& s) {
        first = &s.createObject("first").addComponent<Switcher>();
        second = &s.createObject("second").addComponent<Switcher>();
        // The two point at each other, so the links can be made only once both exist.
        first->next = &second->gameObject();
        second->next = &first->gameObject();
    });
    engine_->runHeadlessFrames(1);  // both started
    second->gameObject().setActive(false);
    journal.clear();

    first->switchNow = true;
    engine_->runHeadlessFrames(1);
    // second comes later in the update order and is active by the time its turn would come, yet it
    // has to sit this frame out.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.update"}));
    journal.clear();
    engine_->runHeadlessFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"second.update"}));

    // Back the other way: the one shown comes earlier in the order.
    journal.clear();
    second->switchNow = true;
    engine_->runHeadlessFrames(2);
    // The first frame gives second.update, which does the switch; the second gives first.update.
    // Neither frame updates both.
    EXPECT_EQ(journal, (std::vector<std::string>{"second.update", "first.update"}));

    journal.clear();
    first->gameObject().setActive(false);
    second->gameObject().setActive(true);
    engine_->runHeadlessFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"second.update"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
    struct Destroyer : Component {
        engine::Ref<GameObject> victim;
        void update() override {
            // Once the victim is gone the reference gives null, so later updates do nothing.
            if (GameObject* v = victim.get()) {
                scene().destroy(*v);
                // Still there until the frame ends.
                EXPECT_TRUE(victim);
            }
        }
    };
    engine::Ref<GameObject> ref;
    open([&](Scene& s) {
        GameObject& victim = s.createObject("victim");
        victim.addComponent<Recorder>("v");
        // Only the parent is handed to destroy; this child is here to show that it goes too.
        s.createObject("child", &victim).addComponent<Recorder>("vc");
        ref = victim;
        // Destroyer's object is created last, so in the frame of the destruction the victim and
        // its child have already had their updates.
        s.createObject("d").addComponent<Destroyer>().victim = victim;
    });
    journal.clear();
    engine_->runHeadlessFrames(1);
    EXPECT_FALSE(ref);
    // Both still get lateUpdate after destroy was called. At the end of the frame the parent has
    // onDisable and onDestroy first, then the child has the same pair.
    EXPECT_EQ(journal, (std::vector<std::string>{"v.start", "vc.start", "v.update", "vc.update",
                                                 "v.lateUpdate", "vc.lateUpdate", "v.onDisable",
                                                 "v.onDestroy", "vc.onDisable", "vc.onDestroy"}));
    EXPECT_EQ(engine_->scenes().activeScene()->find("child"), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterDelayWaitsInGameTime) {
    engine::Ref<GameObject> ref;
    open([&](Scene& s) {
        GameObject& o = s.createObject("o");
        ref = o;
        // The delay starts at time 0: 29 frames are 0.483 s, 31 frames are 0.517 s. The checks
        // stand on either side of 0.5 s, so rounding in the 30th frame can't decide the result.
        s.destroy(o, 0.5f);
    });
    engine_->runHeadlessFrames(29);  // 0.483 s
    EXPECT_TRUE(ref);
    engine_->runHeadlessFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindsChildrenByNameAndPath) {
    GameObject* root = nullptr;
    open([&](Scene& s) {
        root = &s.createObject("panel");
        GameObject& score = s.createObject("Score", root);
        s.createObject("ScoreLabel", &score);
        s.createObject("Monster", root);
    });
    // An ASSERT, since the next line dereferences the result.
    ASSERT_NE(root->findChild("Score/ScoreLabel"), nullptr);
    EXPECT_EQ(root->findChild("Score/ScoreLabel")->name(), "ScoreLabel");
    EXPECT_EQ(root->findChild("ScoreLabel"), nullptr);  // direct children only
    // Each part of the path is looked up below the part before it. ScoreLabel exists, but under
    // Score, so the path through Monster finds nothing.
    EXPECT_EQ(root->findChild("Monster/ScoreLabel"), nullptr);
    EXPECT_NE(root->findChild("Monster"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadIsAppliedAtTheEndOfTheFrame) {
    auto& scenes = engine_->scenes();
    // Scenes get their build index in the order they are added: First is 0 and Second is 1, which
    // openNow(0) and the check of activeBuildIndex rely on.
    scenes.addToBuild("First",
                      [](Scene& s) { s.createObject("a").addComponent<Recorder>("first"); });
    scenes.addToBuild("Second",
                      [](Scene& s) { s.createObject("b").addComponent<Recorder>("second"); });
    scenes.openNow(0);
    struct Loader : Component {
        void update() override {
            // Only a request: First stays the active scene until the frame is over, so the code
            // after this call still works with the old scene.
            engine::Scenes::load("Second");
            EXPECT_EQ(engine::Scenes::activeName(), "First");
        }
    };
    engine::Scenes::active().createObject("loader").addComponent<Loader>();
    journal.clear();
    engine_->runHeadlessFrames(1);
    EXPECT_EQ(engine::Scenes::activeName(), "Second");
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 1);
    // The old scene finishes its lateUpdate and is torn down before the new one wakes, all in one
    // frame. There is no second.start, as that waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.start", "first.update", "first.lateUpdate",
                                                 "first.onDisable", "first.onDestroy",
                                                 "second.awake", "second.onEnable"}));
}

TEST_F(LifecycleTest, UnknownSceneIsRefusedWithoutLeavingTheActiveOne) {
    engine_->scenes().addToBuild("Only", [](Scene&) {});
    engine_->scenes().openNow(0);
    engine::Scenes::load(7);
    engine::Scenes::load("Nowhere");
    // Loads take effect at the end of a frame, so without this one the check would pass even if a
    // bad request had been accepted.
    engine_->runHeadlessFrames(1);
    EXPECT_EQ(engine::Scenes::activeName(), "Only");
}

TEST_F(LifecycleTest, MessagesReachEveryComponentOfAnActiveObject) {
    struct Listener : Component {
        std::vector<std::string> heard;
        // The "+" marks a value that reads as true. "OnClick" is sent without a value and reads as
        // false, so it is stored bare.
        void onMessage(std::string_view name, const engine::MessageValue& v) override {
            heard.push_back(std::string(name) + (engine::messageBool(v) ? "+" : ""));
        }
    };
    GameObject* button = nullptr;
    open([&](Scene& s) {
        button = &s.createObject("button");
        button->addComponent<Listener>();
        button->addComponent<Listener>();
    });
    button->sendMessage("OnHover", true);
    button->sendMessage("OnClick");
    for (auto* l : button->getComponents<Listener>()) {
        EXPECT_EQ(l->heard, (std::vector<std::string>{"OnHover+", "OnClick"}));
    }
    button->setActive(false);
    button->sendMessage("OnClick");
    // The count is still two, from OnHover and the first OnClick: the message sent to the inactive
    // object wasn't delivered. Its components can still be looked up.
    EXPECT_EQ(button->getComponent<Listener>()->heard.size(), 2u);
}

TEST(TransformTest, MirroredAndRotatedParentsMapPointsToTheWorld) {
    Engine::reset();
    Scene scene("T", 0);
    GameObject& parent = scene.createObject("p");
    parent.transform().setLocalPosition({10, 5, 0});
    parent.transform().setLocalScale({-2, 1, 1});
    // Scale comes before the offset: x = 10 + (-2 * 18) = -26 and y = 5 + 1 * 0 = 5.
    EXPECT_EQ(parent.transform().transformPoint({18, 0, 0}), engine::Vec3(-26, 5, 0));
    parent.transform().setLocalScale({1, 1, 1});
    // The angle is in degrees. A quarter turn takes (1, 0) to (0, 1), and adding the offset (10,
    // 5) gives (10, 6).
    parent.transform().setLocalRotation(90);
    engine::Vec3 p = parent.transform().transformPoint({1, 0, 0});
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 6, 1e-5);
    GameObject& child = scene.createObject("c", &parent);
    // This sets a world position, so it has to be turned back through the parent: (3, 4) less (10,
    // 5) is (-7, -1), which is (-1, 7) in the parent's turned axes. Reading the world position
    // must give (3, 4) again.
    child.transform().setPosition({3, 4, 0});
    EXPECT_NEAR(child.transform().position().x, 3, 1e-5);
    EXPECT_NEAR(child.transform().position().y, 4, 1e-5);
}

}  // namespace
