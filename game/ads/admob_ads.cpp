/*
 * Drives the primary network's ads: one component holds the interstitial, the rewarded video and
 * two small banners, another the large banner. AdmobAds::start() configures and initializes the
 * network, whose answer schedules the first loads; after that, AdCalls checks, shows and reloads
 * through the static instance. Events from the network are queued for the main thread, where they
 * reload, destroy or pass a reward on to AdCalls. Callbacks given to the network hold a weak copy
 * of alive_ and do nothing once the component is gone.
 */
#include "game/ads/admob_ads.h"

#include "engine/scene/world.h"
#include "engine/core/registry.h"
#include "game/ads/ad_calls.h"
#include "game/ads/memory_gate.h"
#include "game/ads/singleton.h"

namespace game {

AdmobAds* AdmobAds::instance = nullptr;
AdmobBigBanner* AdmobBigBanner::instance = nullptr;

namespace {
constexpr float kFirstInterstitialDelay = 3;
constexpr float kFirstRewardedDelay = 6;
}  // namespace

void AdmobAds::log(const std::string& line) { world().log().line(line); }

void AdmobAds::start() {
    applySingletonRule(*this, instance);
    // The sample ids overwrite the configured ones in memory. This has to come before the first
    // create call, which reads the id at that moment.
    if (TestAds) {
        Admob_Interstitial_Android = Admob_Interstitial_IOS = kSampleInterstitialId;
        Admob_Banner_Android1 = Admob_Banner_Android2 = Admob_Banner_IOS = kSampleBannerId;
        Admob_Rewarded_Android = Admob_Rewarded_IOS = kSampleRewardedId;
    }
    adsdk::PrimaryNetwork* network = adsdk::primaryNetwork();
    // Before the gate: the large banner loads below it too.
    if (network) network->SetRequestConfiguration({tagForChildDirectedTreatment, maxAdContentRating});
    // Below the memory gate the network is never initialized from here, so neither first load is
    // scheduled.
    if (!IsValidSDK() || !network) return;
    // The network may answer after this component is gone (a later copy destroys itself).
    std::weak_ptr<bool> alive = alive_;
    network->Initialize([this, alive] {
        if (alive.expired()) return;
        // The delays count from the network's answer, not from start(): the interstitial is
        // requested 3 s after it and the rewarded video 6 s after it, so the two loads do not
        // begin together.
        invoke([this] { FT_RequestInterstitial(); }, kFirstInterstitialDelay);
        invoke([this] { FT_CreateAndLoadRewardedAd(); }, kFirstRewardedDelay);
    });
}

void AdmobAds::onDestroy() {
    // Dropping the token expires the weak copies held by pending callbacks, so an answer that
    // arrives later returns before touching this object.
    alive_.reset();
    releaseSingleton(*this, instance);
}

bool AdmobAds::IsValidSDK() { return memoryGatePassed(); }

// Replaces whatever interstitial was held and hooks up its close event, but loads nothing. The
// callers check the memory gate first and call LoadAd afterwards. Without a network the member
// keeps its old value, which is why they test it again before loading.
void AdmobAds::createInterstitial() {
    adsdk::PrimaryNetwork* network = adsdk::primaryNetwork();
    if (!network) return;
    interstitial = network->CreateInterstitial(Admob_Interstitial_Android);
    std::weak_ptr<bool> alive = alive_;
    interstitial->OnAdClosed += [this, alive](const void* sender, const adsdk::EventArgs& args) {
        if (!alive.expired()) HandleOnAdClosed(sender, args);
    };
}

// Makes a new interstitial each time, unlike RequestInterstitial(), which loads again into the
// existing one while it has not been destroyed.
void AdmobAds::FT_RequestInterstitial() {
    if (!IsValidSDK()) return;
    createInterstitial();
    if (interstitial) interstitial->LoadAd(adsdk::AdRequest::Default());
}

void AdmobAds::RequestInterstitial() {
    if (!IsValidSDK()) return;
    // A closed interstitial was destroyed; one asked for before the first is made now too.
    if (!interstitial || interstitial->IsDestroyed()) createInterstitial();
    if (interstitial) interstitial->LoadAd(adsdk::AdRequest::Default());
}

// The only place that creates the rewarded ad. Until it has run, rewardedAd is null and the check,
// show and reload methods throw.
void AdmobAds::FT_CreateAndLoadRewardedAd() {
    log("At FT_CreateAndLoadRewardedAd");
    if (!IsValidSDK()) return;
    adsdk::PrimaryNetwork* network = adsdk::primaryNetwork();
    if (!network) return;
    rewardedAd = network->CreateRewarded(Admob_Rewarded_Android);
    std::weak_ptr<bool> alive = alive_;
    // Both handlers are attached before LoadAd, so no event of this ad can come before them.
    rewardedAd->OnUserEarnedReward += [this, alive](const void* sender, const adsdk::Reward& args) {
        if (!alive.expired()) HandleUserEarnedReward(sender, args);
    };
    rewardedAd->OnAdClosed += [this, alive](const void* sender, const adsdk::EventArgs& args) {
        if (!alive.expired()) HandleRewardedAdClosed(sender, args);
    };
    rewardedAd->LoadAd(adsdk::AdRequest::Default());
}

void AdmobAds::CreateAndLoadRewardedAd() {
    log("At CreateAndLoadRewardedAd");
    if (!IsValidSDK()) return;
    // Despite the method's name, this only loads again into the ad made by
    // FT_CreateAndLoadRewardedAd(), keeping its handlers. It throws if that ad does not exist yet;
    // AdCalls::RewardVideo() and HandleRewardedAdClosed() catch this. Below the memory gate the
    // method returns before it can throw.
    requireAd(rewardedAd.get(), "AdmobAds.rewardedAd").LoadAd(adsdk::AdRequest::Default());
}

// Shared by both small banners. `slot` is a reference to bannerView1 or bannerView2, so the new
// banner takes the old one's place in the component itself.
void AdmobAds::requestBanner(const char* logLine, const std::string& id, adsdk::AdPosition position,
                             std::shared_ptr<adsdk::BannerView>& slot) {
    if (!IsValidSDK()) return;
    log(logLine);
    adsdk::PrimaryNetwork* network = adsdk::primaryNetwork();
    if (!network) return;
    adsdk::AdSize size = _bannerType == AdSizes::Banner ? adsdk::AdSize::Banner() : adsdk::AdSize::SmartBanner();
    // One banner per slot on screen: the one it replaces goes.
    if (slot) slot->Destroy();
    slot = network->CreateBanner(id, size, position);
    slot->LoadAd(adsdk::AdRequest::Default());
}

void AdmobAds::RequestBanner1() { requestBanner("Banner Ad 1 Req", Admob_Banner_Android1, _bannerPosition1, bannerView1); }
void AdmobAds::RequestBanner2() { requestBanner("Banner Ad 2 Req", Admob_Banner_Android2, _bannerPosition2, bannerView2); }

// Hiding keeps the banner objects, so ViewBanner() can show them again without a new request. A
// slot that was never requested is skipped in both methods.
void AdmobAds::HideBanner() {
    if (bannerView1) bannerView1->Hide();
    if (bannerView2) bannerView2->Hide();
}

void AdmobAds::ViewBanner() {
    if (bannerView1) bannerView1->Show();
    if (bannerView2) bannerView2->Show();
}

// In these four methods a missing ad object is an exception, while one that exists but has not
// finished loading is just a false from the check. AdCalls relies on this: it tries a fallback on
// false and logs the exception.
bool AdmobAds::CheckInterstitial() { return requireAd(interstitial.get(), "AdmobAds.interstitial").IsLoaded(); }
void AdmobAds::ShowInterstitial() { requireAd(interstitial.get(), "AdmobAds.interstitial").Show(); }
bool AdmobAds::CheckRewarded() { return requireAd(rewardedAd.get(), "AdmobAds.rewardedAd").IsLoaded(); }
void AdmobAds::ShowRewarded() { requireAd(rewardedAd.get(), "AdmobAds.rewardedAd").Show(); }

void AdmobAds::onMainThread(std::function<void()> action) {
    adsdk::PrimaryNetwork* network = adsdk::primaryNetwork();
    if (!network) return;
    // The token is tested when the action runs, not only when the event arrives, because the
    // component may be destroyed while the action waits in the queue. That makes it valid for the
    // actions below to capture a bare `this`.
    std::weak_ptr<bool> alive = alive_;
    network->mainThread().ExecuteInUpdate([alive, action = std::move(action)] {
        if (!alive.expired()) action();
    });
}

// The network's own reward data is ignored. What the player gets is the tag AdCalls stored when
// the video was requested, for example "x2".
void AdmobAds::HandleUserEarnedReward(const void*, const adsdk::Reward&) {
    onMainThread([this] {
        log("givereward 2");
        if (AdCalls::instance) AdCalls::instance->RewardUser();
    });
}

void AdmobAds::HandleRewardedAdClosed(const void*, const adsdk::EventArgs&) {
    onMainThread([this] {
        try {
            // Loads the next video as soon as one is closed, so that it can be ready by the next
            // request. The exception is caught here because the action runs from the network's
            // queue, outside the try blocks in AdCalls.
            CreateAndLoadRewardedAd();
        } catch (const AdMissing& e) {
            log(e.what());
        }
    });
}

void AdmobAds::HandleOnAdClosed(const void*, const adsdk::EventArgs&) {
    onMainThread([this] {
        // The pointer stays set after Destroy(); RequestInterstitial() recognises this state
        // through IsDestroyed() and creates a new ad.
        if (interstitial) interstitial->Destroy();
    });
}

// ---- the large banner ----

void AdmobBigBanner::awake() { applySingletonRule(*this, instance); }

void AdmobBigBanner::onDestroy() {
    // Only the registered instance takes its banner down. The test needs `instance` as it still
    // stands, so it comes before releaseSingleton().
    if (instance == this && bannerView) bannerView->Destroy();
    releaseSingleton(*this, instance);
}

void AdmobBigBanner::showBigBanner() {
    // The id is chosen at each show, so a changed TestAds takes effect the next time the banner
    // opens. Unlike the small banners, this path does not ask the memory gate.
    adUnitId = TestAds ? kSampleBannerId : Android_ID;
    // A value that matches neither of the first two types falls through to the medium rectangle.
    adsdk::AdSize size = SelectBannerType == BannerSize::NORMAL_BANNER_320X50   ? adsdk::AdSize::Banner()
                         : SelectBannerType == BannerSize::SMART_BANNER_320X100 ? adsdk::AdSize::SmartBanner()
                                                                                 : adsdk::AdSize::MediumRectangle();
    adsdk::PrimaryNetwork* network = adsdk::primaryNetwork();
    if (!network) return;
    // The banner it replaces goes at once, so no banner is left on screen without an owner.
    if (bannerView) bannerView->Destroy();
    bannerView = network->CreateBanner(adUnitId, size, BannerPosition);
    bannerView->LoadAd(adsdk::AdRequest::Default());
}

void AdmobBigBanner::hideBigBanner() {
    if (bannerView) bannerView->Hide();
}

void AdmobBigBanner::destroyBigBanner() {
    // The slot keeps the destroyed banner until the next showBigBanner() puts a new one in its
    // place. hideBigBanner(), by contrast, leaves the banner alive.
    if (bannerView) bannerView->Destroy();
}

namespace {
// Maps the names used in scene data to positions, for both small banner positions and the large
// banner's. Renaming an entry breaks scenes that use the old name.
const std::vector<std::pair<std::string, adsdk::AdPosition>> kPositions = {
    {"Top", adsdk::AdPosition::Top},           {"Bottom", adsdk::AdPosition::Bottom},
    {"TopLeft", adsdk::AdPosition::TopLeft},   {"TopRight", adsdk::AdPosition::TopRight},
    {"BottomLeft", adsdk::AdPosition::BottomLeft}, {"BottomRight", adsdk::AdPosition::BottomRight},
    {"Center", adsdk::AdPosition::Center}};
}  // namespace

void registerAdmobTypes(eng::TypeRegistry& types) {
    using A = AdmobAds;
    types.add<A>("AdmobAds")
        .field("Admob_Interstitial_Android", &A::Admob_Interstitial_Android)
        .field("Admob_Rewarded_Android", &A::Admob_Rewarded_Android)
        .field("Admob_Banner_Android1", &A::Admob_Banner_Android1)
        .field("Admob_Banner_Android2", &A::Admob_Banner_Android2)
        .field("Admob_Interstitial_IOS", &A::Admob_Interstitial_IOS)
        .field("Admob_Rewarded_IOS", &A::Admob_Rewarded_IOS)
        .field("Admob_Banner_IOS", &A::Admob_Banner_IOS)
        .enumField("_bannerType", &A::_bannerType, {{"Banner", A::AdSizes::Banner}, {"SmartBanner", A::AdSizes::SmartBanner}})
        .enumField("_bannerPosition1", &A::_bannerPosition1, kPositions)
        .enumField("_bannerPosition2", &A::_bannerPosition2, kPositions)
        .field("TestAds", &A::TestAds)
        .field("TwoBanners", &A::TwoBanners)
        .enumField("tagForChildDirectedTreatment", &A::tagForChildDirectedTreatment,
                   {{"Unspecified", adsdk::TagForChildDirectedTreatment::Unspecified},
                    {"True", adsdk::TagForChildDirectedTreatment::True},
                    {"False", adsdk::TagForChildDirectedTreatment::False}})
        .enumField("maxAdContentRating", &A::maxAdContentRating,
                   {{"Unspecified", adsdk::MaxAdContentRating::Unspecified},
                    {"G", adsdk::MaxAdContentRating::G},
                    {"PG", adsdk::MaxAdContentRating::PG},
                    {"T", adsdk::MaxAdContentRating::T},
                    {"MA", adsdk::MaxAdContentRating::MA}})
        .method("RequestInterstitial", &A::RequestInterstitial)
        .method("CreateAndLoadRewardedAd", &A::CreateAndLoadRewardedAd)
        .method("RequestBanner1", &A::RequestBanner1)
        .method("RequestBanner2", &A::RequestBanner2)
        .method("HideBanner", &A::HideBanner)
        .method("ViewBanner", &A::ViewBanner)
        .dump([](const A& a, eng::Json& record) {
            // Tests the pointer first, so a dump made before the ads exist records false, where
            // CheckInterstitial() and CheckRewarded() would throw.
            record["interstitialLoaded"] = a.interstitial && a.interstitial->IsLoaded();
            record["rewardedLoaded"] = a.rewardedAd && a.rewardedAd->IsLoaded();
        });

    using B = AdmobBigBanner;
    // Registered as a type of its own, with its own id, TestAds switch and position, so the large
    // banner is set up independently of AdmobAds.
    types.add<B>("AdmobBigBanner")
        .field("Android_ID", &B::Android_ID)
        .field("IOS_ID", &B::IOS_ID)
        .field("TestAds", &B::TestAds)
        .enumField("SelectBannerType", &B::SelectBannerType,
                   {{"NORMAL_BANNER_320X50", B::BannerSize::NORMAL_BANNER_320X50},
                    {"SMART_BANNER_320X100", B::BannerSize::SMART_BANNER_320X100},
                    {"MEDIUM_RECTANGLE_300X250", B::BannerSize::MEDIUM_RECTANGLE_300X250}})
        .enumField("BannerPosition", &B::BannerPosition, kPositions)
        .method("showBigBanner", &B::showBigBanner)
        .method("hideBigBanner", &B::hideBigBanner)
        .method("destroyBigBanner", &B::destroyBigBanner);
}

}  // namespace game
