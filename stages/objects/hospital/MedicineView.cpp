/*
 * Fills the medicine tray one pick at a time and checks all seven slots together after the last
 * pick. KusuriCnt is both the number of picks and the index of the next slot, so a pick is placed
 * first and counted afterwards. The check reads the pictures back from the slots, and no separate
 * list of picks is kept.
 */
#include "stages/objects/hospital/MedicineView.h"

#include "core/MessageNames.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace soramine {

namespace {

eng::Image* ImageOf(const eng::Ref<eng::GameObject>& object) {
    return object ? object->GetComponent<eng::Image>() : nullptr;
}

// "items/item_medicine-red" is the picture "item_medicine-red".
std::string_view PictureName(std::string_view sprite) {
    const auto slash = sprite.rfind('/');
    // The result is a view into the argument and must not outlive it.
    return slash == std::string_view::npos ? sprite : sprite.substr(slash + 1);
}

}  // namespace

const std::vector<std::string>& MedicineView::RightOrder() {
    static const std::vector<std::string> order{
        "item_medicine-green", "item_medicine-red",  "item_medicine-blk", "item_medicine-yellow",
        "item_medicine-wht",   "item_medicine-blue", "item_medicine-blue"};
    return order;
}

void MedicineView::Describe(eng::ClassBuilder<MedicineView>& c) {
    c.Inherit<RoomObject>()
        .Field("Kusurisprites", &MedicineView::Kusurisprites)
        .Field("KusuriObjs", &MedicineView::KusuriObjs)
        .Field("Block", &MedicineView::Block)
        .Op("SelectKusuri", &MedicineView::SelectKusuri)
        .Op("Yarinaosi", &MedicineView::Yarinaosi);
}

void MedicineView::SelectKusuri(int c) {
    BlockInput(nullptr);
    PlaySe("btn");
    const auto& order = RightOrder();
    // Past the seventh slot (a solved tray) or with an unknown button, nothing is placed.
    if (KusuriCnt < 0 || static_cast<std::size_t>(KusuriCnt) >= order.size() ||
        static_cast<std::size_t>(KusuriCnt) >= KusuriObjs.size()) {
        // A tray set up with just five slots would stop here at the sixth pick and never reach the
        // check.
        return;
    }
    if (c < 0 || static_cast<std::size_t>(c) >= Kusurisprites.size()) {
        log().Line("MedicineView: no medicine ", c);
        return;
    }
    const eng::Ref<eng::GameObject>& slot = KusuriObjs[static_cast<std::size_t>(KusuriCnt)];
    if (eng::Image* image = ImageOf(slot)) image->SetSprite(Kusurisprites[static_cast<std::size_t>(c)]);
    SetShown(slot, true);
    ++KusuriCnt;
    // After the sixth pick the count is 6 and the method ends; the seventh makes it 7 and goes on
    // to the check.
    if (static_cast<std::size_t>(KusuriCnt) != order.size()) return;

    bool right = true;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The index stays in range, since the count reaches seven only if there are at least seven
        // slots. A slot without an image makes the tray wrong.
        eng::Image* image = ImageOf(KusuriObjs[i]);
        right = right && image && PictureName(image->sprite()) == order[i];
    }
    if (right) {
        world().SendMessage(kStage, msg::KusuriSucess);
    } else {
        world().SendMessage(kStage, msg::KusuriNg);
        // A wrong tray starts again at slot 0. After a right one the count stays 7, and the range
        // test above turns further picks away.
        KusuriCnt = 0;
    }
    SetShown(Block, true);
}

void MedicineView::Yarinaosi() {
    for (auto& slot : KusuriObjs) {
        SetShown(slot, false);
        // The hidden slots go back to the first picture; if there are no pictures, they are just
        // hidden.
        if (eng::Image* image = ImageOf(slot); image && !Kusurisprites.empty())
            image->SetSprite(Kusurisprites[0]);
    }
    SetShown(Block, false);
}

}  // namespace soramine
