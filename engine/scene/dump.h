// The state dump (--dump FILE): the world as JSON, for tests and tools.
//
//   {"scene": "Kitchen", "time": 5.0, "settings": {"BGSound": 1, ...}, "log": ["...", ...],
//    "objects": [{"path", "name", "tag", "active", "activeInHierarchy", "position",
//                 "localPosition", "components": ["Type", ...], "screen", "colliderScreen",
//                 ...what each type's dump hook adds}],
//    "statics": {"Type.field": 3, ...}}
//
// "screen" is where the object's picture is drawn and "colliderScreen" where its enabled box
// collider is, each [x0, y0, x1, y1] in screen pixels from the bottom left (the points input
// scripts press at); an object that draws nothing, or has no collider on, has no such key.
// Objects are listed depth-first, parents before children. Numbers are rounded to 4 decimals so
// that the same content, script and seed give the same dump byte for byte.
#pragma once
#include <string>

#include "engine/core/registry.h"

namespace eng {

class Input;
class World;

Json stateDump(World& world);
// Adds one object's "screen" and "colliderScreen" to `record`, so that a test can press on
// what the player sees without a whole dump.
void addScreenRects(const Input& input, const GameObject& object, Json& record);
// Writes stateDump as indented JSON; false with a message when the file cannot be written.
bool writeStateDump(World& world, const std::string& path, std::string& error);

}  // namespace eng
