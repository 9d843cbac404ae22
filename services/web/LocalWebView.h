#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "services/web/WebView.h"

namespace soramine {

// The web view of this build. There is no HTML engine and nothing downloaded is ever run: the page
// is fetched over HTTPS and shown as a panel with its title and its text; when the page has a
// link, a button opens it in the player's browser.
class LocalWebView : public eng::Component, public WebView {
    ENG_COMPONENT(LocalWebView)
public:
    static void Describe(eng::ClassBuilder<LocalWebView>&) {}

    // The most of a page that is read.
    static constexpr std::size_t kMaxPageBytes = 1u << 20;
    static constexpr std::size_t kMaxTextChars = 600;
    // The code reported when no reply came at all (no network, refused, time-out).
    static constexpr int kNetworkErrorCode = -1;

    struct Page {
        std::string title;
        std::string text;
        std::string link;  // the first https link, or empty
    };
    // Reads the title, the visible text (scripts, styles and tags dropped, entities decoded, white
    // space folded) and the first https link of a page.
    static Page ReadPage(std::string_view html);

    void Init(Events events) override;
    void AttachTo(eng::GameObject& area) override;
    void LoadURL(const std::string& url) override;
    void SetVisibility(bool visible) override;
    void SetOpenLinksExternally(bool on) override { openLinksExternally_ = on; }
    void Stop() override;

    bool isVisible() const { return visible_; }
    const Page& page() const { return page_; }

    void OnDestroy() override;

private:
    void OnReply(std::uint64_t request, const eng::HttpResult& result);
    void ShowPage();
    eng::GameObject& Panel();

    Events events_;
    eng::Ref<eng::GameObject> area_;
    eng::Ref<eng::GameObject> panel_;
    std::unique_ptr<eng::HttpClient> client_;
    std::uint64_t request_ = 0;
    std::string url_;
    Page page_;
    bool visible_ = false;
    bool openLinksExternally_ = false;
};

}  // namespace soramine
