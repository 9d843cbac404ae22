/*
 * Handles two taps: one on the table, which opens the close-up and writes a log line, and one on
 * the bread, which is passed on to the stage script.
 */
#include "stages/objects/kitchen/Table.h"

#include "core/MessageNames.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace soramine {

void Table::Describe(eng::ClassBuilder<Table>& c) {
    c.Inherit<RoomObject>()
        .Op("OnPointerDownTableEvent", &Table::OnPointerDownTableEvent)
        .Op("OnPointerDownPanEvent", &Table::OnPointerDownPanEvent);
}

void Table::OnPointerDownTableEvent(eng::GameObject* obj) {
    BlockInput(obj);
    OpenCloseUp(obj);
    // A null object is logged with an empty name.
    log().Line("STAGE1 == Living == ", obj ? obj->name() : std::string{});
}

void Table::OnPointerDownPanEvent(eng::GameObject* obj) {
    BlockInput(obj);
    Forward(msg::OnPointerDownPanEvent, obj);
}

}  // namespace soramine
