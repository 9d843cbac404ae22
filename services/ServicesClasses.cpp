/*
 * Hands the engine's class registry the component types of the ads, analytics, review, sharing and
 * web view services in one call.
 */
#include "services/ServicesClasses.h"

#include "engine/object/ClassRegistry.h"
#include "services/Utilitie.h"
#include "services/ads/AdBanner.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdsPlaceholderBanner.h"
#include "services/ads/AdsPlaceholderView.h"
#include "services/ads/JishaAds.h"
#include "services/ads/JishaAdsView.h"
#include "services/ads/VideoAds.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/AppEventsManager.h"
#include "services/analytics/AppTracking.h"
#include "services/analytics/AttributionManager.h"
#include "services/review/ReviewManager.h"
#include "services/review/ReviewPromptPanel.h"
#include "services/share/Sns.h"
#include "services/web/LocalWebView.h"

namespace soramine {

// The list is written by hand, so a new component class of these services needs its include above
// and its own line here. Each call passes only the type, without a name or options; what sets a
// class apart has to come from the class itself, as Utilitie does by listing its operations in
// Describe.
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
