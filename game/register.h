// Registers every game component type with the world's type registry.
#pragma once
namespace eng { class TypeRegistry; }
namespace game {
void registerGameTypes(eng::TypeRegistry& types);
}
