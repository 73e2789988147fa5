// tidyhouse_station_demo: the game's program with the demonstration chain's types added, on the
// stations' test content. Built for the tests only; the game itself never carries the chain.
#include "engine/app/app.h"
#include "engine/core/registry.h"
#include "game/register.h"
#include "tests/game/stations/demo/station_demo.h"

namespace {
void registerTypes(eng::TypeRegistry& types) {
    game::registerGameTypes(types);
    game::registerStationDemo(types);
}
}  // namespace

int main(int argc, char** argv) {
    eng::AppConfig config;
    config.title = "Tidy House station demo";
    config.contentDir = TH_TEST_DATA "/stations";
    config.registerTypes = registerTypes;
    config.prepareWorld = game::prepareGameWorld;
    return eng::runApp(argc, argv, config);
}
