#pragma once

#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/time/Routine.h"
#include "flow/InitData.h"

namespace soramine {

// The start-up request to the publisher's server and its reply flags, kept for the whole run. Added
// by the ad start-up to its own object; the request starts when the component is added and is
// retried every 10 s until a reply has been taken.
class AppInit : public eng::Component {
    ENG_COMPONENT(AppInit)
public:
    static void Describe(eng::ClassBuilder<AppInit>&) {}

    static constexpr float kRetrySeconds = 10;
    static constexpr const char* kInstallKey = "INSTALL";

    // The request address, built once.
    std::string url;
    // The reply's "tenjin" flag: start the install-attribution service.
    bool is_tenjin = false;
    // The reply's "jisha_webview" flag, never on the very first launch.
    bool is_jisha_webview = false;
    bool isComplete = false;

    // The address for the stored install mark (1 before the first reply, then 9); empty when the
    // configured host cannot be used.
    static std::string BuildUrl(eng::World& world, int install);

    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine Request();
    // False when the reply cannot be used and the request goes out again later.
    bool TakeResult(const eng::HttpResult& result);
    void TakeReply(const InitData& reply);

    std::unique_ptr<eng::HttpClient> client_;
    eng::HttpResult reply_;
    bool replied_ = false;
    bool started_ = false;
};

}  // namespace soramine
