#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The wall calendar: its month pages "9" to "12" turn over one by one and round again.
class Calender : public RoomObject {
    ENG_COMPONENT(Calender)
public:
    static void Describe(eng::ClassBuilder<Calender>& c);

    // Bound per page with the page's month.
    void OnPointerDownMonthEvent(const std::string& month);
};

}  // namespace soramine
