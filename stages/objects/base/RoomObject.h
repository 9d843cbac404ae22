#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

class GameController;
class ItemController;

// Base of the furniture components of the rooms. One piece of furniture behaves per stage: it
// reads the stage name from the stage game controller and shows or removes its contents, opens
// its close-up, forwards taps to the stage script, lets items be picked up or used on it, or
// answers that the thing is not needed now. The patterns those share live here.
//
// Child objects ("parts") are found by name or relative path under the component's own object;
// the components that register their own click handler also look in their close-up under
// "UI"/"UpWindow".
class RoomObject : public eng::Component {
public:
    static void Describe(eng::ClassBuilder<RoomObject>& c);

    // Set in the scene, or looked up under "Controller" on first use.
    eng::Ref<GameController> gamecontroller;
    eng::Ref<ItemController> itemcontroller;
    // Copy of GameController.StageName, refreshed by every set-up and read on first need: a
    // close-up that was shut since the scene started has not been set up when its taps arrive.
    std::string Stagename;

    void Start() override;

    // Set-up: copy the stage name, register this object as the one the close-up window sends
    // "Init" to when it closes, then show or remove the stage's contents.
    void Init();

    // The generic "open its close-up" tap: input off for 0.2 s, set up, open `obj`.
    void OpenTapped(eng::GameObject* obj);

    // "STAGE19" gives 19; any other name gives 0, which no stage-specific branch matches.
    static int StageNumberOf(std::string_view stageName);
    int StageNo();

    // Registers the generic opener as "OnPointerDown" + class name + suffix + "Event".
    template <class T>
    static void AddOpener(eng::ClassBuilder<T>& c, std::string_view suffix = {}) {
        c.Op("OnPointerDown" + std::string(T::kClassName) + std::string(suffix) + "Event",
             &RoomObject::OpenTapped);
    }

protected:
    // Whether a tap's effect is preceded by the 0.2 s input block in both branches of a
    // forwarder, or only when it forwards (a plain remark then leaves input on).
    enum class Debounce { Always, ForwardOnly };

    // This stage's contents; part of every set-up.
    virtual void SetUpContents() {}
    // Table sets itself up only when tapped.
    virtual bool SetsUpAtStart() const { return true; }
    // The newer components name their close-up under "UI"/"UpWindow": they register a click
    // handler on their own object, look for parts in that close-up too, and look the item
    // controller up only in room scenes.
    virtual std::string_view CloseUpName() const { return {}; }
    eng::GameObject* OwnCloseUp();

    // Copies the stage name from the controller without setting up.
    void ReadStageName();

    bool IsStage(int n) { return StageNo() == n; }
    bool StageFrom(int n) { return StageNo() >= n; }
    bool StageIn(int first, int last) { return StageNo() >= first && StageNo() <= last; }

    GameController* Controller();
    ItemController* Items();
    // The object the stage script lives on.
    std::string ScriptName();

    // The tap debounce every tap handler calls first: UI input off for 0.2 s.
    void BlockInput(eng::GameObject* touched);
    // Set up, then show `closeUp` in the close-up window.
    void OpenCloseUp(eng::GameObject* closeUp);
    // Show `closeUp` in the close-up window without setting up.
    void ShowCloseUp(eng::GameObject* closeUp);
    // Named room-object messages to the stage script.
    void Forward(std::string_view message, eng::GameObject* touched);
    void Forward(std::string_view message);
    void ForwardText(std::string_view message, const std::string& text);
    // In the stage the tap serves, forward; elsewhere the remark.
    void ForwardOrRemark(bool serves, std::string_view message, eng::GameObject* touched,
                         const std::string& remark, Debounce debounce = Debounce::Always);
    void Remark(const std::string& text);
    void Dialogue(const std::string& label);
    // Pickup: into the item bar, then the dialogue block.
    void Pickup(eng::GameObject* item, const std::string& label);
    void PickupOrRemark(bool serves, eng::GameObject* item, const std::string& label,
                        const std::string& remark);

    // Item target: the bar's selected item, and using it.
    eng::GameObject* Selected();
    bool SelectedIs(std::string_view name);
    // Uses the selected item if it is named `name`; false (nothing done) otherwise.
    bool UseSelected(std::string_view name);

    // A part, or null with a log line naming what is missing.
    eng::GameObject* Part(std::string_view path);
    // A part, or null without a word (parts that may have been picked up already).
    eng::GameObject* FindPart(std::string_view path);
    void ShowPart(std::string_view path, bool show);
    void HideIfPresent(std::string_view path);
    void RemovePart(std::string_view path);
    // The object at `path` below the first active "UI", or null with a log line.
    eng::GameObject* UiObject(std::string_view path);

    void PlaySe(const std::string& name);
    void StopSe(const std::string& name);
    // A click handler on this object's button (one is added when the object has none).
    void RegisterClick(std::function<void()> handler);

    static void SetShown(const eng::Ref<eng::GameObject>& object, bool show);
    static void SetTappable(eng::GameObject* object, bool tappable);

private:
    bool ItemLookupAllowed() const;

    eng::Ref<eng::GameObject> closeUp_;
    bool isSetUp_ = false;
};

}  // namespace soramine
