#pragma once

#include <functional>
#include <string>

namespace eng {
class GameObject;
}

namespace soramine {

// An embedded web view as the in-house promotion uses it. Events come on the main thread.
class WebView {
public:
    struct Events {
        std::function<void(const std::string& url)> onPageFinished;
        std::function<void(int code)> onError;
    };

    virtual ~WebView() = default;
    virtual void Init(Events events) = 0;
    // Fills the layout box of `area`.
    virtual void AttachTo(eng::GameObject& area) = 0;
    virtual void LoadURL(const std::string& url) = 0;
    virtual void SetVisibility(bool visible) = 0;
    // Links in the page open in the player's browser instead of inside the view.
    virtual void SetOpenLinksExternally(bool on) = 0;
    // Stops loading; no event comes after it.
    virtual void Stop() = 0;
};

}  // namespace soramine
