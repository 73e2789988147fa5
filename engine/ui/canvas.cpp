// stub: being written
#include "engine/ui/canvas.h"
namespace eng { void registerUiTypes(TypeRegistry&) {} }
