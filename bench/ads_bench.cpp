// The ad objects' cost. A frame of the kitchen with the ad objects kept from the splash and the
// local test network answering, against the kitchen on its own; and a frame with a test
// interstitial on show (its panel drawn on the top canvas). Target: the ad objects add at most
// 0.05 ms to a frame's update; drawing a frame with the interstitial at most 5 ms (software).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/render/renderer.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "game/ads/sdk/test_network.h"
#include "game/register.h"

namespace {

const std::string kContent = TH_CONTENT_DIR;

std::unique_ptr<eng::World> kitchen(bool withAds) {
    auto world = std::make_unique<eng::World>();
    world->log().setEcho(false);
    world->setContentDir(kContent);
    game::registerGameTypes(world->types());
    std::vector<std::string> scenes;
    std::string error;
    eng::readSceneList(kContent, scenes, error);
    world->setSceneList(scenes);
    world->setSceneSource(std::make_unique<eng::SceneLoader>());
    game::configureTestAdNetwork("", false, error);
    if (withAds) {
        world->loadSceneNow("Splash");
        for (int i = 0; i < 60 * 8; ++i) world->step(1 / 60.f);
        world->loadScene("Kitchen");
        world->step(1 / 60.f);
    } else {
        world->loadSceneNow("Kitchen");
    }
    return world;
}

void BM_KitchenFrame(benchmark::State& state) {
    auto world = kitchen(state.range(0) != 0);
    for (auto _ : state) world->step(1 / 60.f);
    state.SetLabel(state.range(0) ? "with the ad objects" : "without");
}
BENCHMARK(BM_KitchenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DrawInterstitialOverTheKitchen(benchmark::State& state) {
    auto world = kitchen(true);
    for (int i = 0; i < 60 * 4 && adsdk::TestAdNetwork::instance->server()->showing().kind == adsdk::ShowingAd::Kind::None; ++i)
        world->step(1 / 60.f);
    if (adsdk::TestAdNetwork::instance->server()->showing().kind == adsdk::ShowingAd::Kind::None)
        state.SkipWithError("no interstitial showed");
    auto renderer = eng::Renderer::createSoftware(world->screen().width, world->screen().height);
    for (auto _ : state) renderer->draw(*world);
}
BENCHMARK(BM_DrawInterstitialOverTheKitchen)->Unit(benchmark::kMillisecond);

}  // namespace
