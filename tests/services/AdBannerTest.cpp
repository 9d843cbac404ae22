/*
 * Checks how the two banners load, show and hide in each local SDK mode, where the strip sits, and
 * how the ad settings are resolved. The parameterised test walks one path for both banners:
 * created, loaded while hidden, shown, then hidden, with the expected outcome taken from the case.
 * Requests are followed by frames because the SDK answers through the main thread on a later
 * frame. The mode and the check flag are set before the banner singleton is first fetched.
 */
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdBanner.h"
#include "services/ads/AdsSettings.h"

namespace soramine::adstest {
namespace {

using Result = AdBanner::BANNER_RESULT;
using RectResult = AdBanner::RECT_BANNER_RESULT;

struct BannerCase {
    const char* name;
    const char* mode;
    bool applyCheck;
    // The load result and the visibility are separate expectations: with the check flag on, the
    // banner loads successfully and still must not appear.
    Result loaded;
    bool shown;
};

class AdBannerTest : public ::testing::TestWithParam<BannerCase> {};

TEST_P(AdBannerTest, ShowAndHide) {
    const BannerCase& c = GetParam();
    AdsWorld w(c.mode);
    ads_settings::SetApplyCheck(w.t.world(), c.applyCheck);
    AdBanner& banner = AdBanner::Instance(w.t.world());
    // STOP is the state before an answer has arrived; the two frames below let the load finish or
    // fail.
    EXPECT_EQ(banner.isBannerComplete, Result::STOP);
    w.Frame(2);
    EXPECT_EQ(banner.isBannerComplete, c.loaded);
    // The two results are different enum types, so they are compared as numbers. This relies on
    // both enums giving the same outcome the same value.
    EXPECT_EQ(static_cast<int>(banner.isRectBannerComplete), static_cast<int>(c.loaded));
    // A missing object and an inactive one both count as not shown, so the same checks work for
    // cases where no ad was filled.
    auto strip = [&](const char* path) {
        eng::GameObject* object = w.t->FindPath(path);
        return object && object->activeInHierarchy();
    };
    // Loaded hidden.
    EXPECT_FALSE(strip("__AdBanner/Strip"));
    EXPECT_FALSE(strip("__AdRectBanner/Strip"));

    banner.BannerShow();
    w.Frame();
    EXPECT_EQ(strip("__AdBanner/Strip"), c.shown);
    EXPECT_EQ(banner.bannerView->IsVisible(), c.shown);
    // Showing one banner must leave the other hidden, as they are controlled separately.
    EXPECT_FALSE(strip("__AdRectBanner/Strip"));
    banner.RectBannerShow();
    w.Frame();
    EXPECT_EQ(strip("__AdRectBanner/Strip"), c.shown);

    banner.BannerHide();
    banner.RectBannerHide();
    w.Frame();
    EXPECT_FALSE(strip("__AdBanner/Strip"));
    EXPECT_FALSE(strip("__AdRectBanner/Strip"));
    // These log lines are expected in the failing cases as well, so they record the request and
    // not a visible banner.
    EXPECT_TRUE(w.t.Logged("バナー表示"));
    EXPECT_TRUE(w.t.Logged("レクタングルバナー非表示"));
}

INSTANTIATE_TEST_SUITE_P(Cases, AdBannerTest,
                         ::testing::Values(BannerCase{"Fill", "fill", false, Result::SUCESS, true},
                                           BannerCase{"ReviewFlag", "fill", true, Result::SUCESS, false},
                                           BannerCase{"NoFill", "nofill", false, Result::FAILED, false},
                                           BannerCase{"Fail", "fail", false, Result::FAILED, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(AdBannerGeometryTest, TheBannerIsAStripAtTheBottomOfTheCanvas) {
    AdsWorld w;
    // The show is asked for before the first frame, ahead of the load's answer.
    AdBanner::Instance(w.t.world()).BannerShow();
    w.Frame(2);
    // A strip 80 high centred at y = -520 covers -560 to -480.
    EXPECT_EQ(w.t.CanvasPointOf("__AdBanner/Strip"), (eng::Vec2{0, -520}));
    EXPECT_EQ(w.t.Get<eng::RectTransform>("__AdBanner/Strip").size(), (eng::Vec2{640, 80}));
    // Persistent: it survives scene changes.
    w.t.Load(R"({"objects": []})", "Other");
    w.Frame();
    EXPECT_NE(w.t->FindPath("__AdBanner/Strip"), nullptr);
}

TEST(AdSettingsTest, UnitIdsComeFromTheSettingsWithShippedDefaults) {
    AdsWorld w;
    w.settings->SetString(ads_settings::kAndroidBannerKey, "banner-from-settings");
    // A value stored for the other platform must not leak in: the rewarded id below is still the
    // default.
    w.settings->SetString(ads_settings::kIosRewardedKey, "not-this-platform");
    AdUnitIds ids = ads_settings::UnitIds(w.t.world());
    EXPECT_EQ(ids.banner, "banner-from-settings");
    EXPECT_EQ(ids.rewarded, ads_settings::DefaultUnitIds().rewarded);
    EXPECT_EQ(ads_settings::Mode(w.t.world()), AdsMode::Fill);
    w.SetMode("nofill");
    EXPECT_EQ(ads_settings::Mode(w.t.world()), AdsMode::NoFill);
    w.SetMode("something else");
    // The previous mode was "nofill", so getting Fill here shows that an unknown word falls back
    // to the default and does not keep the last valid mode.
    EXPECT_EQ(ads_settings::Mode(w.t.world()), AdsMode::Fill);
}

}  // namespace
}  // namespace soramine::adstest
