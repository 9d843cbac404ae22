/*
 * Runs the promotion page in a LocalWebView and controls when it may be closed. Start wires the
 * close button and the page events, then loads the address; the events set is_load_Complete, which
 * JishaAds polls. Separately, Update counts up to TimeoutSec and only then enables the button, so
 * closing depends on the time passed and not on the page having loaded.
 */
#include "services/ads/JishaAdsView.h"

#include <algorithm>
#include <limits>

#include "engine/net/Url.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "flow/AppConstants.h"
#include "services/web/LocalWebView.h"

namespace soramine {

std::string JishaAdsView::PageUrl(eng::World& world) {
    return eng::BuildHttpsUrl(AppConstants::Setting(world, AppConstants::kDomainKey), "/app/korvads.php",
                              {{"appid", AppConstants::Setting(world, AppConstants::kBundleKey)},
                               {"version", std::string(AppConstants::VERSION)},
                               {"os", "Android"}});
}

eng::GameObject* JishaAdsView::CloseButton() const {
    return gameObject().Find("bg/Button");
}

void JishaAdsView::Start() {
    is_load_Complete = false;
    log().Write("JishaAdsViewロード");

    if (eng::GameObject* close = CloseButton()) {
        if (auto* button = close->GetComponent<eng::Button>()) {
            button->SetInteractable(false);
            // The listener holds a Ref instead of this, so a click arriving after the view is gone
            // does nothing.
            eng::Ref<JishaAdsView> self(this);
            button->AddListener([self] {
                if (JishaAdsView* view = self.get()) view->WebViewClose();
            });
        }
    }

    eng::GameObject* area = gameObject().Find("bg/webivew");
    // Without the web view area the page goes on the view's own object.
    webobject = area ? area : &gameObject();
    LocalWebView* web = webobject->GetComponent<LocalWebView>();
    // A LocalWebView already on the object is reused, which avoids adding a second one.
    if (!web) web = webobject->AddComponent<LocalWebView>();
    jishaadsview = web;

    eng::Ref<JishaAdsView> self(this);
    // The events are handed over before LoadURL, so the outcome of the load has somewhere to go.
    web->Init(WebView::Events{[self](const std::string&) {
                                  JishaAdsView* view = self.get();
                                  if (!view) return;
                                  view->log().Write("HTMLロード正常終了");
                                  view->is_load_Complete = true;
                              },
                              [self](int code) {
                                  JishaAdsView* view = self.get();
                                  if (!view) return;
                                  view->log().Line(code);
                                  view->log().Line("インターネット接続がない", code);
                                  // A broken page counts as loaded: the start-up never waits on it.
                                  view->is_load_Complete = true;
                              }});
    web->AttachTo(*webobject);
    web->SetOpenLinksExternally(true);
    const std::string url = PageUrl(world());
    if (url.empty()) {
        log().Write("自社広告のアドレスが作れません");
        // No load starts without an address, so neither event would set the flag and JishaAds
        // would poll on.
        is_load_Complete = true;
    } else {
        web->LoadURL(url);
    }
    web->SetVisibility(true);
}

double JishaAdsView::NextChangeIn() const {
    // Once the button works no timed change is left. Before that the answer is the rest of the
    // wait: with TimeoutSec 1 and addTime 0.4 it is 0.6, held at 0 if the time has been passed.
    if (isadtime) return std::numeric_limits<double>::infinity();
    return std::max(0.0, static_cast<double>(TimeoutSec - addTime));
}

void JishaAdsView::Update(float dt) {
    if (isadtime) return;
    addTime += dt;
    if (addTime < TimeoutSec) return;
    // Latched, so the button is enabled and the log line written once.
    isadtime = true;
    if (eng::GameObject* close = CloseButton()) {
        if (auto* button = close->GetComponent<eng::Button>()) button->SetInteractable(true);
    }
    log().Write("webview　クローズボタン有効化します。");
}

void JishaAdsView::WebViewClose() {
    // The first second belongs to the page.
    if (!isadtime) return;
    if (LocalWebView* web = jishaadsview.get()) {
        // The page is stopped as well as hidden, before the view's object is switched off.
        web->Stop();
        web->SetVisibility(false);
    }
    gameObject().SetActive(false);
}

}  // namespace soramine
