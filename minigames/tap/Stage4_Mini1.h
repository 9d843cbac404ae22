#pragma once

#include <array>
#include <string_view>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "minigames/MiniGameScript.h"

namespace soramine {

// Chapter 4 opens in her hospital room in a mess: tap the seven things away, each with a
// sparkle; the photo stand lying face down stands up again. The seventh hands over to the room.
class Stage4_Mini1 : public MiniGameScript {
    ENG_COMPONENT(Stage4_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage4_Mini1>& c);

    static constexpr std::size_t kItemCount = 7;
    // The items, in the order of Shines.
    static constexpr std::array<std::string_view, kItemCount> kItems = {
        "book", "petbottle", "towei_white", "gomi", "towei_orange", "phone", "picture02"};

    Stage4_Mini1();

    std::vector<eng::Ref<eng::GameObject>> Shines;  // the sparkles, "<item>_shine", in item order
    std::array<bool, kItemCount> isshines{};
    eng::Ref<eng::GameObject> picture01;  // the photo stand, upright
    int GomiCount = 0;

    // Bound to each item's tap, with the item.
    void DeleteObj(eng::GameObject* obj);
    void Update(float dt) override;

    // The index of an item's name in kItems; -1 for any other name.
    static int ItemIndex(std::string_view name);
};

}  // namespace soramine
