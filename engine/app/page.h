// What the browser page may ask the running game, for the page's own tests (web/test): which
// scene is showing, and where an object is on the screen, so a test can touch it as a child
// would. Nothing is asked on the desktop, where input scripts (--play) do the same job.
#pragma once

namespace eng {

class World;

void answerThePage(World& world);

// The answers, copied by the page before it asks again.
const char* pageSceneShowing();
// "x y" in screen pixels from the bottom left; "" when the object is missing, inactive or off
// the screen.
const char* pageWhereIs(const char* path);

}  // namespace eng
