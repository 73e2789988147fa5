// Registers every game component type with the world's type registry.
#pragma once
namespace eng { class TypeRegistry; }
namespace game {
void registerGameTypes(eng::TypeRegistry& types);

// One per area, each in its own folder.
void registerShellTypes(eng::TypeRegistry& types);     // shell/
void registerToolTypes(eng::TypeRegistry& types);      // tools/
void registerKitchenTypes(eng::TypeRegistry& types);   // rooms/kitchen/
void registerGardenTypes(eng::TypeRegistry& types);    // rooms/garden/
void registerCrossPromoTypes(eng::TypeRegistry& types); // ads/ (cross-promotion) and the parental gate
}  // namespace game
