// Authored tweens: placed on objects by scene data, addressed by id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/render/graphic.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"

using namespace eng;

namespace {

void steps(World& world, int count, float dt) {
    for (int i = 0; i < count; ++i) world.step(dt);
}

// Shared setup: one second with linear ease, so the expected value is simply the elapsed fraction
// of the way. Five steps of 0.1 s towards 10 give 5. Rotate and Fade callers pass {} for the
// vector and set angle or endAlpha on the returned reference. That works because the fields are
// filled in after addComponent, before the tween is started.
AuthoredTween& addTween(GameObject& object, std::string id, AuthoredTween::Kind kind, Vec3 to) {
    auto& tween = object.addComponent<AuthoredTween>();
    tween.id = std::move(id);
    tween.kind = kind;
    tween.to = to;
    tween.duration = 1;
    tween.ease = Ease::Linear;
    return tween;
}

// A bin item: its own "Move" and "Scale" tweens, and a neighbour with a "Move" of its own.
struct BinItems : testing::Test {
    // The world has to stay the first member. Members are initialised in declaration order, and
    // both references below come from calls on it.
    World world;
    GameObject& item = world.createObject("Item");
    GameObject& neighbour = world.createObject("Neighbour");

    void SetUp() override {
        addTween(item, "Move", AuthoredTween::Kind::LocalMove, {10, 0, 0});
        addTween(item, "Scale", AuthoredTween::Kind::Scale, {2, 2, 2});
        addTween(neighbour, "Move", AuthoredTween::Kind::LocalMove, {0, 10, 0});
        // One frame passes before each test body, so the components have been through a frame when
        // they are first addressed. Nothing is playing yet, so the tests count tween time from
        // their own restart or play call.
        world.step(0.1f);
    }
};

}  // namespace

TEST_F(BinItems, NothingPlaysUntilAskedWithoutAutoPlay) {
    steps(world, 20, 0.1f);
    EXPECT_EQ(item.localPosition(), (Vec3{0, 0, 0}));
    // Two seconds is twice the tween length, so an unwanted start would have shown in the
    // position. The count also shows that an idle component leaves no tween registered in the
    // world.
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST_F(BinItems, RestartByIdTouchesOnlyThatIdOnThatObject) {
    AuthoredTween::restartById(item, "Move");
    steps(world, 5, 0.1f);
    // Half of the one-second run: 10 * 0.5 = 5. The scale tween on the same object and the
    // neighbour's tween of the same name must both still be at their start.
    EXPECT_NEAR(item.localPosition().x, 5, 1e-4);
    EXPECT_EQ(item.localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(neighbour.localPosition(), (Vec3{0, 0, 0}));
    steps(world, 5, 0.1f);
    EXPECT_EQ(item.localPosition(), (Vec3{10, 0, 0}));
}

TEST_F(BinItems, PauseAndPlayByIdTouchOnlyThatId) {
    AuthoredTween::restartById(item, "Move");
    AuthoredTween::restartById(item, "Scale");
    AuthoredTween::restartById(neighbour, "Move");
    steps(world, 3, 0.1f);
    // Three tweens are running here, two on one object and two sharing a name. After three more
    // steps the paused move still reads 3, the scale has gone on to 1 + (2 - 1) * 0.6 = 1.6, and
    // the neighbour has reached 6.
    AuthoredTween::pauseById(item, "Move");
    steps(world, 3, 0.1f);
    EXPECT_NEAR(item.localPosition().x, 3, 1e-4);
    EXPECT_NEAR(item.localScale().x, 1.6f, 1e-4);
    EXPECT_NEAR(neighbour.localPosition().y, 6, 1e-4);
    AuthoredTween::playById(item, "Move");
    steps(world, 2, 0.1f);
    // Play resumes from the paused progress instead of starting over: 0.3 s before the pause plus
    // 0.2 s after it gives 5.
    EXPECT_NEAR(item.localPosition().x, 5, 1e-4);
}

TEST_F(BinItems, RestartAfterCompletionPlaysAgainFromTheFirstStart) {
    AuthoredTween::restartById(item, "Move");
    steps(world, 10, 0.1f);
    ASSERT_EQ(item.localPosition(), (Vec3{10, 0, 0}));
    // Moves the item off the tween's path, in y as well as x. If a restart captured its start
    // afresh, the run would begin at {3, 3, 0}.
    item.setLocalPosition({3, 3, 0});
    AuthoredTween::restartById(item, "Move");
    // Checked before any step: the restart itself puts the object back at the start captured in
    // the first run.
    EXPECT_EQ(item.localPosition(), (Vec3{0, 0, 0}));
    steps(world, 5, 0.1f);
    EXPECT_NEAR(item.localPosition().x, 5, 1e-4);
    steps(world, 5, 0.1f);
    EXPECT_EQ(item.localPosition(), (Vec3{10, 0, 0}));
}

TEST_F(BinItems, PlayByIdStartsATweenThatNeverRanAndPauseDoesNot) {
    // Pausing a tween that has not been started must not create one, so the item stays put. Play
    // on the same idle tween does start it, and three steps bring x to 3.
    AuthoredTween::pauseById(item, "Move");
    steps(world, 3, 0.1f);
    EXPECT_EQ(item.localPosition(), (Vec3{0, 0, 0}));
    AuthoredTween::playById(item, "Move");
    steps(world, 3, 0.1f);
    EXPECT_NEAR(item.localPosition().x, 3, 1e-4);
}

TEST_F(BinItems, DestroyingTheComponentStopsItsTween) {
    AuthoredTween::restartById(item, "Move");
    world.step(0.1f);
    world.destroy(*item.getComponent<AuthoredTween>());  // gone at the end of the next frame
    steps(world, 10, 0.1f);
    // The first step gives x = 1. The destroy call takes effect at the end of the following frame,
    // in which the tween still advances to 2, and the remaining nine steps add nothing.
    EXPECT_NEAR(item.localPosition().x, 2, 1e-4);
}

TEST(AuthoredTween, AutoPlayStartsWhenTheObjectFirstBecomesActive) {
    World world;
    auto& lid = world.createObject("Lid");
    lid.setActive(false);
    auto& close = addTween(lid, "Close", AuthoredTween::Kind::Rotate, {});
    close.angle = 90;
    // Set after the component was added, yet still honoured, because the object is inactive until
    // later and the flag is first acted on when it becomes active.
    close.autoPlay = true;
    steps(world, 5, 0.1f);
    EXPECT_EQ(lid.localRotation(), 0);
    lid.setActive(true);
    steps(world, 5, 0.1f);
    // Time spent inactive does not count. Five steps after activation give 90 * 0.5 = 45, while
    // counting from creation would already have finished the turn.
    EXPECT_NEAR(lid.localRotation(), 45, 1e-3);
}

TEST(AuthoredTween, FadeTargetsTheObjectsImageAndKeepsItsTint) {
    World world;
    auto& slot = world.createObject("Slot");
    auto& image = slot.addComponent<Image>();
    // Starts fully transparent with an uneven tint, so a fade that also wrote red, green or blue
    // would fail the final comparison.
    image.setColor({0.3f, 0.5f, 0.7f, 0});
    auto& reveal = addTween(slot, "Reveal", AuthoredTween::Kind::Fade, {});
    reveal.endAlpha = 1;
    AuthoredTween::restartById(slot, "Reveal");
    steps(world, 10, 0.1f);
    EXPECT_EQ(image.color(), (Color{0.3f, 0.5f, 0.7f, 1}));
}

TEST(AuthoredTween, FadeWithoutAGraphicIsLoggedAndSkipped) {
    World world;
    world.log().setEcho(false);
    auto& bare = world.createObject("Bare");
    addTween(bare, "Reveal", AuthoredTween::Kind::Fade, {});
    AuthoredTween::restartById(bare, "Reveal");
    steps(world, 3, 0.1f);
    // Must be an ASSERT: calling back() on an empty container is undefined, so the test has to
    // stop here if nothing was logged.
    ASSERT_FALSE(world.log().lines().empty());
    EXPECT_NE(world.log().lines().back().find("\"Bare\""), std::string::npos);
    EXPECT_NE(world.log().lines().back().find("no sprite or image"), std::string::npos);
}

// ---- scene data ----

namespace {

// Resolves every object, component, sprite and clip reference to null, which is enough because the
// data read below contains no references. It keeps a reference to the object passed in, so that
// object must outlive it.
struct NoReferences : ReadContext {
    GameObject& built;
    explicit NoReferences(GameObject& o) : built(o) {}
    GameObject* object(const std::string&) override { return nullptr; }
    Component* component(const std::string&) override { return nullptr; }
    const Sprite* sprite(const std::string&) override { return nullptr; }
    AudioClip* clip(const std::string&) override { return nullptr; }
    GameObject& self() override { return built; }
};

// Answers yes to every existence question, so an error collected here comes from the value itself
// and not from a missing target.
struct CollectErrors : CheckContext {
    std::vector<std::string> errors;
    void error(const std::string& message) override { errors.push_back(message); }
    bool objectExists(const std::string&) override { return true; }
    bool componentExists(const std::string&, const std::string&) override { return true; }
    bool spriteExists(const std::string&) override { return true; }
    bool clipExists(const std::string&) override { return true; }
};

}  // namespace

TEST(AuthoredTweenData, EveryFieldReadsFromSceneData) {
    World world;
    const TypeInfo* info = world.types().find("AuthoredTween");
    ASSERT_NE(info, nullptr);
    Json data = {{"id", "MoveObj"},     {"kind", "localMove"},     {"to", {1, 2, 3}},        {"angle", 45},
                 {"endAlpha", 0.25},    {"endColor", "#ff000080"}, {"duration", 0.5},        {"delay", 2},
                 {"ease", "inOutSine"}, {"loops", -1},             {"loopType", "yoyo"},     {"relative", true},
                 {"autoPlay", true}};
    auto& object = world.createObject("Item");
    AuthoredTween tween;
    NoReferences refs(object);
    // Walks the JSON rather than the type's field list, so a new field is covered once it is added
    // to the data and to the expectations below. Each value has to pass its check before it is
    // read into the tween.
    for (auto& [name, value] : data.items()) {
        const FieldInfo* field = info->field(name);
        // Stops the test on an unknown name, since the pointer is dereferenced just below.
        ASSERT_NE(field, nullptr) << name;
        CollectErrors check;
        field->check(value, check);
        EXPECT_TRUE(check.errors.empty()) << name;
        field->read(tween, value, refs);
    }
    EXPECT_EQ(tween.id, "MoveObj");
    EXPECT_EQ(tween.kind, AuthoredTween::Kind::LocalMove);
    EXPECT_EQ(tween.to, (Vec3{1, 2, 3}));
    EXPECT_EQ(tween.angle, 45);
    EXPECT_EQ(tween.endAlpha, 0.25f);
    EXPECT_EQ(tween.endColor.r, 1);
    // The last two hex digits are alpha: 0x80 is 128, so 128 / 255, about 0.502. The red pair ff
    // gives exactly 1.
    EXPECT_NEAR(tween.endColor.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(tween.duration, 0.5f);
    EXPECT_EQ(tween.delay, 2);
    EXPECT_EQ(tween.ease, Ease::InOutSine);
    EXPECT_EQ(tween.loops, -1);
    EXPECT_EQ(tween.loopType, LoopType::Yoyo);
    EXPECT_TRUE(tween.relative);
    EXPECT_TRUE(tween.autoPlay);
}

TEST(AuthoredTweenData, BadValuesAreRejectedWithWhatIsExpected) {
    World world;
    const TypeInfo* info = world.types().find("AuthoredTween");
    ASSERT_NE(info, nullptr);
    struct Case {
        const char* field;
        Json value;
        const char* expected;  // part of the message
    };
    // Names are matched by case, so "Move" and "OutQuad" are refused. Asking for "outBack" in the
    // reply to "easeOutQuad" shows that the message offers other accepted names too. A loop count
    // has to be a whole number and not 0, with -1 meaning forever, and a delay given as a string
    // is refused although it looks numeric.
    const Case cases[] = {
        {"kind", "Move", "\"move\""},          {"ease", "OutQuad", "\"outQuad\""},
        {"ease", "easeOutQuad", "\"outBack\""}, {"loopType", "pingpong", "\"yoyo\""},
        {"duration", -1, "0 or more"},         {"delay", "1", "0 or more"},
        {"loops", 0, "-1 (forever)"},          {"loops", 1.5, "-1 (forever)"},
        {"to", {1}, "[x, y, z]"},
    };
    for (const Case& c : cases) {
        CollectErrors check;
        info->field(c.field)->check(c.value, check);
        // Exactly one message per bad value. Stopping here also protects the errors[0] access that
        // follows.
        ASSERT_EQ(check.errors.size(), 1u) << c.field << " " << c.value.dump();
        EXPECT_NE(check.errors[0].find(c.expected), std::string::npos) << check.errors[0];
    }
}
