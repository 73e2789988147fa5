// Sprites from the content folder: "kitchen/web" is <content>/build/art/kitchen/web.png. Sizes
// are read at once; pixels are decoded into textures when first drawn, by the renderer that
// draws them (headless runs without a screenshot decode nothing).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/graphic.h"

namespace eng {

class SceneTree;

class Assets {
public:
    explicit Assets(SceneTree& world);
    ~Assets();

    const Sprite* sprite(const std::string& name);  // nullptr when there is no such file
    bool spriteExists(const std::string& name) const;
    std::string spritePath(const std::string& name) const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    SceneTree& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
