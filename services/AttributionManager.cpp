/*
 * On waking, the single kept instance connects the attribution service, provided the settings hold
 * a key that passes the service's own check.
 */
#include "services/AttributionManager.h"

#include "flow/MainController.h"
#include "services/AttributionService.h"

namespace soramine {

void AttributionManager::Awake() {
    if (registered_) return;
    registered_ = KeepSingleInstance();
    // A rejected duplicate leaves before reading the key, so it never connects.
    if (!registered_) return;
    const std::string key = MainController::Setting(world(), MainController::kAttributionKeyKey);
    if (!AttributionService::IsApiKey(key)) {
        log().Line("アトリビューションの API キーが設定されていません (", MainController::kAttributionKeyKey,
                   ")");
        return;
    }
    AttributionService::Of(world()).Connect(key);
    isConnected = true;
    log().Write("アトリビューション接続");
}

}  // namespace soramine
