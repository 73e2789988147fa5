// Registers the ad components, and installs the local test network when the program starts.
#include "engine/app/app.h"
#include "engine/core/files.h"
#include "engine/core/registry.h"
#include "game/ads/ad_calls.h"
#include "game/ads/admob_ads.h"
#include "game/ads/memory_gate.h"
#include "game/ads/nimbo_ads.h"
#include "game/ads/sdk/test_network.h"
#include "game/register.h"

namespace game {

namespace {
// Long enough to see an ad in a headless screenshot, short enough for a walkthrough.
constexpr double kHeadlessCloseAfter = 3;
}  // namespace

void registerAdTypes(eng::TypeRegistry& types) {
    registerAdCallsTypes(types);
    registerAdmobTypes(types);
    registerNimboTypes(types);
    adsdk::registerTestNetworkTypes(types);
}

bool configureTestAdNetwork(const std::string& adsFile, bool headless, std::string& error) {
    adsdk::TestNetworkConfig config;
    if (!adsFile.empty()) {
        std::string text;
        if (!eng::readTextFile(adsFile, text)) {
            error = "cannot read the ads file " + adsFile;
            return false;
        }
        if (!adsdk::parseTestNetworkConfig(text, adsFile, config, error)) return false;
    }
    if (!config.closeAfter && headless) config.closeAfter = kHeadlessCloseAfter;
    overrideSystemMemoryMB(config.memoryMB);
    adsdk::setTestNetworkConfig(std::move(config));
    return true;
}

bool prepareGameWorld(eng::World&, const eng::AppOptions& options, std::string& error) {
    return configureTestAdNetwork(options.adsFile, options.headless, error);
}

}  // namespace game
