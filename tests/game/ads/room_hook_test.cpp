// Every room's Show_InterstiitalAds, called by name as scene data and buttons call it: the
// "get ready" overlay for 3 s, then an interstitial, then the room goes on. The bedroom, the
// washroom and the garage ask only from their scene data, so their scene files must bind it.
// A room whose scene is not part of this build is skipped.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <typeindex>

#include "engine/core/registry.h"
#include "tests/game/ads/ads_fixture.h"

using namespace adstest;

namespace {

struct RoomHookCase {
    const char* scene;
    const char* controller;
};

void PrintTo(const RoomHookCase& c, std::ostream* os) { *os << c.scene; }

fs::path sceneFile(const std::string& scene) { return fs::path(TH_CONTENT_DIR) / "scenes" / (scene + ".json"); }

// Whether a binding {"target": "...#controller", "method": "Show_InterstiitalAds"} is anywhere
// in the scene file (a button's click, a celebration's "then", an animation event).
bool bindsTheHook(const eng::Json& node, const std::string& controller) {
    if (node.is_object()) {
        auto method = node.find("method");
        auto target = node.find("target");
        if (method != node.end() && target != node.end() && method->is_string() && target->is_string() &&
            *method == "Show_InterstiitalAds" && target->get<std::string>().ends_with("#" + controller))
            return true;
    }
    if (node.is_structured())
        for (const auto& child : node)
            if (bindsTheHook(child, controller)) return true;
    return false;
}

class RoomHook : public AdsHouse, public ::testing::WithParamInterface<RoomHookCase> {
public:
    // The room's controller, found by its registered type name.
    eng::Component* controller(const std::string& typeName) {
        eng::Component* found = nullptr;
        world.forEachObject([&](eng::GameObject& o) {
            for (auto& c : o.components()) {
                const eng::TypeInfo* info = world.types().find(std::type_index(typeid(*c)));
                if (!found && info && info->name == typeName) found = c.get();
            }
        });
        return found;
    }
};

}  // namespace

TEST_P(RoomHook, ShowsTheOverlayThenAnInterstitialAndTheRoomGoesOn) {
    const RoomHookCase& c = GetParam();
    if (!fs::exists(sceneFile(c.scene))) GTEST_SKIP() << c.scene << " is not in this build";
    startAt("Splash");
    advance(7.5);  // the splash opens the menu; both networks have loaded by now
    load(c.scene);
    advance(3.2);  // a room that asks as it starts (the kitchen) has its ad up by now
    if (showingKind() != Kind::None) tap(kClose);
    ASSERT_EQ(showingKind(), Kind::None);
    ASSERT_FALSE(active(kOverlay));

    eng::Component* room = controller(c.controller);
    ASSERT_NE(room, nullptr) << c.controller << " is not in " << c.scene;
    const eng::TypeInfo* info = world.types().find(std::type_index(typeid(*room)));
    const eng::MethodInfo* hook = info->method("Show_InterstiitalAds");
    ASSERT_NE(hook, nullptr) << c.controller << " does not offer Show_InterstiitalAds to its scene data";
    int asked = logCount("ADMOB-NIMBO");

    hook->call(*room, {});
    EXPECT_TRUE(active(kOverlay)) << "the hook of " << c.controller << " does not ask the pacing";
    advance(2.9);
    EXPECT_TRUE(active(kOverlay));
    EXPECT_EQ(showingKind(), Kind::None) << "nothing shows before the overlay closes";
    advance(0.2);
    EXPECT_FALSE(active(kOverlay));
    EXPECT_EQ(logCount("ADMOB-NIMBO"), asked + 1);
    EXPECT_TRUE(showing(Network::Primary, Kind::Interstitial));

    tap(kClose);
    EXPECT_EQ(showingKind(), Kind::None);
    EXPECT_EQ(world.sceneName(), c.scene) << "the ad leaves the room where it was";
}

// The rooms whose own code never asks (the kitchen asks at its start, the living room on its
// next button).
class RoomHookInSceneData : public ::testing::TestWithParam<RoomHookCase> {};

TEST_P(RoomHookInSceneData, IsBoundInTheRoomsSceneFile) {
    const RoomHookCase& c = GetParam();
    if (!fs::exists(sceneFile(c.scene))) GTEST_SKIP() << c.scene << " is not in this build";
    std::ifstream in(sceneFile(c.scene));
    eng::Json scene = eng::Json::parse(in);
    EXPECT_TRUE(bindsTheHook(scene, c.controller))
        << c.scene << ".json binds no " << c.controller << ".Show_InterstiitalAds, so that room never shows an ad";
}

const auto kName = [](const auto& info) { return std::string(info.param.scene); };

INSTANTIATE_TEST_SUITE_P(Ads, RoomHook,
                         ::testing::Values(RoomHookCase{"Kitchen", "GameplayScript"}, RoomHookCase{"Bedroom", "BedroomScript"},
                                           RoomHookCase{"LivingRoom", "LivingroomScript"},
                                           RoomHookCase{"Bathroom", "WashrromScript"}, RoomHookCase{"Garage", "GarageScript"}),
                         kName);
INSTANTIATE_TEST_SUITE_P(Ads, RoomHookInSceneData,
                         ::testing::Values(RoomHookCase{"Bedroom", "BedroomScript"}, RoomHookCase{"Bathroom", "WashrromScript"},
                                           RoomHookCase{"Garage", "GarageScript"}),
                         kName);
