#pragma once

#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

class myFade;

// The cycle of a tutorial marker: hidden; after `timeout` idle seconds it fades in; it stays
// until the player acts, then fades out; once faded out the cycle starts again. A player acting
// during the fade-in does not cut it short: the fade-out follows once it has finished.
class TutorialMarkerCycle : public eng::Component {
public:
    static void Describe(eng::ClassBuilder<TutorialMarkerCycle>& c);

    float addTime = 0;  // idle seconds
    int timeout = 3;
    bool istimeoutFlg = false;
    bool isFadeInflg = false, isFadeInEndflg = false;
    bool isFadeOutflg = false, isFadeOutEndflg = false;

    // Clears the five state flags: the state at the start.
    void timeoutInit();

protected:
    // One frame of the cycle; `acting` is what the mini-game reports.
    void Cycle(bool acting, float dt);
    // The pictures that fade together; the first one's fade tells when a fade is over.
    virtual std::vector<eng::GameObject*> Pictures() const = 0;

private:
    void StartFades(bool in);
    bool FadeEnded() const;
    void RemoveFades();

    std::vector<eng::Ref<myFade>> fades_;
};

}  // namespace soramine
