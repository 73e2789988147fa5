// Rewarded videos through the ads debug scene's reward demonstration: a reward is granted once
// per completed ad, never for a skipped one, and the ad loads again after each use.
#include <ostream>
#include <string>

#include "engine/render/graphic.h"
#include "tests/game/ads/ads_fixture.h"

using namespace adstest;

namespace {

// Counts the reward events themselves as well as offering the shown text, because a second "x2"
// grant would leave the text at "cash x2" and only the counter would reveal it.
class Rewards : public AdsHouse {
public:
    int granted = 0;
    std::string lastTag;
    void SetUp() override {
        AdsHouse::SetUp();
        // The listener captures this fixture and is registered under it on an event that belongs
        // to no instance, so TearDown must remove it with the same key before the fixture goes
        // away.
        game::AdCalls::OnRewardCompleted.add(this, [this](const std::string& tag) {
            ++granted;
            lastTag = tag;
        });
    }
    void TearDown() override {
        game::AdCalls::OnRewardCompleted.remove(this);
        AdsHouse::TearDown();
    }
    // The splash long enough for every first load, then the debug scene.
    void toDebugScene(const std::string& adsJson = "") {
        startAt("Splash", adsJson);
        advance(7.5);
        load("AdsDebug");
    }
    // Neither lookup is checked, so call this only while a scene with Canvas/Cash is loaded, that
    // is after toDebugScene.
    std::string cash() { return world.find("Canvas/Cash")->getComponent<eng::Text>()->text; }
};

}  // namespace

TEST_F(Rewards, APrimaryRewardIsGrantedOnceOnTheFrameAfterTheNetworkGrantsIt) {
    toDebugScene();
    tap("Canvas/Reward");
    ASSERT_TRUE(showing(Network::Primary, Kind::Rewarded));
    until([&] { return server().showing().rewardGranted; });
    EXPECT_EQ(granted, 0) << "not inside the network's callback";
    // Exactly one frame is stepped, which pins the delay: a grant that came two frames late would
    // fail here.
    world.step(1 / 60.f);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(lastTag, "x2");
    EXPECT_EQ(cash(), "cash x2");
    EXPECT_EQ(logCount("givereward 2"), 1);
    advance(2);
    EXPECT_EQ(granted, 1) << "once, however long the ad stays";

    tap("AdNetwork/Canvas/Rewarded/Close");
    EXPECT_EQ(granted, 1);
    world.step(1 / 60.f);
    EXPECT_TRUE(logHas("At CreateAndLoadRewardedAd")) << "the closed ad loads again";
    // Leaves the new load time to finish; the log line above proves only that it was asked for.
    advance(0.6);
    EXPECT_TRUE(game::AdmobAds::instance->rewardedAd->IsLoaded());
    tap("Canvas/Reward");
    EXPECT_TRUE(showing(Network::Primary, Kind::Rewarded)) << "the next request finds an ad";
}

// Closing at once or after the countdown, on either network.
struct RewardCase {
    const char* name;
    const char* ads;
    Network network;
    bool watchToTheEnd;
    // The expected number of grants, 0 or 1, which also picks the expected text.
    int rewards;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class RewardPaths : public Rewards, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardPaths, OneRewardPerCompletedAdAndNoneForASkippedOne) {
    const RewardCase& c = GetParam();
    toDebugScene(c.ads);
    tap("Canvas/Reward");
    ASSERT_TRUE(showing(c.network, Kind::Rewarded));
    if (c.watchToTheEnd) until([&] { return server().showing().rewardGranted; });
    // A watched ad gets time for its grant to reach the listener before the close; a skipped one
    // has been open for only these 0.2 s.
    advance(0.2);
    tap("AdNetwork/Canvas/Rewarded/Close");
    // A grant that arrived late, or a second one after the close, would still be counted in this
    // second.
    advance(1);
    EXPECT_EQ(granted, c.rewards);
    EXPECT_EQ(cash(), c.rewards ? "cash x2" : "cash x1");
}

// The secondary cases give the primary no fill, so the same tap has to fall through to the other
// network. The names become test name suffixes and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Ads, RewardPaths,
    ::testing::Values(RewardCase{"PrimaryWatched", "", Network::Primary, true, 1},
                      RewardCase{"PrimarySkipped", "", Network::Primary, false, 0},
                      RewardCase{"SecondaryWatched", R"({"primary": {"failure": "noFill"}})", Network::Secondary, true, 1},
                      RewardCase{"SecondarySkipped", R"({"primary": {"failure": "noFill"}})", Network::Secondary, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rewards, TheSecondaryRewardStartsAPrimaryLoadAndLoadsItselfAgainAfterAView) {
    toDebugScene(R"({"primary": {"failure": "noFill"}})");
    // The log already holds the loads made since the splash, so both counts are taken before the
    // tap and compared by difference.
    int primaryLoads = logCount("At CreateAndLoadRewardedAd");
    int secondaryLoads = logCount("secondary load Rewarded_Android");
    tap("Canvas/Reward");
    EXPECT_TRUE(showing(Network::Secondary, Kind::Rewarded));
    EXPECT_EQ(logCount("At CreateAndLoadRewardedAd"), primaryLoads + 1);
    until([&] { return server().showing().rewardGranted; });
    tap("AdNetwork/Canvas/Rewarded/Close");
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(logCount("secondary load Rewarded_Android"), secondaryLoads + 1);
}

TEST_F(Rewards, WithNoRewardedAdAnywhereNothingShowsAndNothingIsGranted) {
    toDebugScene(R"({"primary": {"failure": "noFill"}, "secondary": {"failure": "noFill"}})");
    tap("Canvas/Reward");
    EXPECT_EQ(showingKind(), Kind::None);
    EXPECT_TRUE(logHas("At CreateAndLoadRewardedAd"));
    advance(5);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(cash(), "cash x1");
}

TEST_F(Rewards, BelowTheMemoryGateTheRewardComesAtOnceWithoutAnAd) {
    // 1000 MB is under the gate, which opens at 1536.
    toDebugScene(R"({"memoryMB": 1000})");
    tap("Canvas/Reward");
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(lastTag, "x2");
    EXPECT_EQ(cash(), "cash x2");
    EXPECT_EQ(showingKind(), Kind::None);
}

TEST_F(Rewards, OnlyTheTwoKnownTagsChangeTheText) {
    toDebugScene();
    auto* demo = world.find("RewardDemo")->getComponent<game::testReward>();
    // Calls the demonstration directly, with no ad involved. "x3" comes first, so the text must
    // still be the initial "cash x1"; the empty tag comes after "x4", which shows that an unknown
    // tag keeps the last text instead of resetting it.
    demo->GiveReward("x3");
    EXPECT_EQ(cash(), "cash x1");
    demo->GiveReward("x4");
    EXPECT_EQ(cash(), "cash x4");
    demo->GiveReward("");
    EXPECT_EQ(cash(), "cash x4");
}
