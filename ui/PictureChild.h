#pragma once

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Math.h"

namespace soramine {

// A small picture that a UI effect adds under its own object: a square of `size` showing
// `sprite`, taking no taps.
class PictureChild {
public:
    static eng::GameObject& Add(eng::GameObject& parent, const char* name, const std::string& sprite,
                                float size);
};

}  // namespace soramine
