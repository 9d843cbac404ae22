/*
 * Gives furniture components their lookups and tap actions, built on two controllers found on
 * demand. Init copies the stage name, makes this object the controller's WindowActiveObj and calls
 * SetUpContents; Start runs it unless a tap already did, and OpenCloseUp runs it before each
 * opening. The controllers and the close-up are kept in Refs and sought again when those are
 * empty. Messages go to the object named after the stage. When a controller or part is missing,
 * the step that needs it is skipped.
 */
#include "stages/objects/base/RoomObject.h"

#include <charconv>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/StageLookup.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace soramine {

void RoomObject::Describe(eng::ClassBuilder<RoomObject>& c) {
    c.Field("gamecontroller", &RoomObject::gamecontroller)
        .Field("itemcontroller", &RoomObject::itemcontroller)
        .Op("Init", &RoomObject::Init);
}

int RoomObject::StageNumberOf(std::string_view stageName) {
    constexpr std::string_view kPrefix = "STAGE";
    if (!stageName.starts_with(kPrefix)) return 0;
    std::string_view digits = stageName.substr(kPrefix.size());
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // "STAGE19" is read to its end and gives 19; "STAGE", "STAGE19b", "STAGE-1" and a number too
    // large for int all give 0.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || number < 0)
        return 0;
    return number;
}

void RoomObject::Start() {
    // On a close-up that was shut at the scene's start, Start comes with the first opening, whose
    // tap has set the object up already; doing it again would undo what that tap showed.
    if (SetsUpAtStart() && !isSetUp_) Init();
}

void RoomObject::Init() {
    // Start checks this flag, so a set-up done by a tap is not repeated by a later Start. Direct
    // calls to Init ignore it and set up again.
    isSetUp_ = true;
    // The name comes first because SetUpContents chooses what to show by stage.
    ReadStageName();
    if (GameController* controller = Controller()) controller->WindowActiveObj = &gameObject();
    SetUpContents();
}

int RoomObject::StageNo() {
    // Only an empty copy is read here, so a changed controller name shows after the next Init.
    // With no controller the copy stays empty and the result is 0.
    if (Stagename.empty()) ReadStageName();
    return StageNumberOf(Stagename);
}

void RoomObject::ReadStageName() {
    // Without a controller the previous copy stays as it was.
    if (GameController* controller = Controller()) Stagename = controller->StageName;
}

void RoomObject::OpenTapped(eng::GameObject* obj) {
    BlockInput(obj);
    OpenCloseUp(obj);
}

// ---------------------------------------------------------------- lookups

GameController* RoomObject::Controller() {
    if (!gamecontroller) gamecontroller = FindGameController(world());
    return gamecontroller.get();
}

// A component without a close-up name may search in any scene. For the others a part matches
// anywhere in the scene name, so "Ending" is barred by "End"; letter case counts.
bool RoomObject::ItemLookupAllowed() const {
    if (CloseUpName().empty()) return true;
    const std::string& scene = world().activeSceneName();
    for (std::string_view part : {"Mini", "Open", "End", "After"}) {
        if (scene.find(part) != std::string::npos) return false;
    }
    return true;
}

ItemController* RoomObject::Items() {
    // A reference that is already set is returned even in a barred scene; only the search is held
    // back.
    if (!itemcontroller && ItemLookupAllowed()) {
        eng::GameObject* object = FindChildOf(world(), "Controller", "ItemController");
        itemcontroller = object ? object->GetComponent<ItemController>() : nullptr;
    }
    return itemcontroller.get();
}

// The copy wins over the controller's current name, so messages go to the same stage that StageNo
// reports. Empty when there is neither a copy nor a controller.
std::string RoomObject::ScriptName() {
    if (!Stagename.empty()) return Stagename;
    GameController* controller = Controller();
    return controller ? controller->StageName : std::string{};
}

eng::GameObject* RoomObject::UiObject(std::string_view path) {
    eng::GameObject* ui = world().Find("UI");
    eng::GameObject* found = ui ? ui->Find(path) : nullptr;
    if (!found) log().Line(className(), ": no \"UI/", path, "\" in the scene");
    return found;
}

eng::GameObject* RoomObject::OwnCloseUp() {
    // A failed search is not remembered: each later call searches and logs again.
    if (!closeUp_ && !CloseUpName().empty()) closeUp_ = UiObject("UpWindow/" + std::string(CloseUpName()));
    return closeUp_.get();
}

eng::GameObject* RoomObject::FindPart(std::string_view path) {
    // The object's own parts win over parts with the same path in the close-up.
    if (eng::GameObject* own = gameObject().Find(path)) return own;
    if (CloseUpName().empty()) return nullptr;
    eng::GameObject* closeUp = OwnCloseUp();
    return closeUp ? closeUp->Find(path) : nullptr;
}

eng::GameObject* RoomObject::Part(std::string_view path) {
    eng::GameObject* part = FindPart(path);
    if (!part) log().Line(className(), ": no part \"", path, "\" under ", gameObject().name());
    return part;
}

void RoomObject::ShowPart(std::string_view path, bool show) {
    if (eng::GameObject* part = Part(path)) part->SetActive(show);
}

void RoomObject::HideIfPresent(std::string_view path) {
    if (eng::GameObject* part = FindPart(path)) part->SetActive(false);
}

void RoomObject::RemovePart(std::string_view path) {
    if (eng::GameObject* part = Part(path)) world().Destroy(part);
}

void RoomObject::SetShown(const eng::Ref<eng::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

// Changes only whether the image receives taps; the object stays active and visible. Without an
// Image nothing happens.
void RoomObject::SetTappable(eng::GameObject* object, bool tappable) {
    eng::Image* image = object ? object->GetComponent<eng::Image>() : nullptr;
    if (image) image->SetRaycastTarget(tappable);
}

// ---------------------------------------------------------------- the shared patterns

void RoomObject::BlockInput(eng::GameObject* touched) {
    GameController::OnPointterEvent(world(), touched);
}

void RoomObject::ShowCloseUp(eng::GameObject* closeUp) {
    ItemController* items = Items();
    // Items() is null in the scenes ItemLookupAllowed bars unless the reference was set
    // beforehand, so the line below can be logged even when the close-up exists.
    if (!closeUp || !items) {
        log().Line(className(), ": no close-up to open");
        return;
    }
    items->UpWindowOpen(closeUp);
}

void RoomObject::OpenCloseUp(eng::GameObject* closeUp) {
    // Contents are set before the window shows them, and every opening sets them afresh for the
    // current stage.
    Init();
    ShowCloseUp(closeUp);
}

void RoomObject::Forward(std::string_view message, eng::GameObject* touched) {
    world().SendMessage(ScriptName(), message, eng::Arg{eng::Ref<eng::GameObject>(touched)});
}

void RoomObject::Forward(std::string_view message) {
    world().SendMessage(ScriptName(), message);
}

void RoomObject::ForwardText(std::string_view message, const std::string& text) {
    world().SendMessage(ScriptName(), message, eng::Arg{text});
}

void RoomObject::ForwardOrRemark(bool serves, std::string_view message, eng::GameObject* touched,
                                 const std::string& remark, Debounce debounce) {
    if (serves || debounce == Debounce::Always) BlockInput(touched);
    if (serves) {
        Forward(message, touched);
    } else {
        Remark(remark);
    }
}

void RoomObject::Remark(const std::string& text) {
    if (GameController* controller = Controller()) controller->SerifCommonShow(text);
}

void RoomObject::Dialogue(const std::string& label) {
    if (GameController* controller = Controller()) controller->SerifShow(label);
}

void RoomObject::Pickup(eng::GameObject* item, const std::string& label) {
    // The dialogue below starts even when there was no item or item bar for the pickup.
    if (ItemController* items = Items(); items && item) items->ItemGet(item);
    Dialogue(label);
}

void RoomObject::PickupOrRemark(bool serves, eng::GameObject* item, const std::string& label,
                                const std::string& remark) {
    if (serves) {
        Pickup(item, label);
    } else {
        Remark(remark);
    }
}

eng::GameObject* RoomObject::Selected() {
    ItemController* items = Items();
    // Null means no item bar or nothing selected; callers cannot tell which.
    return items ? items->ItemFocusObj.get() : nullptr;
}

bool RoomObject::SelectedIs(std::string_view name) {
    eng::GameObject* selected = Selected();
    return selected && selected->name() == name;
}

bool RoomObject::UseSelected(std::string_view name) {
    if (!SelectedIs(name)) return false;
    // A name match means Selected() was not null, which in turn needs an item controller, so
    // Items() can be used here without a check.
    Items()->ItemUsed(Selected());
    return true;
}

void RoomObject::PlaySe(const std::string& name) {
    SoundManager::Instance(world()).playSE(name, 0);
}

void RoomObject::StopSe(const std::string& name) {
    SoundManager::Instance(world()).stopSE(name);
}

void RoomObject::RegisterClick(std::function<void()> handler) {
    eng::Button* button = gameObject().GetComponent<eng::Button>();
    if (!button) button = gameObject().AddComponent<eng::Button>();
    // The button may outlive this component; a click after that does nothing.
    button->AddListener([self = eng::Ref<RoomObject>(this), handler = std::move(handler)] {
        // The handler may hold a raw this, as the one from CloseUpButton does, so it must not run
        // once the Ref is empty.
        if (self) handler();
    });
}

}  // namespace soramine
