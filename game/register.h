// Registers every game component type with the world's type registry.
#pragma once
namespace eng { class TypeRegistry; }
namespace game {
void registerGameTypes(eng::TypeRegistry& types);

// One per area, each in its own folder.
void registerShellTypes(eng::TypeRegistry& types);     // shell/
void registerToolTypes(eng::TypeRegistry& types);      // tools/
void registerStationTypes(eng::TypeRegistry& types);   // stations/ (demonstration and shared types)
void registerKitchenTypes(eng::TypeRegistry& types);   // rooms/kitchen/
void registerGarageTypes(eng::TypeRegistry& types);    // rooms/garage/
}  // namespace game
