// tidyhouse: the engine's program with the game's types and content.
#include "engine/app/app.h"
#include "game/register.h"

int main(int argc, char** argv) {
    eng::AppConfig config;
    config.title = "Tidy House";
    config.contentDir = TH_CONTENT_DIR;
    config.registerTypes = game::registerGameTypes;
    config.prepareWorld = game::prepareGameWorld;
    return eng::runApp(argc, argv, config);
}
