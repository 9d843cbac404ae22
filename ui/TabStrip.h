#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Ref.h"

namespace soramine {

// A row of tabs over pages: the tab whose page is showing wears the open plate and label colour,
// the others the closed ones. It only follows the pages (whoever switches them), so the tab
// logic stays where it is. tabs[i] goes with pages[i]; a tab without a page stays closed.
class TabStrip : public eng::Component {
    ENG_COMPONENT(TabStrip)
public:
    static void Describe(eng::ClassBuilder<TabStrip>& c) {
        c.Field("tabs", &TabStrip::tabs)
            .Field("pages", &TabStrip::pages)
            .Field("openSprite", &TabStrip::openSprite)
            .Field("closedSprite", &TabStrip::closedSprite)
            .Field("openLabel", &TabStrip::openLabel)
            .Field("closedLabel", &TabStrip::closedLabel);
    }

    std::vector<eng::Ref<eng::GameObject>> tabs;
    std::vector<eng::Ref<eng::GameObject>> pages;
    std::string openSprite;
    std::string closedSprite;
    eng::Color openLabel = eng::kWhite;
    eng::Color closedLabel = eng::kBlack;

    // Whether tabs[index] is drawn open; false for an index without a tab or page.
    bool IsOpen(std::size_t index) const;

    void OnEnable() override { Refresh(); }
    void Update(float dt) override;
    void Refresh();
};

}  // namespace soramine
