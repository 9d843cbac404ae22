#include "stages/objects/StageObjectClasses.h"

#include "engine/object/ClassRegistry.h"
#include "stages/objects/Box.h"
#include "stages/objects/Calender.h"
#include "stages/objects/Card.h"
#include "stages/objects/Chest.h"
#include "stages/objects/Chest03.h"
#include "stages/objects/Chest04.h"
#include "stages/objects/Chest07.h"
#include "stages/objects/Chest07Bottom.h"
#include "stages/objects/ChestHead.h"
#include "stages/objects/Clock.h"
#include "stages/objects/Danboru.h"
#include "stages/objects/Dress.h"
#include "stages/objects/Dust.h"
#include "stages/objects/Dustbox.h"
#include "stages/objects/EntraceBox.h"
#include "stages/objects/Flower.h"
#include "stages/objects/Freezer.h"
#include "stages/objects/Key.h"
#include "stages/objects/Kitchen.h"
#include "stages/objects/KitchenMemo.h"
#include "stages/objects/Lamp.h"
#include "stages/objects/Lamp2.h"
#include "stages/objects/Laundry.h"
#include "stages/objects/MedicineView.h"
#include "stages/objects/Memo.h"
#include "stages/objects/Mirror.h"
#include "stages/objects/Personal.h"
#include "stages/objects/Photopiano.h"
#include "stages/objects/Piano.h"
#include "stages/objects/Picture07.h"
#include "stages/objects/Plug.h"
#include "stages/objects/Printer.h"
#include "stages/objects/Rack.h"
#include "stages/objects/Rimokon.h"
#include "stages/objects/SC02_Calender.h"
#include "stages/objects/SC02_Photopiano.h"
#include "stages/objects/SC02_Rack.h"
#include "stages/objects/SC06_Key.h"
#include "stages/objects/SC06_Taiya.h"
#include "stages/objects/SC07_Tana.h"
#include "stages/objects/SC07_Wash.h"
#include "stages/objects/Share.h"
#include "stages/objects/Shoebox.h"
#include "stages/objects/Swich.h"
#include "stages/objects/Table.h"
#include "stages/objects/Tana.h"
#include "stages/objects/Toaster.h"
#include "stages/objects/Upbike.h"
#include "stages/objects/Uppicture.h"
#include "stages/objects/Wall.h"
#include "stages/objects/WallPhoto.h"
#include "stages/objects/Wallmemo.h"
#include "stages/objects/Wash.h"
#include "stages/objects/Washing.h"

namespace soramine {

void RegisterStageObjectClasses(eng::ClassRegistry& registry) {
    registry.Register<Box>();
    registry.Register<Calender>();
    registry.Register<Card>();
    registry.Register<Chest>();
    registry.Register<Chest03>();
    registry.Register<Chest04>();
    registry.Register<Chest07>();
    registry.Register<Chest07Bottom>();
    registry.Register<ChestHead>();
    registry.Register<Clock>();
    registry.Register<Danboru>();
    registry.Register<Dress>();
    registry.Register<Dust>();
    registry.Register<Dustbox>();
    registry.Register<EntraceBox>();
    registry.Register<Flower>();
    registry.Register<Freezer>();
    registry.Register<Key>();
    registry.Register<Kitchen>();
    registry.Register<KitchenMemo>();
    registry.Register<Lamp>();
    registry.Register<Lamp2>();
    registry.Register<Laundry>();
    registry.Register<MedicineView>();
    registry.Register<Memo>();
    registry.Register<Mirror>();
    registry.Register<Personal>();
    registry.Register<Photopiano>();
    registry.Register<Piano>();
    registry.Register<Picture07>();
    registry.Register<Plug>();
    registry.Register<Printer>();
    registry.Register<Rack>();
    registry.Register<Rimokon>();
    registry.Register<SC02_Calender>();
    registry.Register<SC02_Photopiano>();
    registry.Register<SC02_Rack>();
    registry.Register<SC06_Key>();
    registry.Register<SC06_Taiya>();
    registry.Register<SC07_Tana>();
    registry.Register<SC07_Wash>();
    registry.Register<Share>();
    registry.Register<Shoebox>();
    registry.Register<Swich>();
    registry.Register<Table>();
    registry.Register<Tana>();
    registry.Register<Toaster>();
    registry.Register<Upbike>();
    registry.Register<Uppicture>();
    registry.Register<Wall>();
    registry.Register<WallPhoto>();
    registry.Register<Wallmemo>();
    registry.Register<Wash>();
    registry.Register<Washing>();
}

}  // namespace soramine
