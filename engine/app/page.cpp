#include "engine/app/page.h"

#include <cstdio>
#include <string>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace eng {
namespace {

World* asked = nullptr;
World* hearing = nullptr;  // told when the page has landed more files
std::string answer;  // lives until the next question, for the page to copy

// The page's answer (Module[question](text)) as a yes or no; `otherwise` where it cannot be
// asked (on the desktop, or before the page has set the question up).
bool askThePage(const char* question, const std::string& text, bool otherwise) {
#if defined(__EMSCRIPTEN__)
    return EM_ASM_INT({
        var ask = Module[UTF8ToString($0)];
        return ask ? ask(UTF8ToString($1)) : $2;
    }, question, text.c_str(), static_cast<int>(otherwise)) != 0;
#else
    (void)question;
    (void)text;
    return otherwise;
#endif
}

// Whether the page holds every file of the scene; asking also tells the page to show its
// loading bar and to fetch that scene's files first.
bool pageHasFilesOf(const std::string& scene) { return askThePage("tidyhouseFilesOf", scene, true); }

// Whether the page is still fetching the file at `path`.
bool pageBringsLater(const std::string& path) { return askThePage("tidyhouseFileComing", path, false); }

class PageSceneSource : public SceneSource {
public:
    PageSceneSource(World& world, std::unique_ptr<SceneSource> inner) : world_(world), inner_(std::move(inner)) {}

    SceneBuild prepare(SceneTree& tree, const std::string& name) override { return inner_->prepare(tree, name); }

    bool ready(const std::string& name) override {
        const bool there = pageHasFilesOf(name);
        if (!there && waitingFor_ != name) world_.log().line("page: \"" + name + "\" waits for its files");
        if (there && waitingFor_ == name) world_.log().line("page: the files of \"" + name + "\" are in");
        waitingFor_ = there ? "" : name;
        return there && inner_->ready(name);
    }

private:
    World& world_;
    std::unique_ptr<SceneSource> inner_;
    std::string waitingFor_;
};

}  // namespace

std::unique_ptr<SceneSource> sceneFilesFromThePage(World& world, std::unique_ptr<SceneSource> inner) {
    return std::make_unique<PageSceneSource>(world, std::move(inner));
}

void soundsFromThePage(World& world) {
    hearing = &world;
    world.audio().expectLateFiles(pageBringsLater);
}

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

const char* pageSoundsHeard() {
    answer.clear();
    if (asked)
        for (const std::string& clip : asked->audio().heardClips()) answer += clip + "\n";
    return answer.c_str();
}

void pageFilesLanded() {
    if (hearing) hearing->audio().filesArrived();
}

}  // namespace eng

#if defined(__EMSCRIPTEN__)
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* tidyhouse_scene() { return eng::pageSceneShowing(); }
EMSCRIPTEN_KEEPALIVE const char* tidyhouse_where(const char* path) { return eng::pageWhereIs(path); }
EMSCRIPTEN_KEEPALIVE const char* tidyhouse_sounds() { return eng::pageSoundsHeard(); }
EMSCRIPTEN_KEEPALIVE void tidyhouse_files_landed() { eng::pageFilesLanded(); }
}
#endif
