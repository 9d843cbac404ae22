/*
 * Connects the world's attribution service from Awake, at most once, and only in the kept instance
 * with a well-formed key.
 */
#include "services/analytics/AttributionManager.h"

#include "flow/AppConstants.h"
#include "services/analytics/AttributionService.h"

namespace soramine {

void AttributionManager::Awake() {
    if (registered_) return;
    registered_ = KeepSingleInstance();
    if (!registered_) return;
    const std::string key = AppConstants::Setting(world(), AppConstants::kAttributionKeyKey);
    // The message names the setting, not its value; isConnected stays false.
    if (!AttributionService::IsApiKey(key)) {
        log().Line("アトリビューションの API キーが設定されていません (", AppConstants::kAttributionKeyKey,
                   ")");
        return;
    }
    AttributionService::Of(world()).Connect(key);
    isConnected = true;
    log().Write("アトリビューション接続");
}

}  // namespace soramine
