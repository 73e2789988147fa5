// Ads for a child: every request of both networks says that the player is a child (and, on the
// primary network, that ads must suit all ages), and the test network refuses one that does not.
#include <gtest/gtest.h>

#include "game/ads/admob_ads.h"
#include "game/ads/sdk/test_network.h"
#include "tests/game/ads/ads_fixture.h"

using adsdk::MaxAdContentRating;
using adsdk::RequestConfiguration;
using adsdk::TagForChildDirectedTreatment;
using namespace adstest;

namespace {

// A load listener that remembers what it heard.
struct Heard : adsdk::LoadListener {
    // Counts rather than flags, so a request answered twice, or both ways, fails the checks for
    // exactly 1 and 0.
    int loaded = 0, failed = 0;
    void onAdLoaded(const std::string&) override { ++loaded; }
    void onAdFailedToLoad(const std::string&, adsdk::LoadError, const std::string&) override { ++failed; }
};

}  // namespace

TEST_F(AdsHouse, EveryRequestOfTheHouseSaysTheRequestIsForAChild) {
    toKitchen();
    // When the ad never shows, until gives back at least its limit of 10, so a result below 10
    // means that it did show.
    ASSERT_LT(until([&] { return showing(Network::Primary, Kind::Interstitial); }), 10);
    tap(kClose);
    advance(6.5);  // the first rewarded ad loads after 6 s
    game::AdmobBigBanner::instance->showBigBanner();
    advance(1);

    int primary = 0, secondary = 0, banners = 0;
    for (const adsdk::RequestRecord& r : server().requests()) {
        EXPECT_TRUE(r.childDirected) << r.adUnit;
        EXPECT_FALSE(r.refused) << r.adUnit;
        if (r.network == Network::Primary) {
            ++primary;
            EXPECT_EQ(r.maxRating, MaxAdContentRating::G) << r.adUnit;
            // The comparison adds 0 or 1. The large banner comes from the primary network, so it
            // is in both counts.
            banners += r.adUnit == game::kSampleBannerId;
        } else {
            ++secondary;
        }
    }
    // Lower bounds, since an adapter may load again after an ad was shown or closed. The large
    // banner was asked for once, so its count is exact.
    EXPECT_GE(primary, 3) << "interstitials, the rewarded ad and the large banner";
    EXPECT_EQ(banners, 1);
    EXPECT_GE(secondary, 2) << "both placements";
    EXPECT_TRUE(server().secondaryChildDirected());
    EXPECT_EQ(server().GetRequestConfiguration(), adstest::kChildDirected);
}

// Drives the server alone, without a world. The rows show that the primary network needs both the
// child tag and the rating G, that the secondary goes by its own flag, and that withoutChildFlags
// overrides both. In the third row the two part ways: with no rating stated, the primary refuses
// while the secondary answers.
TEST(TestAdServer, RefusesEveryRequestThatDoesNotSayItIsForAChild) {
    struct Case {
        const char* name;
        RequestConfiguration primary;
        bool secondaryChildDirected;
        bool withoutChildFlags;
        bool primaryAdmitted, secondaryAdmitted;
    } cases[] = {
        {"the game's settings", adstest::kChildDirected, true, false, true, true},
        {"nothing said", {}, false, false, false, false},
        {"child-directed, any rating", {TagForChildDirectedTreatment::True, MaxAdContentRating::Unspecified}, true, false, false, true},
        {"child-directed, rated PG", {TagForChildDirectedTreatment::True, MaxAdContentRating::PG}, false, false, false, false},
        {"not child-directed, rated G", {TagForChildDirectedTreatment::False, MaxAdContentRating::G}, false, false, false, false},
        {"the game's settings, dropped by the ads file", adstest::kChildDirected, true, true, false, false},
    };
    for (const Case& c : cases) {
        adsdk::TestNetworkConfig config;
        // With no latency a single advance settles every request, so an ad that is not loaded
        // afterwards was refused and is not just still on its way.
        config.primary.latency = config.secondary.latency = 0;
        config.withoutChildFlags = c.withoutChildFlags;
        std::vector<std::string> log;
        // The server's callback writes to log by reference; log is declared first and so outlives
        // the server.
        auto server = std::make_shared<adsdk::TestAdServer>(config, [&](const std::string& line) { log.push_back(line); });
        // Both networks get their settings before the first load, because a request is judged by
        // what has been said when it is made.
        server->SetRequestConfiguration(c.primary);
        server->Initialize("game", true, c.secondaryChildDirected);
        auto interstitial = server->CreateInterstitial("inter");
        auto banner = server->CreateBanner("banner", adsdk::AdSize::Banner(), adsdk::AdPosition::Bottom);
        Heard heard;
        interstitial->LoadAd(adsdk::AdRequest::Default());
        banner->LoadAd(adsdk::AdRequest::Default());
        server->Load("Interstitial_Android", &heard);
        server->advance(0.1);

        EXPECT_EQ(interstitial->IsLoaded(), c.primaryAdmitted) << c.name;
        // A banner shows by itself once loaded, with no call to show it, so being visible stands
        // for being admitted.
        EXPECT_EQ(!server->visibleBanners().empty(), c.primaryAdmitted) << c.name;
        EXPECT_EQ(heard.loaded, c.secondaryAdmitted ? 1 : 0) << c.name;
        EXPECT_EQ(heard.failed, c.secondaryAdmitted ? 0 : 1) << c.name;
        // Refused requests are recorded too, so the interstitial, the banner and the placement
        // make three in each row.
        ASSERT_EQ(server->requests().size(), 3u) << c.name;
        int refusals = 0;
        for (auto& r : server->requests()) {
            const bool admitted = r.network == Network::Primary ? c.primaryAdmitted : c.secondaryAdmitted;
            EXPECT_EQ(r.refused, !admitted) << c.name << " " << r.adUnit;
            refusals += r.refused;
        }
        // Compares the records with the log. In the third row the two primary requests are refused
        // and the placement is not, so refusals is 2 and two lines must contain " refused ".
        int said = 0;
        for (auto& line : log) said += line.find(" refused ") != std::string::npos;
        EXPECT_EQ(said, refusals) << c.name << ": each refusal is in the log";
    }
}
