/*
 * Keeps one share sheet per world and supplies a clipboard version that copies the text and shows
 * a timed notice. The subject and picture are ignored there.
 */
#include "services/share/ShareSheet.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/PlatformHooks.h"
#include "ui/CountDelete.h"

namespace soramine {

namespace {

struct ShareSheetSlot {
    std::unique_ptr<ShareSheet> sheet;
};

}  // namespace

ShareSheet& ShareSheet::Of(eng::World& world) {
    ShareSheetSlot& slot = world.Extension<ShareSheetSlot>();
    if (!slot.sheet) slot.sheet = std::make_unique<ClipboardShareSheet>(world);
    return *slot.sheet;
}

void ShareSheet::Install(eng::World& world, std::unique_ptr<ShareSheet> sheet) {
    // The sheet held until now is destroyed, so a reference from Of must not outlive this call.
    world.Extension<ShareSheetSlot>().sheet = std::move(sheet);
}

void ClipboardShareSheet::Share(const std::string& text, const std::string& /*subject*/,
                                const std::filesystem::path& /*picture*/) {
    // If the copy fails there is no notice, so the player is never told of a copy that did not
    // happen.
    if (!platform::CopyToClipboard(world_, text)) return;
    world_.log().Write("シェア用の文章をクリップボードにコピーしました");
    // A short note at the bottom of the screen, gone after two seconds.
    eng::GameObject& notice = world_.CreateObject("ShareNotice");
    notice.transform().localPosition = {0, -380, 0};
    notice.AddComponent<eng::RectTransform>()->SetSize({520, 70});
    auto* back = notice.AddComponent<eng::Image>();
    back->SetColor({0.1f, 0.1f, 0.1f, 0.85f});
    // Lets taps pass through the notice's background to whatever lies below.
    back->SetRaycastTarget(false);
    // As a child of the notice, the text disappears with it; its 500 by 60 box leaves a margin of
    // 10 at the sides and 5 above and below.
    eng::GameObject& label = world_.CreateObject("Text", &notice);
    label.AddComponent<eng::RectTransform>()->SetSize({500, 60});
    auto* caption = label.AddComponent<eng::Text>();
    caption->SetText(kNoticeText);
    caption->SetFontSize(24);
    caption->SetAlignment(eng::TextAnchor::MiddleCenter);
    notice.AddComponent<CountDelete>()->timeout = 2;
}

}  // namespace soramine
