#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The medicine tray of stage 11: seven picks fill its seven slots in turn; the seventh is
// checked against her prescription and told to "STAGE11" as "KusuriSucess" or "KusuriNg". The
// cover `Block` then stops further picks until the tray is emptied (`Yarinaosi`).
class MedicineView : public RoomObject {
    ENG_COMPONENT(MedicineView)
public:
    static constexpr const char* kStage = "STAGE11";

    static void Describe(eng::ClassBuilder<MedicineView>& c);

    std::vector<std::string> Kusurisprites;             // one picture per medicine button
    std::vector<eng::Ref<eng::GameObject>> KusuriObjs;  // the seven slot images
    int KusuriCnt = 0;                                  // picks so far
    eng::Ref<eng::GameObject> Block;                    // stops further picks

    // Bound to medicine button `c`.
    void SelectKusuri(int c);
    // Empties the tray.
    void Yarinaosi();

    // The prescription, slot by slot (picture names).
    static const std::vector<std::string>& RightOrder();
};

}  // namespace soramine
