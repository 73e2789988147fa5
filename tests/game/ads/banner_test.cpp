// The large banner on the kitchen's settings panel: it shows while the panel is open, the
// small banners hide meanwhile and come back when it closes, and it covers none of the
// panel's buttons.
#include <ostream>
#include <string>

#include "engine/render/graphic.h"
#include "engine/ui/canvas.h"
#include "game/rooms/kitchen/kitchen_controller.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/ui_rects.h"

using namespace adstest;
using test::overlaps;
using test::rectOf;

TEST_F(AdsHouse, TheBigBannerHidesTheSmallBannersWhileItsPanelIsOpen) {
    toKitchen();
    // The interstitial comes up after the overlay's 3 s and takes every tap, so it has to be
    // closed before the panel can be reached.
    advance(3.1);
    tap(kClose);
    game::AdmobAds::instance->RequestBanner1();
    game::AdmobAds::instance->RequestBanner2();
    advance(0.6);
    ASSERT_EQ(server().visibleBanners().size(), 2u);

    tap("Canvas/Menu");
    tap("Canvas/ButtonParent/Settings");
    ASSERT_TRUE(active("Canvas/SettingPanel"));
    // The list is also empty of the large banner: the small ones go when it is asked for, not when
    // it arrives, so two banners never share the screen here. The 0.6 s that follow let its
    // request be answered.
    EXPECT_TRUE(server().visibleBanners().empty()) << "the small banners hide at once";
    advance(0.6);
    auto shown = server().visibleBanners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].adUnitId, game::kSampleBannerId);
    EXPECT_EQ(shown[0].size, adsdk::AdSize::Banner());

    // Drawn where no button of the panel is.
    eng::GameObject* banner = world.find("AdNetwork/Canvas/Banners/Banner[0]");
    // Either form of the path will do, indexed or plain. The checks below make sure that the
    // object found is being drawn, since comparing the buttons with a hidden banner would prove
    // nothing.
    if (!banner) banner = world.find("AdNetwork/Canvas/Banners/Banner");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->activeInHierarchy());
    for (const char* button : {"Canvas/SettingPanel/Music", "Canvas/SettingPanel/Sound", "Canvas/SettingPanel/Close"})
        EXPECT_FALSE(overlaps(rectOf(*banner), rectOf(*world.find(button)))) << button;

    tap("Canvas/SettingPanel/Close");
    ASSERT_FALSE(active("Canvas/SettingPanel"));
    // The adapter may drop its view or keep it hidden; both count as gone. The null test comes
    // first because the second half calls through the pointer.
    EXPECT_TRUE(game::AdmobBigBanner::instance->bannerView == nullptr ||
                !game::AdmobBigBanner::instance->bannerView->IsShowing());
    // Checked right after the tap with no time given to load, so the small banners have to come
    // back from hiding, unlike the large one, which was given 0.6 s to arrive.
    EXPECT_EQ(server().visibleBanners().size(), 2u) << "the small banners are back";
}

TEST_F(AdsHouse, LeavingTheRoomWithThePanelOpenTakesTheBigBannerAway) {
    toKitchen();
    advance(3.1);
    tap(kClose);
    game::GameplayScript::instance->Settings();
    advance(0.6);
    // No small banner was asked for in this test, so the one that is visible is the panel's.
    ASSERT_EQ(server().visibleBanners().size(), 1u);
    load("Selection");
    // The network outlives the room, so a banner that nobody removed with the scene would stay on
    // the screen in the next one.
    EXPECT_TRUE(server().visibleBanners().empty());
}

TEST_F(AdsHouse, TestModeUsesTheSampleIdsWhateverTheSceneSays) {
    game::registerGameTypes(world.types());
    std::string error;
    // Works without a scene file: the types and the network's settings come before the component
    // is added, the same order startAt keeps before it loads a scene.
    ASSERT_TRUE(game::configureTestAdNetwork("", false, error)) << error;
    world.createObject("AdNetwork").addComponent<adsdk::TestAdNetwork>();
    auto& object = world.createObject("Ads");
    auto& primary = object.addComponent<game::AdmobAds>();
    primary.Admob_Interstitial_Android = primary.Admob_Interstitial_IOS = "our-interstitial";
    primary.Admob_Rewarded_Android = primary.Admob_Rewarded_IOS = "our-rewarded";
    primary.Admob_Banner_Android1 = primary.Admob_Banner_Android2 = primary.Admob_Banner_IOS = "our-banner";
    primary.TestAds = true;
    // Covers the rewarded ad, which comes only 6 s after the start.
    advance(6.5);
    ASSERT_NE(primary.interstitial, nullptr);
    ASSERT_NE(primary.rewardedAd, nullptr);
    EXPECT_EQ(primary.interstitial->adUnitId(), game::kSampleInterstitialId);
    EXPECT_EQ(primary.rewardedAd->adUnitId(), game::kSampleRewardedId);
    primary.RequestBanner1();
    primary.RequestBanner2();
    EXPECT_EQ(primary.bannerView1->adUnitId(), game::kSampleBannerId);
    EXPECT_EQ(primary.bannerView2->adUnitId(), game::kSampleBannerId);
    // Test mode writes the sample ids into the fields themselves, so the values set above are gone
    // afterwards and not merely passed over in the requests.
    EXPECT_EQ(primary.Admob_Interstitial_IOS, game::kSampleInterstitialId);
    EXPECT_EQ(primary.Admob_Rewarded_IOS, game::kSampleRewardedId);
    EXPECT_EQ(primary.Admob_Banner_IOS, game::kSampleBannerId);
    EXPECT_TRUE(logHas("Banner Ad 1 Req"));
    EXPECT_TRUE(logHas("Banner Ad 2 Req"));
}

// The large banner's size setting, and the id it asks with: its own id unless in test mode.
struct BigBannerCase {
    const char* name;
    game::AdmobBigBanner::BannerSize type;
    bool testAds;
    adsdk::AdSize size;
    const char* adUnitId;
};

// gtest finds this overload through the parameter's type when it reports a case; without it a
// failure would print the struct as raw bytes.
void PrintTo(const BigBannerCase& c, std::ostream* os) { *os << c.name; }

// AdsHouse is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class BigBannerRequest : public AdsHouse, public ::testing::WithParamInterface<BigBannerCase> {};

TEST_P(BigBannerRequest, AsksForItsSizeAtItsPositionAndReplacesTheOneBefore) {
    const BigBannerCase& c = GetParam();
    game::registerGameTypes(world.types());
    std::string error;
    ASSERT_TRUE(game::configureTestAdNetwork("", false, error)) << error;
    world.createObject("AdNetwork").addComponent<adsdk::TestAdNetwork>();
    auto& big = world.createObject("BigBanner").addComponent<game::AdmobBigBanner>();
    big.Android_ID = "our-big-banner";
    big.TestAds = c.testAds;
    big.SelectBannerType = c.type;
    big.BannerPosition = adsdk::AdPosition::Top;
    world.step(1 / 60.f);
    // This test has no AdmobAds object to do it, and the server refuses requests that lack the
    // child settings, so without this call no banner would appear.
    server().SetRequestConfiguration(kChildDirected);  // as the primary adapter does for the game

    // The second call comes before the first request has had a frame to be answered. If the first
    // view were just forgotten, both would load and two banners would be visible after the wait.
    big.showBigBanner();
    big.showBigBanner();
    advance(0.6);
    EXPECT_EQ(big.adUnitId, c.adUnitId);
    auto shown = server().visibleBanners();
    ASSERT_EQ(shown.size(), 1u) << "a second request leaves no banner behind without an owner";
    EXPECT_EQ(shown[0].adUnitId, c.adUnitId);
    EXPECT_EQ(shown[0].size, c.size);
    EXPECT_EQ(shown[0].position, adsdk::AdPosition::Top);

    big.destroyBigBanner();
    EXPECT_TRUE(server().visibleBanners().empty());
}

using BannerSize = game::AdmobBigBanner::BannerSize;
// The last row has the size of the first but is not in test mode, so only the id differs. The
// names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Ads, BigBannerRequest,
    ::testing::Values(BigBannerCase{"Normal", BannerSize::NORMAL_BANNER_320X50, true, adsdk::AdSize::Banner(), game::kSampleBannerId},
                      BigBannerCase{"Smart", BannerSize::SMART_BANNER_320X100, true, adsdk::AdSize::SmartBanner(), game::kSampleBannerId},
                      BigBannerCase{"MediumRectangle", BannerSize::MEDIUM_RECTANGLE_300X250, true, adsdk::AdSize::MediumRectangle(), game::kSampleBannerId},
                      BigBannerCase{"OwnId", BannerSize::NORMAL_BANNER_320X50, false, adsdk::AdSize::Banner(), "our-big-banner"}),
    [](const auto& info) { return std::string(info.param.name); });
