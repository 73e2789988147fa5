// The local test network: both ad networks served from this machine, the way they behave in
// test mode, so that every ad path can be played and tested without a connection.
//
// TestAdServer holds the networks' state and rules, free of the engine: loads complete after
// the network's latency with a fill, a no-fill or a load error; a loaded ad is used up when
// shown; a show can be set to fail; one full-screen ad shows at a time. A rewarded ad counts
// down `rewardSeconds`, then grants its reward; closing it earlier skips the reward. Time is
// whatever the owner passes to advance() (the component passes unscaled frame time, so ads
// run while the game's time is stopped, as a real ad does).
//
// TestAdNetwork is the component (scene data, with the other ad objects; the singleton rule of
// the ad objects applies) that installs the server, steps it every frame, runs the main
// thread's queued actions, and draws what the server shows on its own top canvas: a
// full-screen test interstitial plainly labelled as one, with a large close button; a rewarded
// test ad with its countdown; banners at their size and anchor. Everything an ad shows catches
// every tap, so nothing of the game underneath can be touched while it is up. With
// `closeAfter` set (headless runs), the network taps the close button itself through the
// input path once an ad has been up that long.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/ads/sdk/ad_sdk.h"

namespace eng {
class TypeRegistry;
class Text;
}  // namespace eng

namespace adsdk {

// How one network answers, set from the ads file.
struct NetworkBehaviour {
    enum class Failure { None, NoFill, LoadError, ShowFailure };
    double latency = 0.5;  // seconds from a load to its answer
    Failure failure = Failure::None;
};

struct TestNetworkConfig {
    NetworkBehaviour primary;
    NetworkBehaviour secondary;
    double rewardSeconds = 3;
    std::optional<double> closeAfter;  // seconds an ad stays up before it closes itself
    std::optional<int> memoryMB;       // the device memory the game is told, when set
    // The network acts as if the game had not said that the player is a child: it sees every
    // request without the child-directed settings, and refuses it, as a review would.
    bool withoutChildFlags = false;
};

// Reads an ads file's text; false with a message naming the file and the key at fault.
//   {"primary": {"latency": 0.5, "failure": "none"}, "secondary": {"failure": "noFill"},
//    "rewardSeconds": 3, "closeAfter": 2, "memoryMB": 1024,
//    "withoutChildFlags": true}
// failure: "none", "noFill", "loadError" or "showFailure".
bool parseTestNetworkConfig(const std::string& text, const std::string& file, TestNetworkConfig& out,
                            std::string& error);

class TestAdServer;

// What a full-screen ad on show is.
struct ShowingAd {
    enum class Kind { None, Interstitial, Rewarded };
    enum class Network { Primary, Secondary };
    Kind kind = Kind::None;
    Network network = Network::Primary;
    std::string adUnit;  // ad unit id or placement id
    double elapsed = 0;
    bool rewardGranted = false;
    double rewardLeft() const;  // seconds of countdown still to run (rewarded)
    double rewardSeconds = 0;
};

// One ad request as the network received it: who asked, for what, and what it said about the
// audience. A request that does not say "a child, rated G" (primary) or "a child" (secondary)
// is refused: it loads nothing.
struct RequestRecord {
    ShowingAd::Network network = ShowingAd::Network::Primary;
    std::string adUnit;
    bool childDirected = false;  // primary: tagged for child-directed treatment; secondary: its flag
    MaxAdContentRating maxRating = MaxAdContentRating::Unspecified;  // primary only
    bool refused = false;
};

// The state both ad objects of the primary network share with the server.
struct FullScreenState {
    enum class Kind { Interstitial, Rewarded } kind;
    std::string adUnitId;
    bool loaded = false;
    bool loading = false;
    double loadLeft = 0;
    bool destroyed = false;
};

class TestAdServer : public PrimaryNetwork, public SecondaryNetwork, public std::enable_shared_from_this<TestAdServer> {
public:
    explicit TestAdServer(TestNetworkConfig config, std::function<void(const std::string&)> log = {});

    const TestNetworkConfig& config() const { return config_; }

    // PrimaryNetwork.
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    RequestConfiguration GetRequestConfiguration() const override { return requestConfiguration_; }
    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    MainThreadDispatcher& mainThread() override { return dispatcher_; }

    // SecondaryNetwork.
    void Initialize(const std::string& gameId, bool testMode, bool childDirected) override;
    void Load(const std::string& placementId, LoadListener* listener) override;
    void Show(const std::string& placementId, ShowListener* listener) override;
    void forget(const void* listener) override;

    bool initialized() const override { return primaryReady_ || secondaryReady_; }
    bool primaryInitialized() const { return primaryReady_; }
    bool secondaryInitialized() const { return secondaryReady_; }
    const std::string& secondaryGameId() const { return gameId_; }
    bool secondaryTestMode() const { return testMode_; }
    bool secondaryChildDirected() const { return childDirected_; }
    // Every load asked of either network, in order.
    const std::vector<RequestRecord>& requests() const { return requests_; }

    // Moves time on: loads answer, countdowns run, a rewarded ad grants its reward.
    void advance(double seconds);
    // The close button: ends the ad on show and tells its listeners.
    void closeShowing();
    const ShowingAd& showing() const { return showing_; }

    struct BannerInfo {
        std::string adUnitId;
        AdSize size;
        AdPosition position;
    };
    // The banners that are loaded and not hidden, oldest first.
    std::vector<BannerInfo> visibleBanners() const;

    // Used by the ad objects.
    void loadFullScreen(const std::shared_ptr<FullScreenState>& state);
    void showFullScreen(const std::shared_ptr<FullScreenState>& state, const void* sender,
                        std::function<void()> closed, std::function<void(const Reward&)> earned);
    struct BannerState {
        std::string adUnitId;
        AdSize size;
        AdPosition position;
        bool loaded = false, loading = false, hidden = false, destroyed = false;
        double loadLeft = 0;
        std::uint64_t order = 0;
    };
    void loadBanner(const std::shared_ptr<BannerState>& state);

private:
    void say(const std::string& line) const;
    // Records a load; false when the network refuses it.
    bool admit(ShowingAd::Network network, const std::string& unit);
    bool beginShow(ShowingAd::Kind kind, ShowingAd::Network network, const std::string& unit);

    TestNetworkConfig config_;
    std::function<void(const std::string&)> log_;
    MainThreadDispatcher dispatcher_;
    bool primaryReady_ = false;
    std::vector<std::function<void()>> initCallbacks_;
    bool secondaryReady_ = false;
    std::string gameId_;
    bool testMode_ = false;
    bool childDirected_ = false;
    RequestConfiguration requestConfiguration_;
    std::vector<RequestRecord> requests_;

    std::vector<std::weak_ptr<FullScreenState>> fullScreen_;
    std::vector<std::weak_ptr<BannerState>> banners_;
    std::uint64_t bannerOrder_ = 0;

    struct PlacementLoad {
        std::string placement;
        LoadListener* listener;
        double left;
    };
    std::vector<PlacementLoad> placementLoads_;
    std::map<std::string, bool> placementLoaded_;

    ShowingAd showing_;
    // Who hears the end of the ad on show.
    std::function<void()> onClosed_;
    std::function<void(const Reward&)> onEarned_;
    ShowListener* showListener_ = nullptr;
};

// How the next test network to wake answers (the program sets it from --ads FILE before the
// first scene loads; defaults otherwise). Like the networks it stands in for, it is one per
// process.
void setTestNetworkConfig(TestNetworkConfig config);
const TestNetworkConfig& testNetworkConfig();

class TestAdNetwork : public eng::Component {
public:
    static TestAdNetwork* instance;

    // Taken from testNetworkConfig() when the component wakes.
    TestNetworkConfig config;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void closeAd();  // the close button of a full-screen ad
    TestAdServer* server() { return server_.get(); }

    // Every frame: what the server shows, drawn.
    void present();

private:
    eng::GameObject* makePanel(const std::string& name, const std::string& label, eng::Text*& detail);
    eng::GameObject* bannerObject(std::size_t index);
    void tapClose();

    std::shared_ptr<TestAdServer> server_;
    eng::GameObject* canvas_ = nullptr;
    eng::GameObject* banners_ = nullptr;
    eng::GameObject* interstitial_ = nullptr;
    eng::GameObject* rewarded_ = nullptr;
    eng::Text* interstitialDetail_ = nullptr;
    eng::Text* rewardedDetail_ = nullptr;
    std::vector<eng::GameObject*> bannerObjects_;
    bool closeTapped_ = false;
};

void registerTestNetworkTypes(eng::TypeRegistry& types);

}  // namespace adsdk
