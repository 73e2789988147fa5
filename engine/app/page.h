// What the browser page may ask the running game, for the page's own tests (web/test): which
// scene is showing, and where an object is on the screen, so a test can touch it as a child
// would. Nothing is asked on the desktop, where input scripts (--play) do the same job.
#pragma once
#include <memory>

#include "engine/core/scene_tree.h"

namespace eng {

class World;

// In the browser a scene's pictures and sounds arrive while the game runs (the page fetches
// them room by room); scenes from `inner` wait until the page says their files are all there.
std::unique_ptr<SceneSource> sceneFilesFromThePage(World& world, std::unique_ptr<SceneSource> inner);

// Sounds the page fetches after the first frame: a clip named before its file has landed waits
// for it silently, and starts when the page says the file is in.
void soundsFromThePage(World& world);

void answerThePage(World& world);

// The answers, copied by the page before it asks again.
const char* pageSceneShowing();
// "x y" in screen pixels from the bottom left; "" when the object is missing, inactive or off
// the screen.
const char* pageWhereIs(const char* path);
// The clips the player hears now, one per line ("" in silence).
const char* pageSoundsHeard();
// The page has written more of its files: sounds that waited for theirs start.
void pageFilesLanded();

}  // namespace eng
