#include "stages/objects/anywhere/Lamp2.h"

// Everything Lamp2 does is BlinkingLamp's; the class exists under its own name for the layouts.
