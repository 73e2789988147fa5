// Room interstitials through the real scenes: the kitchen asks as it starts, the overlay shows
// for 3 s, then whichever network has an ad ready shows it; every failing path leaves the room
// playable.
#include <ostream>
#include <string>

#include "engine/render/graphic.h"
#include "engine/scene/world.h"
#include "game/rooms/kitchen/kitchen_controller.h"
#include "tests/game/ads/ads_fixture.h"

using namespace adstest;
TEST_F(AdsHouse, TheKitchenShowsThePrimaryInterstitialWhenTheOverlayCloses) {
    toKitchen();
    advance(1.5);
    EXPECT_TRUE(active(kOverlay));
    EXPECT_EQ(showingKind(), Kind::None) << "nothing shows before the overlay closes";
    auto* clock = world.find(std::string(kOverlay) + "/Clock/Fill")->getComponent<eng::Image>();
    // The tolerance of 0.03 is 0.09 s of the 3 s wait, about 5 frames, which leaves room for the
    // frames between loading the room and the start of the clock.
    EXPECT_NEAR(clock->fillAmount(), 0.5, 0.03) << "the clock is half full half way through the wait";
    // Under the overlay the room's buttons cannot be tapped.
    tap("Canvas/Menu");
    EXPECT_FALSE(active("Canvas/ButtonParent"));

    // With the first 1.5 s and the two frames of the tap this makes about 3.13 s, just past the
    // end of the overlay.
    advance(1.6);
    EXPECT_FALSE(active(kOverlay));
    EXPECT_TRUE(showing(Network::Primary, Kind::Interstitial));
    EXPECT_TRUE(active("AdNetwork/Canvas/Interstitial"));
    tap("Canvas/Menu");
    EXPECT_FALSE(active("Canvas/ButtonParent")) << "the ad takes every tap";

    tap(kClose);
    EXPECT_EQ(showingKind(), Kind::None);
    EXPECT_FALSE(active("AdNetwork/Canvas/Interstitial"));
    // The network stops showing with the tap itself; the adapter gets one more frame to destroy
    // the closed ad.
    world.step(1 / 60.f);
    EXPECT_TRUE(game::AdmobAds::instance->interstitial->IsDestroyed()) << "a closed interstitial is destroyed";
    // The room goes on.
    EXPECT_EQ(world.sceneName(), "Kitchen");
    tap("Canvas/Menu");
    EXPECT_TRUE(active("Canvas/ButtonParent"));
}

TEST_F(AdsHouse, TheNextRoomRequestMakesAndLoadsANewInterstitialForTheSameUnit) {
    toKitchen();
    advance(3.1);
    ASSERT_TRUE(showing(Network::Primary, Kind::Interstitial));
    tap(kClose);
    world.step(1 / 60.f);
    // Kept so that the old ad can be compared with its replacement once the adapter holds the new
    // one.
    auto first = game::AdmobAds::instance->interstitial;
    ASSERT_TRUE(first->IsDestroyed());

    game::GameplayScript::instance->Show_InterstiitalAds();
    auto second = game::AdmobAds::instance->interstitial;
    EXPECT_NE(second, first);
    EXPECT_EQ(second->adUnitId(), first->adUnitId());
    // The new ad loads underneath the overlay: it is ready after 1 s, and the 2.1 s that follow
    // take the wait past its 3 s.
    advance(1);
    EXPECT_TRUE(second->IsLoaded());
    advance(2.1);
    EXPECT_TRUE(showing(Network::Primary, Kind::Interstitial)) << "the second request shows an ad too";
}

// How the two networks answer, and what a room's request shows then.
struct FallbackCase {
    const char* name;
    const char* primary;
    const char* secondary;
    Kind shown;
    // Read only when an ad is expected; in the rows with Kind::None it is a filler.
    Network from;
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class Fallback : public AdsHouse, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(Fallback, TheRoomRequestShowsWhatIsReadyAndTheRoomGoesOn) {
    const FallbackCase& c = GetParam();
    // For PrimaryNoFill this gives {"primary": {"failure": "noFill"}, "secondary": {"failure":
    // "none"}}.
    toKitchen(std::string("{\"primary\": {\"failure\": \"") + c.primary + "\"}, \"secondary\": {\"failure\": \"" +
              c.secondary + "\"}}");
    advance(3.1);
    EXPECT_FALSE(active(kOverlay));
    // The request is logged whether or not an ad is ready. An unfilled or failed ad is an ordinary
    // outcome and must not go through the exception path.
    EXPECT_TRUE(logHas("ADMOB-NIMBO"));
    EXPECT_FALSE(logHas("Exception Catch"));
    EXPECT_EQ(showingKind(), c.shown);
    if (c.shown != Kind::None) {
        EXPECT_EQ(server().showing().network, c.from);
        tap(kClose);
    }
    EXPECT_EQ(showingKind(), Kind::None);
    tap("Canvas/Menu");
    EXPECT_TRUE(active("Canvas/ButtonParent")) << "the room is playable after the ad path";
}

// The secondary steps in when the primary has nothing loaded. PrimaryShowFails is different: the
// primary's ad was ready and so was chosen, and when its show fails the request ends there, though
// the secondary could have filled it.
INSTANTIATE_TEST_SUITE_P(
    Ads, Fallback,
    ::testing::Values(FallbackCase{"BothFill", "none", "none", Kind::Interstitial, Network::Primary},
                      FallbackCase{"PrimaryNoFill", "noFill", "none", Kind::Interstitial, Network::Secondary},
                      FallbackCase{"PrimaryLoadError", "loadError", "none", Kind::Interstitial, Network::Secondary},
                      FallbackCase{"NeitherFills", "noFill", "noFill", Kind::None, Network::Primary},
                      FallbackCase{"NeitherLoads", "loadError", "loadError", Kind::None, Network::Primary},
                      FallbackCase{"PrimaryShowFails", "showFailure", "none", Kind::None, Network::Primary},
                      FallbackCase{"SecondaryShowFails", "noFill", "showFailure", Kind::None, Network::Primary}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsHouse, ASecondaryShowThatFailsLoadsThePlacementAgain) {
    toKitchen(R"({"primary": {"failure": "noFill"}, "secondary": {"failure": "showFailure"}})");
    // Taken while the overlay is still up, when the first loads are done and no show has been
    // tried, so the one extra load comes from the failed show.
    int loadsBefore = logCount("secondary load Interstitial_Android");
    advance(3.1);
    EXPECT_EQ(logCount("secondary load Interstitial_Android"), loadsBefore + 1);
}

// A secondary placement stays flagged as loaded after its show; the next show of it fails, and
// that failure is what loads it again, so the request after that one shows an ad once more.
TEST_F(AdsHouse, ASecondaryPlacementShownOnceIsLoadedAgainByItsNextFailedShow) {
    toKitchen(R"({"primary": {"failure": "noFill"}})");
    advance(3.1);
    ASSERT_TRUE(showing(Network::Secondary, Kind::Interstitial));
    tap(kClose);
    EXPECT_TRUE(game::NimboAds::instance->nimbointerstitialLoaded) << "showing does not clear the flag";
    // Counted before the second request, so the one load more that is expected below can only
    // follow from the show that fails.
    int loads = logCount("secondary load Interstitial_Android");

    game::GameplayScript::instance->Show_InterstiitalAds();
    advance(3.1);
    EXPECT_EQ(showingKind(), Kind::None) << "the used placement cannot show";
    EXPECT_EQ(logCount("secondary load Interstitial_Android"), loads + 1);
    tap("Canvas/Menu");
    EXPECT_TRUE(active("Canvas/ButtonParent")) << "the room goes on";
    tap("Canvas/Menu");

    game::GameplayScript::instance->Show_InterstiitalAds();
    advance(3.1);
    EXPECT_TRUE(showing(Network::Secondary, Kind::Interstitial));
    tap(kClose);
}

TEST_F(AdsHouse, AMissingAdapterIsCaughtAndLogged) {
    toKitchen();
    // Both adapters go while the overlay is still counting, so the request finds them missing when
    // the 3 s are over.
    world.destroy(*world.find("AdmobAds"));
    world.destroy(*world.find("NimboAds"));
    advance(3.1);
    EXPECT_TRUE(logHas("Exception Catch Admob_Nimbo     AdmobAds.instance is missing"));
    // The messages tell which network a method turns to first: Admob_Nimbo misses AdmobAds, while
    // Nimbo_Admob misses NimboAds.
    game::AdCalls::instance->Nimbo_Admob();
    EXPECT_TRUE(logHas("Exception Catch Nimbo_Admob     NimboAds.instance is missing"));
    game::AdCalls::instance->RewardVideo("x2");
    EXPECT_TRUE(logHas("RewardVideo Catch Exception       AdmobAds.instance is missing"));
    EXPECT_EQ(showingKind(), Kind::None);
    EXPECT_FALSE(active(kOverlay));
    tap("Canvas/Menu");
    EXPECT_TRUE(active("Canvas/ButtonParent"));
}

TEST_F(AdsHouse, AnAdOnShowClosesSafelyAfterItsAdapterHasGone) {
    toKitchen();
    advance(3.1);
    ASSERT_TRUE(showing(Network::Primary, Kind::Interstitial));
    // The ad belongs to the network and stays on the screen, so its close is reported when the
    // adapter that asked for it no longer exists. The report must not reach the destroyed object.
    world.destroy(*world.find("AdmobAds"));
    advance(0.1);
    // The pointer is cleared with the object, so later callers find it missing instead of using a
    // dangling one.
    EXPECT_EQ(game::AdmobAds::instance, nullptr);
    tap(kClose);
    advance(0.1);
    EXPECT_EQ(showingKind(), Kind::None);
    tap("Canvas/Menu");
    EXPECT_TRUE(active("Canvas/ButtonParent"));
}

TEST_F(AdsHouse, ARoomWithoutThePacingOrTheFacadeAsksNothing) {
    toKitchen();
    advance(3.1);
    tap(kClose);
    // Goes in two stages: first the pacing is missing and the facade is still there, then both are
    // gone. The room must leave out its request in either case.
    world.destroy(*world.find("adsManager"));
    world.step(1 / 60.f);
    game::GameplayScript::instance->Show_InterstiitalAds();
    world.destroy(*world.find("AdCalls"));
    world.step(1 / 60.f);
    game::GameplayScript::instance->Show_InterstiitalAds();
    advance(3.1);
    EXPECT_EQ(showingKind(), Kind::None);
    EXPECT_EQ(logCount("ADMOB-NIMBO"), 1) << "only the kitchen's first request";
}

TEST_F(AdsHouse, BelowTheMemoryGateNoNetworkStartsAndNothingShows) {
    // memoryMB stands in for the memory of the device. The fixture's TearDown takes the override
    // back, or it would hold for the next test in the process.
    toKitchen(R"({"memoryMB": 1024})");
    EXPECT_FALSE(server().primaryInitialized());
    EXPECT_FALSE(server().secondaryInitialized());
    EXPECT_FALSE(game::AdCalls::instance->sdkvalid);
    EXPECT_EQ(game::AdmobAds::instance->interstitial, nullptr);
    EXPECT_EQ(game::NimboAds::instance->_adUnitIdInterstitial, "");
    advance(3.1);
    // The gate stops the networks from starting, not the requests: the pacing and the facade run
    // as usual and log the call, then find nothing to show.
    EXPECT_TRUE(logHas("ADMOB-NIMBO"));
    EXPECT_EQ(showingKind(), Kind::None);
    game::AdCalls::instance->Nimbo_Admob();
    EXPECT_EQ(logCount("ADMOB-NIMBO"), 2);
    EXPECT_EQ(showingKind(), Kind::None);
}

TEST_F(AdsHouse, ThePauseRoutineClosesTheOverlayWhileGameTimeIsStopped) {
    toKitchen();
    advance(3.1);
    tap(kClose);
    world.time().timeScale = 0;
    game::adsManager::instance->showInterstitial_Pause(true);
    // The frames go on while game time stands still. 2.9 s is just short of the wait and the 0.2 s
    // after it go past 3 s, which pins the length down from both sides.
    advance(2.9);
    EXPECT_TRUE(active(kOverlay));
    advance(0.2);
    EXPECT_FALSE(active(kOverlay)) << "three seconds of real time";
    EXPECT_TRUE(showing(Network::Primary, Kind::Interstitial));
    tap(kClose);

    // The room's routine waits on game time, so it stands still meanwhile.
    game::adsManager::instance->showInterstitial_Pause(false);
    // Well past 3 s of real time, yet none of it counts for this routine, which is why a full 3.1
    // s is still needed once timeScale is 1 again.
    advance(5);
    EXPECT_TRUE(active(kOverlay));
    world.time().timeScale = 1;
    advance(3.1);
    EXPECT_FALSE(active(kOverlay));
}

TEST_F(AdsHouse, TheAdObjectsOfALaterSceneRemoveThemselves) {
    startAt("Splash");
    advance(0.1);
    // Kept to see that the same objects, and not equal new ones, are in place after the later
    // loads.
    game::AdCalls* facade = game::AdCalls::instance;
    game::AdmobAds* primary = game::AdmobAds::instance;
    load("AdsDebug");
    advance(0.1);
    EXPECT_EQ(game::AdCalls::instance, facade);
    EXPECT_EQ(game::AdmobAds::instance, primary);
    int facades = 0;
    // An unchanged instance would not reveal a second facade left alive beside the first, so the
    // whole world is searched and each object with an AdCalls adds 1.
    world.forEachObject([&](eng::GameObject& o) { facades += o.getComponent<game::AdCalls>() != nullptr; });
    EXPECT_EQ(facades, 1);
    // The first ones survive every load.
    load("Selection");
    EXPECT_EQ(game::AdCalls::instance, facade);
    EXPECT_NE(world.find(kOverlay), nullptr);
}
