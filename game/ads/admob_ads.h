// The primary network's adapters.
//
// AdmobAds owns the interstitial, the rewarded ad and two small banners. It initialises the
// network above the memory gate, creates and loads the first interstitial 3 s after the
// network is ready and the first rewarded ad after 6 s, loads them again after use, and hands
// every network event over to the main thread (the network's executor) before acting on it.
// AdmobBigBanner owns one large banner that panels show while they are open; it is not gated.
//
// Both follow the singleton rule: the first registers itself in `instance`, later copies
// destroy their own object; every copy keeps its object across scene loads.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/object.h"
#include "game/ads/sdk/ad_sdk.h"

namespace eng { class TypeRegistry; }

namespace game {

// The primary network's public sample ids, used in test mode.
inline constexpr const char* kSampleInterstitialId = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kSampleBannerId = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kSampleRewardedId = "ca-app-pub-3940256099942544/5224354917";

// What the ad paths throw when an object they need is not there; the facade catches it.
class AdMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T> T& requireAd(T* pointer, const char* what) {
    if (!pointer) throw AdMissing(std::string(what) + " is missing");
    return *pointer;
}

// Makes the singleton rule's "keep the object alive" and callbacks safe after destruction.
using AliveToken = std::shared_ptr<bool>;

class AdmobAds : public eng::Component {
public:
    enum class AdSizes { Banner = 0, SmartBanner = 1 };

    static AdmobAds* instance;

    std::shared_ptr<adsdk::InterstitialAd> interstitial;
    std::shared_ptr<adsdk::RewardedAd> rewardedAd;
    std::shared_ptr<adsdk::BannerView> bannerView1, bannerView2;

    std::string Admob_Interstitial_Android;
    std::string Admob_Rewarded_Android;
    std::string Admob_Banner_Android1, Admob_Banner_Android2;
    std::string Admob_Interstitial_IOS, Admob_Rewarded_IOS, Admob_Banner_IOS;
    AdSizes _bannerType = AdSizes::Banner;
    adsdk::AdPosition _bannerPosition1 = adsdk::AdPosition::Bottom;
    adsdk::AdPosition _bannerPosition2 = adsdk::AdPosition::Top;
    bool TestAds = true;
    bool TwoBanners = false;
    // What every request says about the audience, set on the network before it initialises
    // (this game: child-directed, rated G).
    adsdk::TagForChildDirectedTreatment tagForChildDirectedTreatment = adsdk::TagForChildDirectedTreatment::Unspecified;
    adsdk::MaxAdContentRating maxAdContentRating = adsdk::MaxAdContentRating::Unspecified;

    void start() override;
    void onDestroy() override;

    static bool IsValidSDK();
    void FT_RequestInterstitial();
    void RequestInterstitial();
    void FT_CreateAndLoadRewardedAd();
    void CreateAndLoadRewardedAd();
    void RequestBanner1();
    void RequestBanner2();
    void HideBanner();
    void ViewBanner();
    bool CheckInterstitial();
    void ShowInterstitial();
    bool CheckRewarded();
    void ShowRewarded();

    // Network events: each only queues its work for the next frame on the main thread.
    void HandleUserEarnedReward(const void* sender, const adsdk::Reward& args);
    void HandleRewardedAdClosed(const void* sender, const adsdk::EventArgs& args);
    void HandleOnAdClosed(const void* sender, const adsdk::EventArgs& args);

private:
    void log(const std::string& line);
    void createInterstitial();
    void requestBanner(const char* logLine, const std::string& id, adsdk::AdPosition position,
                       std::shared_ptr<adsdk::BannerView>& slot);
    void onMainThread(std::function<void()> action);
    AliveToken alive_ = std::make_shared<bool>(true);
};

class AdmobBigBanner : public eng::Component {
public:
    enum class BannerSize { NORMAL_BANNER_320X50 = 0, SMART_BANNER_320X100 = 1, MEDIUM_RECTANGLE_300X250 = 2 };

    static AdmobBigBanner* instance;

    std::string Android_ID;
    std::string IOS_ID;
    bool TestAds = true;
    BannerSize SelectBannerType = BannerSize::NORMAL_BANNER_320X50;
    adsdk::AdPosition BannerPosition = adsdk::AdPosition::Bottom;
    std::shared_ptr<adsdk::BannerView> bannerView;
    std::string adUnitId;

    void awake() override;
    void onDestroy() override;

    void showBigBanner();
    void hideBigBanner();
    void destroyBigBanner();
};

void registerAdmobTypes(eng::TypeRegistry& types);

}  // namespace game
