#include "stages/objects/anywhere/Lamp.h"

// Everything Lamp does is BlinkingLamp's; the class exists under its own name for the layouts.
