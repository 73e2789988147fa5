// Sprites from the content folder: "kitchen/web" is <content>/build/art/kitchen/web.png. Sizes
// are read at once; pixels are decoded into textures when first drawn, by the renderer that
// draws them (headless runs without a screenshot decode nothing).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/graphic.h"

namespace eng {

class Renderer;
class SceneTree;

class Assets {
public:
    explicit Assets(SceneTree& world);
    ~Assets();

    const Sprite* sprite(const std::string& name);  // nullptr when there is no such file
    bool spriteExists(const std::string& name) const;
    std::string spritePath(const std::string& name) const;
    // The sprites asked for since the last call, each once: a scene's, as it loads, are every
    // picture it can show, which the renderer decodes ahead of need.
    std::vector<const Sprite*> takeAsked();
    // The window's renderer while it is open (nullptr headless): a picture of the scene is drawn
    // through it, with the pictures it already holds decoded, rather than decoding them again.
    void setDrawnBy(Renderer* renderer) { drawnBy_ = renderer; }
    Renderer* drawnBy() const { return drawnBy_; }

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    SceneTree& world_;
    Renderer* drawnBy_ = nullptr;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
