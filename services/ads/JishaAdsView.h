#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

class LocalWebView;

// The in-house promotion page over the title screen, made from the template "JishaAdsView": the
// page is shown in the web view area "bg"/"webivew"; the close button "bg"/"Button" works from
// one second after the view started.
class JishaAdsView : public eng::Component {
    ENG_COMPONENT(JishaAdsView)
public:
    static void Describe(eng::ClassBuilder<JishaAdsView>& c) {
        c.Field("TimeoutSec", &JishaAdsView::TimeoutSec).Op("WebViewClose", &JishaAdsView::WebViewClose);
    }

    eng::Ref<LocalWebView> jishaadsview;
    eng::Ref<eng::GameObject> webobject;
    bool is_load_Complete = false;  // the page finished or failed
    bool isadtime = false;          // the close button works
    float addTime = 0;
    float TimeoutSec = 1;

    // The page address: the publisher's server, "/app/korvads.php" with appid, version and os.
    static std::string PageUrl(eng::World& world);

    void Start() override;
    void Update(float dt) override;
    // Only the end of its time-out changes anything.
    double NextChangeIn() const override;

    // The close button: stops the page and hides the view.
    void WebViewClose();

private:
    eng::GameObject* CloseButton() const;
};

}  // namespace soramine
