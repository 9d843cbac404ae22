#pragma once

#include <array>
#include <string_view>

// The names of the messages the game sends by name. A message to an object without that operation
// does nothing and says nothing, so a misspelt name would fail silently: every sender uses these,
// and a data test checks that each chapter's scenes hold a receiver for what is sent to them. The
// names are the scenes' and sheets' contract, misspellings included; never correct them.
namespace soramine::msg {

// From the stage play core to the chapter's script object (the stage script, or the mini-game on
// "<STAGE>_MINI1") and the after story.
inline constexpr std::string_view SerifShowFinishrow = "SerifShowFinishrow";
inline constexpr std::string_view SerifShowNowrow = "SerifShowNowrow";
inline constexpr std::string_view TranceMoveComplete = "TranceMoveComplete";
inline constexpr std::string_view EscapeClearEvent = "EscapeClearEvent";
inline constexpr std::string_view AfterClearEvent = "AfterClearEvent";
inline constexpr std::string_view ShowNotification = "ShowNotification";
inline constexpr std::string_view PcviewSuccess = "PcviewSuccess";
// To an opened close-up window, which sets itself up again.
inline constexpr std::string_view Init = "Init";

// From the room objects to the stage script.
inline constexpr std::string_view BoClearEvent = "BoClearEvent";
inline constexpr std::string_view ClearEvent = "ClearEvent";
inline constexpr std::string_view CloseWindowUp = "CloseWindowUp";
inline constexpr std::string_view GomiClearEvent = "GomiClearEvent";
inline constexpr std::string_view KusuriNg = "KusuriNg";
inline constexpr std::string_view KusuriSucess = "KusuriSucess";
inline constexpr std::string_view OnBoxClearEvent = "OnBoxClearEvent";
inline constexpr std::string_view OnClearEvent = "OnClearEvent";
inline constexpr std::string_view OnDressSucess = "OnDressSucess";
inline constexpr std::string_view OnKeyClearEvent = "OnKeyClearEvent";
inline constexpr std::string_view OnKeyDownEvent = "OnKeyDownEvent";
inline constexpr std::string_view OnKeySucess = "OnKeySucess";
inline constexpr std::string_view OnPictureSucess = "OnPictureSucess";
inline constexpr std::string_view OnPointerDownBlokerEvent = "OnPointerDownBlokerEvent";
inline constexpr std::string_view OnPointerDownDanboruEvent = "OnPointerDownDanboruEvent";
inline constexpr std::string_view OnPointerDownFlowerBaseEvent = "OnPointerDownFlowerBaseEvent";
inline constexpr std::string_view OnPointerDownFreezerPhotoEvent = "OnPointerDownFreezerPhotoEvent";
inline constexpr std::string_view OnPointerDownInkuGetEvent = "OnPointerDownInkuGetEvent";
inline constexpr std::string_view OnPointerDownMemoEvent = "OnPointerDownMemoEvent";
inline constexpr std::string_view OnPointerDownPanEvent = "OnPointerDownPanEvent";
inline constexpr std::string_view OnPointerDownPanelEvent = "OnPointerDownPanelEvent";
inline constexpr std::string_view OnPointerDownPaneltouchiEvent = "OnPointerDownPaneltouchiEvent";
inline constexpr std::string_view OnPointerDownPersonalEvent = "OnPointerDownPersonalEvent";
inline constexpr std::string_view OnPointerDownSenzailEvent = "OnPointerDownSenzailEvent";
inline constexpr std::string_view OnPointerDownSoftEvent = "OnPointerDownSoftEvent";
inline constexpr std::string_view OnPointerDownWallPhotoEvent = "OnPointerDownWallPhotoEvent";
inline constexpr std::string_view OnPointerDownWashOnEvent = "OnPointerDownWashOnEvent";
inline constexpr std::string_view OnPointerDowngetFlower1Event = "OnPointerDowngetFlower1Event";
inline constexpr std::string_view OnResetEvent = "OnResetEvent";
inline constexpr std::string_view OnToasterUpDownEvent = "OnToasterUpDownEvent";
inline constexpr std::string_view OnprinterSucess = "OnprinterSucess";
inline constexpr std::string_view WashClearEvent = "WashClearEvent";
inline constexpr std::string_view ZasshiGet = "ZasshiGet";
// The ordering puzzle's placement in slot 1 to 4, with the placed item's name.
inline constexpr std::array<std::string_view, 4> OnBoxEvents{"OnBox1Event", "OnBox2Event", "OnBox3Event",
                                                             "OnBox4Event"};

}  // namespace soramine::msg
