#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The dining table of stage 1: opens its close-up; the bread in it goes to the stage script.
// It sets itself up only when tapped.
class Table : public RoomObject {
    ENG_COMPONENT(Table)
public:
    static void Describe(eng::ClassBuilder<Table>& c);

    void OnPointerDownTableEvent(eng::GameObject* obj);
    // The bread in the close-up: "OnPointerDownPanEvent" with the bread.
    void OnPointerDownPanEvent(eng::GameObject* obj);

protected:
    bool SetsUpAtStart() const override { return false; }
};

}  // namespace soramine
