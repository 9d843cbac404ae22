#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "scenario/CSVReader.h"
#include "services/ads/VideoAds.h"

namespace eng {
class Text;
}

namespace soramine {

class GameController;
class QueryManager;

// The hint window of a room stage: two hints and an answer per stage from the "HINT" sheet, each
// unlocked in turn by a watched rewarded video and kept in the progress table.
class HintController : public eng::Component {
    ENG_COMPONENT(HintController)
public:
    static void Describe(eng::ClassBuilder<HintController>& b);

    // Scene links; the controller is looked up at "Controller"/"GameController" when empty.
    eng::Ref<GameController> gamecontroller;
    eng::Ref<eng::GameObject> HintWindow;
    // Tab pages; each has a child "box", the locked panel with its video button.
    eng::Ref<eng::GameObject> Hint1Window;
    eng::Ref<eng::GameObject> Hint2Window;
    eng::Ref<eng::GameObject> Hint3Window;
    eng::Ref<eng::GameObject> Hint2Tab;
    eng::Ref<eng::GameObject> Hint3Tab;
    eng::Ref<QueryManager> querymanager;  // the single instance when empty
    // The text area; its label is "Viewport"/"Content".
    eng::Ref<eng::GameObject> ScrollView;
    eng::Ref<eng::GameObject> HintErrWindow;

    bool isHint1ViewActive = false;
    bool isHint2ViewActive = false;
    bool isHint3ViewActive = false;

    std::vector<std::string> hintlist;
    std::vector<std::string> anserlist;
    // [hint1_flg, hint2_flg, hint3_flg] and [answer1_flg, answer2_flg]; 9 locked, 1 unlocked.
    std::array<int, 3> isHints{9, 9, 9};
    std::array<int, 2> isAnsers{9, 9};

    void Awake() override;
    void OnDestroy() override;

    void HintLoad();
    void Init();
    void HintMake();
    void Hint1DownBtn();
    void Hint2DownBtn();
    void Hint3DownBtn();
    void RewardCall();
    // The rewarded video's result; subscribed only while a video is on.
    void RewardHandler(VideoAds::REWARD_RESULT result);
    void Rewardok();
    void HintErrWindowClose();

    // [start, end) of the five-row window of the first row whose column 0 begins with label (a
    // later such row inside the window moves it); both 0 when the sheet cannot give it.
    static std::array<int, 2> LabelWindow(const CSVReader::Table& rows, std::string_view label);

private:
    static constexpr int kLocked = 9;
    static constexpr int kUnlocked = 1;

    GameController* Controller();
    QueryManager* Store();
    int StageNo();
    eng::Text* Label();
    void ReadFlags();
    void ShowText(const std::string& text);
    void HideText();
    void ShowErrorWindow();
    void PlaySe(const std::string& name);
    static void SetActive(const eng::Ref<eng::GameObject>& object, bool on);
    static void SetBox(const eng::Ref<eng::GameObject>& page, bool on);
    // What every tab press shares: the key click, then only page `page` (0 to 2) shown and marked.
    void SelectPage(int page);
    std::string Hint(std::size_t i) const;
    std::string Answer(std::size_t i) const;

    eng::Ref<eng::Text> label_;
};

}  // namespace soramine
