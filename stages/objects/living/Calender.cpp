/*
 * Turns a page by looking up the tapped month in a table of pairs, then hiding that page and
 * showing its partner.
 */
#include "stages/objects/living/Calender.h"

#include <array>
#include <string_view>
#include <utility>

namespace soramine {

namespace {

// Each page and the one under it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kNextPage{
    {{"9", "10"}, {"10", "11"}, {"11", "12"}, {"12", "9"}}};

}  // namespace

void Calender::Describe(eng::ClassBuilder<Calender>& c) {
    c.Inherit<RoomObject>().Op("OnPointerDownMonthEvent", &Calender::OnPointerDownMonthEvent);
}

// "9" leads to "10", and "12" leads back to "9". A month outside the table changes no page but
// still blocks input and plays the sound.
void Calender::OnPointerDownMonthEvent(const std::string& month) {
    BlockInput(nullptr);
    for (const auto& [page, next] : kNextPage) {
        if (page != month) continue;
        ShowPart(page, false);
        ShowPart(next, true);
        break;
    }
    PlaySe("kami");
}

}  // namespace soramine
