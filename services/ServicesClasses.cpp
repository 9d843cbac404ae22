#include "services/ServicesClasses.h"

#include "engine/object/ClassRegistry.h"
#include "services/AdBanner.h"
#include "services/AdManager.h"
#include "services/AdsPlaceholderBanner.h"
#include "services/AdsPlaceholderView.h"
#include "services/AnalyticsService.h"
#include "services/AppEventsManager.h"
#include "services/AppTracking.h"
#include "services/AttributionManager.h"
#include "services/JishaAds.h"
#include "services/JishaAdsView.h"
#include "services/LocalWebView.h"
#include "services/ReviewManager.h"
#include "services/ReviewPromptPanel.h"
#include "services/Sns.h"
#include "services/Utilitie.h"
#include "services/VideoAds.h"

namespace soramine {

void RegisterServicesClasses(eng::ClassRegistry& registry) {
    registry.Register<AdBanner>();
    registry.Register<VideoAds>();
    registry.Register<AdsPlaceholderView>();
    registry.Register<AdsPlaceholderBanner>();
    registry.Register<AdManager>();
    registry.Register<AppTracking>();
    registry.Register<AnalyticsService>();
    registry.Register<AppEventsManager>();
    registry.Register<AttributionManager>();
    registry.Register<JishaAds>();
    registry.Register<JishaAdsView>();
    registry.Register<LocalWebView>();
    registry.Register<ReviewManager>();
    registry.Register<ReviewPromptPanel>();
    registry.Register<Sns>();
    registry.Register<Utilitie>();
}

}  // namespace soramine
