/*
 * Repaints a row of tabs from the active state of their pages. Update runs Refresh each time, so a
 * page switched by other code shows on its tab at the next update without notifying this
 * component.
 */
#include "ui/TabStrip.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace soramine {

bool TabStrip::IsOpen(std::size_t index) const {
    // With 3 tabs and 2 pages, index 2 fails the second test, so that tab is painted closed.
    if (index >= tabs.size() || index >= pages.size()) return false;
    const eng::GameObject* page = pages[index].get();
    return page && page->activeSelf();
}

void TabStrip::Update(float /*dt*/) {
    Refresh();
}

void TabStrip::Refresh() {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        eng::GameObject* tab = tabs[i].get();
        if (!tab) continue;
        const bool open = IsOpen(i);
        if (auto* plate = tab->GetComponent<eng::Image>()) {
            const std::string& sprite = open ? openSprite : closedSprite;
            // An empty sprite name leaves the plate as it is; a sprite already in place is not set
            // again.
            if (!sprite.empty() && plate->sprite() != sprite) plate->SetSprite(sprite);
        }
        for (const auto& child : tab->children()) {
            if (auto* label = child->GetComponent<eng::Text>())
                label->SetColor(open ? openLabel : closedLabel);
        }
    }
}

}  // namespace soramine
