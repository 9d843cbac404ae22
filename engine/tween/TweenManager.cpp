#include "engine/tween/TweenManager.h"

namespace eng {

void TweenManager::Update(float) { (void)world_; }

}  // namespace eng
