// stub: being written
#include "engine/input/input.h"
namespace eng {
struct Input::Impl {};
Input::Input(World& w) : world_(w) {}
Input::~Input() = default;
void Input::push(PointerAction a) { queue_.push_back(a); }
void Input::dispatch() { queue_.clear(); }
std::optional<Vec2> Input::screenPointOf(const GameObject&) const { return std::nullopt; }
}
