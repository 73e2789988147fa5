// Registers every game component type with the world's type registry.
#pragma once
#include <string>

namespace eng {
class TypeRegistry;
class World;
struct AppOptions;
}  // namespace eng
namespace game {
void registerGameTypes(eng::TypeRegistry& types);

// One per area, each in its own folder.
void registerShellTypes(eng::TypeRegistry& types);     // shell/
void registerToolTypes(eng::TypeRegistry& types);      // tools/
void registerKitchenTypes(eng::TypeRegistry& types);   // rooms/kitchen/
void registerGardenTypes(eng::TypeRegistry& types);    // rooms/garden/
void registerCrossPromoTypes(eng::TypeRegistry& types); // ads/ (cross-promotion) and the parental gate
void registerAdTypes(eng::TypeRegistry& types);        // ads/
void registerBedroomTypes(eng::TypeRegistry& types);   // rooms/bedroom/
void registerLivingTypes(eng::TypeRegistry& types);    // rooms/living/
void registerWashroomTypes(eng::TypeRegistry& types);  // rooms/washroom/
void registerGarageTypes(eng::TypeRegistry& types);    // rooms/garage/

// Before the first scene: how the local test ad network will answer, from the ads file (an
// empty name: both networks fill after a short latency). False with a message for a bad file.
bool configureTestAdNetwork(const std::string& adsFile, bool headless, std::string& error);
bool prepareGameWorld(eng::World& world, const eng::AppOptions& options, std::string& error);
}  // namespace game
