// The local test network on its own: the ads file, the main-thread executor, and the secondary
// adapter's answers to the network's callbacks.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <cstdlib>

#include "engine/scene/world.h"
#include "game/ads/memory_gate.h"
#include "game/ads/nimbo_ads.h"
#include "game/ads/sdk/test_network.h"
#include "tests/game/ads/ads_fixture.h"

using adsdk::NetworkBehaviour;
using adsdk::TestNetworkConfig;

// Parses one file that sets some keys and leaves others out, then checks the result field by
// field. Left-out keys are compared with a freshly built TestNetworkConfig instead of a literal,
// so a changed default does not break the test.
TEST(AdsFile, ReadsEveryKeyAndKeepsTheDefaultsOfTheRest) {
    TestNetworkConfig c;
    std::string error;
    ASSERT_TRUE(adsdk::parseTestNetworkConfig(
        R"({"primary": {"latency": 2, "failure": "noFill"}, "secondary": {"failure": "showFailure"},
            "rewardSeconds": 1.5, "closeAfter": 0, "memoryMB": 900, "withoutChildFlags": true})",
        "a.json", c, error))
        << error;
    EXPECT_EQ(c.primary.latency, 2);
    EXPECT_EQ(c.primary.failure, NetworkBehaviour::Failure::NoFill);
    EXPECT_EQ(c.secondary.latency, TestNetworkConfig{}.secondary.latency);
    EXPECT_EQ(c.secondary.failure, NetworkBehaviour::Failure::ShowFailure);
    EXPECT_EQ(c.rewardSeconds, 1.5);
    // Zero is an accepted value here and must not be taken for a key that was left out.
    EXPECT_EQ(c.closeAfter, 0.0);
    EXPECT_EQ(c.memoryMB, 900);
    EXPECT_TRUE(c.withoutChildFlags);
    // Shows that the true above came from the file and not from the default.
    EXPECT_FALSE(TestNetworkConfig{}.withoutChildFlags);
}

// Each row pairs a text with a fragment its error must contain. The match is by substring, so the
// wording around the fragment may change, but the file name and the key must stay in the message.
TEST(AdsFile, ABadFileIsRefusedWithTheKeyAtFault) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"[1]", "not a JSON object"},
        {"{\"primary\": {", "not a JSON object"},
        {R"({"primery": {}})", "unknown key \"primery\""},
        {R"({"primary": {"failure": "sometimes"}})", "primary.failure: expected one of"},
        {R"({"secondary": {"latency": -1}})", "secondary.latency"},
        {R"({"secondary": {"fill": true}})", "secondary: unknown key \"fill\""},
        {R"({"primary": 3})", "primary: expected an object"},
        {R"({"memoryMB": "lots"})", "memoryMB"},
        {R"({"closeAfter": "soon"})", "closeAfter"},
        {R"({"withoutChildFlags": 1})", "withoutChildFlags: expected true or false"},
        {R"({"memoryMB": 2048, "memoryMB": 512})", "duplicate key \"memoryMB\": given twice in one object"},
        {R"({"primary": {"latency": 1, "latency": 9}})", "duplicate key \"latency\" in /primary"},
    };
    for (const Case& c : cases) {
        // Config and error are new for each row, so a message left by one row cannot satisfy the
        // next.
        TestNetworkConfig config;
        std::string error;
        EXPECT_FALSE(adsdk::parseTestNetworkConfig(c.text, "bad.json", config, error)) << c.text;
        EXPECT_NE(error.find("ads file bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

// setFrame gives the frame that queued actions belong to, and RunQueued runs only those from
// earlier frames. The hundred actions queued in frame 10 therefore stay put in RunQueued(10) and
// all run in RunQueued(11).
TEST(MainThreadDispatcher, ActionsFromAnyThreadRunOnTheCallersThreadAtTheNextFrame) {
    adsdk::MainThreadDispatcher dispatcher;
    dispatcher.setFrame(10);
    std::atomic<int> ran{0};
    std::thread::id ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            dispatcher.ExecuteInUpdate([&] {
                ++ran;
                ranOn = std::this_thread::get_id();
            });
    });
    // Joining first makes sure all hundred actions are queued while the frame is still 10.
    worker.join();
    dispatcher.RunQueued(10);
    EXPECT_EQ(ran, 0) << "not in the frame that queued them";
    dispatcher.setFrame(11);
    dispatcher.RunQueued(11);
    EXPECT_EQ(ran, 100);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // An action queued by an action waits for the frame after.
    dispatcher.ExecuteInUpdate([&] { dispatcher.ExecuteInUpdate([&] { ++ran; }); });
    // Frame 12 runs the outer action, which queues the inner one under frame 12. The count stays
    // 100 with one action pending until frame 13 makes it 101.
    dispatcher.setFrame(12);
    dispatcher.RunQueued(12);
    EXPECT_EQ(ran, 100);
    EXPECT_EQ(dispatcher.pending(), 1u);
    dispatcher.setFrame(13);
    dispatcher.RunQueued(13);
    EXPECT_EQ(ran, 101);
}

namespace {
// Starts the game at the splash with a secondary network too slow to answer, so the tests can call
// the adapter's callbacks by hand and see only their effects.
class SecondaryAdapter : public adstest::AdsHouse {
public:
    game::NimboAds* nimbo = nullptr;
    void SetUp() override {
        AdsHouse::SetUp();
        startAt("Splash", R"({"secondary": {"latency": 100}})");  // no answers unless a test gives them
        advance(0.1);
        nimbo = game::NimboAds::instance;
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it.
        ASSERT_NE(nimbo, nullptr);
    }
    std::size_t logSize() { return world.log().lines().size(); }
};
}  // namespace

// The steps build on each other: the rewarded flag raised first must survive the interstitial's
// load and failure, and is still up when its own failure lowers it.
TEST_F(SecondaryAdapter, EachCallbackMovesOnlyItsOwnPlacementsFlag) {
    nimbo->onAdLoaded("Rewarded_Android");
    EXPECT_TRUE(nimbo->nimborewardedloaded);
    EXPECT_FALSE(nimbo->nimbointerstitialLoaded);
    EXPECT_EQ(world.log().lines().back(), "Rewarded Nimbo Loaded True");

    nimbo->onAdLoaded("Interstitial_Android");
    EXPECT_TRUE(nimbo->nimbointerstitialLoaded);
    EXPECT_EQ(world.log().lines().back(), "Inters Nimbo Loaded True");

    nimbo->onAdFailedToLoad("Interstitial_Android", adsdk::LoadError::NoFill, "no fill");
    EXPECT_FALSE(nimbo->nimbointerstitialLoaded);
    EXPECT_TRUE(nimbo->nimborewardedloaded);
    EXPECT_EQ(world.log().lines().back(), "Inters Nimbo Loaded False");

    nimbo->onAdFailedToLoad("Rewarded_Android", adsdk::LoadError::Internal, "error");
    EXPECT_FALSE(nimbo->nimborewardedloaded);
    EXPECT_EQ(world.log().lines().back(), "Rewarded Nimbo failed to Load False");

    // Both flags are down by now, so a load wrongly credited to either placement would show. The
    // line count covers the callbacks that leave the flags alone.
    std::size_t before = logSize();
    nimbo->onAdLoaded("Banner_Android");
    nimbo->onAdFailedToLoad("Banner_Android", adsdk::LoadError::NoFill, "");
    nimbo->onShowFailure("Banner_Android", adsdk::ShowError::NotReady, "");
    nimbo->onShowComplete("Banner_Android", adsdk::CompletionState::Completed);
    EXPECT_FALSE(nimbo->nimborewardedloaded);
    EXPECT_FALSE(nimbo->nimbointerstitialLoaded);
    EXPECT_EQ(logSize(), before) << "another placement changes nothing and logs nothing";
}

TEST_F(SecondaryAdapter, OnlyACompletedRewardedViewRewardsAndLoadsAgain) {
    int granted = 0;
    game::AdCalls::OnRewardCompleted.add(this, [&](const std::string&) { ++granted; });
    // Loads already logged during start-up are counted first, so only the increase matters.
    int loads = logCount("secondary load Rewarded_Android");
    // Each of these two calls meets just one of the conditions, the rewarded placement or a
    // completed view, so neither may grant or reload.
    nimbo->onShowComplete("Rewarded_Android", adsdk::CompletionState::Skipped);
    nimbo->onShowComplete("Interstitial_Android", adsdk::CompletionState::Completed);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(logCount("secondary load Rewarded_Android"), loads);
    nimbo->onShowComplete("Rewarded_Android", adsdk::CompletionState::Completed);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(logCount("secondary load Rewarded_Android"), loads + 1);
    // The handler holds a reference to the local counter, so it must be removed before the test
    // returns.
    game::AdCalls::OnRewardCompleted.remove(this);
}

TEST(MemoryGate, TheAdsFileOverridesTheEnvironmentWhichOverridesTheMachine) {
    game::overrideSystemMemoryMB(std::nullopt);
    ::unsetenv("TIDYHOUSE_MEMORY_MB");
    // The reading with neither an override nor the variable set, which the later fallbacks must
    // return to.
    const int machine = game::systemMemoryMB();
    ::setenv("TIDYHOUSE_MEMORY_MB", "1535", 1);
    EXPECT_EQ(game::systemMemoryMB(), 1535);
    EXPECT_FALSE(game::memoryGatePassed());
    ::setenv("TIDYHOUSE_MEMORY_MB", "1536", 1);
    EXPECT_TRUE(game::memoryGatePassed()) << "1536 MB passes";
    ::setenv("TIDYHOUSE_MEMORY_MB", "lots", 1);
    EXPECT_EQ(game::systemMemoryMB(), machine) << "a value that is not a number is ignored";
    game::overrideSystemMemoryMB(900);
    EXPECT_EQ(game::systemMemoryMB(), 900);
    // The override and the variable outlive this test within the process, so both are cleared for
    // whatever runs next.
    game::overrideSystemMemoryMB(std::nullopt);
    ::unsetenv("TIDYHOUSE_MEMORY_MB");
    EXPECT_EQ(game::systemMemoryMB(), machine);
}
