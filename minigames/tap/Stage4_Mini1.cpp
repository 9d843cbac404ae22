/*
 * Runs a tidying game: each tapped item is destroyed, its sparkle is shown and begins to fade, and
 * the count moves toward the hand-over to "Stage4". DeleteObj marks the sparkle in isshines, and
 * Update watches the marked ones to remove their fade component when it has ended.
 */
#include "minigames/tap/Stage4_Mini1.h"

#include "core/GameController.h"
#include "engine/scene/World.h"
#include "ui/myFade.h"

namespace soramine {

namespace {

constexpr std::string_view kShineSuffix = "_shine";

}  // namespace

void Stage4_Mini1::Describe(eng::ClassBuilder<Stage4_Mini1>& c) {
    c.Inherit<MiniGameScript>()
        .Field("Shines", &Stage4_Mini1::Shines)
        .Field("picture01", &Stage4_Mini1::picture01)
        .Op("DeleteObj", &Stage4_Mini1::DeleteObj);
}

Stage4_Mini1::Stage4_Mini1() : MiniGameScript(MiniGameShape{.music = "stage_sub"}) {}

int Stage4_Mini1::ItemIndex(std::string_view name) {
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        if (kItems[i] == name) return static_cast<int>(i);
    }
    return -1;
}

void Stage4_Mini1::DeleteObj(eng::GameObject* obj) {
    if (!obj || obj->destroyPending()) return;
    GameController::OnPointterEvent(world(), obj);
    const std::string name = obj->name();
    const std::string shineName = name + std::string(kShineSuffix);
    for (const auto& shine : Shines) {
        // The sparkle is found by name, so tapping "gomi" shows "gomi_shine"; an item without a
        // sparkle is still removed and counted.
        if (!shine || shine->name() != shineName) continue;
        shine->SetActive(true);
        if (auto* fade = shine->GetComponent<myFade>()) {
            fade->isFadeOut = true;
            fade->isFadeIn = false;
            fade->ismyFadeEnd = false;
        }
    }
    const int index = ItemIndex(name);
    if (index >= 0) isshines[static_cast<std::size_t>(index)] = true;
    world().Destroy(obj);
    PlaySe("kirari");
    if (name == "picture02" && picture01) picture01->SetActive(true);
    GomiCount += 1;
    // The test is for equality, so the hand-over happens at the seventh item and not again. Items
    // count whatever their name, even those ItemIndex does not know.
    if (GomiCount == static_cast<int>(kItemCount)) HandOver("Stage4");
}

void Stage4_Mini1::Update(float /*dt*/) {
    for (std::size_t i = 0; i < kItemCount; ++i) {
        // Here the sparkle is found by index, not by name, so Shines must keep the order of
        // kItems.
        if (!isshines[i] || i >= Shines.size() || !Shines[i]) continue;
        auto* fade = Shines[i]->GetComponent<myFade>();
        if (!fade || !fade->ismyFadeEnd) continue;
        // Only the fade component goes, not the sparkle object; clearing the mark ends the watch
        // on it.
        world().Destroy(fade);
        isshines[i] = false;
    }
}

}  // namespace soramine
