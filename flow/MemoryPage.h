#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

class QueryManager;

// The stage select's 思い出 page: every after story the player has unlocked (its rewarded video
// watched, `shortstory_flg` 1), in chapter order, each one a button that plays it again. A story
// stays here once unlocked, read to the end or not, so quitting at the memory card loses nothing.
// The page is a window of "UI" (its "closebtn" and Escape or a right click close it).
class MemoryPage : public eng::Component {
    ENG_COMPONENT(MemoryPage)
public:
    static void Describe(eng::ClassBuilder<MemoryPage>& c);

    eng::Ref<QueryManager> querymanager;  // the single instance when empty
    eng::Ref<eng::GameObject> Panel;      // the page, shown by Open
    eng::Ref<eng::GameObject> List;       // the rows are made here from "StageSelectBtn"
    eng::Ref<eng::GameObject> Empty;      // shown when nothing is unlocked yet
    eng::Ref<eng::GameObject> Blocker;    // takes every tap once a scene change has begun

    static constexpr float kRowX = 271;
    static constexpr float kFirstRowY = -60;
    static constexpr float kRowStep = 100;

    void Update(float dt) override;

    void Open();
    void Close();
    // Plays chapter's after story again; the story leads back here, not on to the next chapter.
    void Read(int chapter);

    // Chapters whose after story is unlocked, in order.
    std::vector<int> Unlocked();
    // The picture of a chapter's memory card, as the chapter's own scenes name it.
    static std::string MemorySpriteOf(int chapter);

private:
    void MakeRow(int chapter, int index);
    void OnSceneMissing(const std::string& scene);
};

}  // namespace soramine
