#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/MiniGameScript.h"

namespace soramine {

// The numbers that set one word game apart from the other.
struct WordShape {
    std::string music;
    int maxnum = 6;          // most bubbles alive at once
    int wordCount = 10;      // bubbles carry wordssprite[0] up to this, not including it
    float interval = 1.0f;   // seconds between two spawn checks
    float rightStep = 0.2f;  // the bar's step for a right word
    std::string rightSound;
    std::string wrongSound;  // empty: a wrong word is silent
};

// Base of the floating-words games (chapters 5 and 20): after the opening block, bubbles pop up
// at random places in `wordsbox`, wobble and drift, and time out after 5 s. A right word fills the
// bar, a wrong one takes some back; a full bar is the result.
//
// A bubble is built from the layout template named `word`. A word picture is a bubble picture
// named after its word ("stage5/mini1/words/おやすみ"); the art carries no lettering, so the
// bubble's label "Word" writes the picture's name on it.
class WordBubbleGame : public MiniGameScript {
public:
    static void Describe(eng::ClassBuilder<WordBubbleGame>& c);

    static constexpr float kWrongStep = 0.2f;
    static constexpr int kBubbleSeconds = 5;
    // Where a bubble may appear, in wordsbox's local units.
    static constexpr float kMinX = -153, kMaxX = 182, kMinY = -251, kMaxY = 296;

    std::string word;  // the bubble template
    eng::Ref<eng::GameObject> wordsbox;
    int maxnum = 0;
    int nowwordnum = 0;
    int successnum = 0;
    std::vector<std::string> sucesswords;
    std::vector<std::string> wordssprite;

    void SerifShowFinishrow(int row) override;
    void Update(float dt) override;

    void WordInit();
    // Bound to every bubble's tap, with the bubble.
    void TouchiFukidashiEvent(eng::GameObject* obj);
    void ProgressBarMake(bool right);

    eng::Routine SerifStart();
    eng::Routine WordAdd();

    // The name of a word picture: its last path part.
    static std::string PictureName(const std::string& sprite);
    // The name of a bubble's picture; empty for anything without one.
    static std::string WordOf(const eng::GameObject& bubble);
    bool IsRightWord(const std::string& said) const;

protected:
    explicit WordBubbleGame(WordShape shape);
    void OnGameStart() override;

private:
    int LiveBubbles() const;
    // One bubble with word picture `index`, at (x, y), moving by `motion` (3 swell, 2 sideways,
    // 1 up and down).
    void AddBubble(int index, int motion, float x, float y);
    void StartMotion(eng::GameObject* bubble, int motion);

    WordShape shape_;
};

}  // namespace soramine
