/*
 * Answers questions about one remembered world as C strings, all through one shared buffer, so
 * asking where an object is also overwrites the last scene name.
 */
#include "engine/app/page.h"

#include <cstdio>
#include <string>

#include "engine/input/input.h"
#include "engine/scene/world.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace eng {
namespace {

World* asked = nullptr;
std::string answer;  // lives until the next question, for the page to copy

}  // namespace

// Only the address is kept, so the world must outlive every later question.
void answerThePage(World& world) { asked = &world; }

const char* pageSceneShowing() {
    answer = asked ? asked->sceneName() : "";
    return answer.c_str();
}

const char* pageWhereIs(const char* path) {
    answer.clear();
    GameObject* object = asked && path ? asked->find(path) : nullptr;
    if (!object || !object->activeInHierarchy()) return answer.c_str();
    if (auto point = asked->input().screenPointOf(*object)) {
        char text[64];
        // %g drops trailing zeros: 512.5 and 300 give "512.5 300".
        std::snprintf(text, sizeof text, "%g %g", point->x, point->y);
        answer = text;
    }
    return answer.c_str();
}

}  // namespace eng

#if defined(__EMSCRIPTEN__)
extern "C" {
// EMSCRIPTEN_KEEPALIVE stops the linker dropping a function no C++ here calls; C linkage keeps its
// name unmangled.
EMSCRIPTEN_KEEPALIVE const char* tidyhouse_scene() { return eng::pageSceneShowing(); }
EMSCRIPTEN_KEEPALIVE const char* tidyhouse_where(const char* path) { return eng::pageWhereIs(path); }
}
#endif
