#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/MiniGameScript.h"

namespace soramine {

// The search games of the tap family: things lie over what is sought and are dragged aside
// freely; a tap on the thing sought covers the field and brings the result.
class SearchGame : public MiniGameScript {
public:
    static void Describe(eng::ClassBuilder<SearchGame>& c);

    eng::Ref<eng::GameObject> Bloker;  // input blocker over the field

    // Bound to each movable thing's drag, with the thing: it follows the finger, without limits.
    void OnDrag(eng::GameObject* obj);
    // Bound to the end of the drag: the thing stays where it was let go.
    void EndDrag() {}

    eng::Routine Minigame1Clear();

protected:
    explicit SearchGame(MiniGameShape shape) : MiniGameScript(std::move(shape)) {}

    // The thing sought was tapped.
    void Found();
};

}  // namespace soramine
