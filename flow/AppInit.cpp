/*
 * Asks the publisher's server for its start-up flags and repeats the request until a usable reply
 * has come. Awake builds the address from the settings and the stored install mark, then starts
 * the Request routine. Request sends, waits for the callback to fill reply_ and replied_, and
 * hands the result to TakeResult. TakeResult turns away what cannot be used; TakeReply copies the
 * flags, moves the install mark on and sets isComplete.
 */
#include "flow/AppInit.h"

#include <algorithm>
#include <cctype>

#include "engine/net/Url.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "flow/MainController.h"
#include "services/PlatformHooks.h"

namespace soramine {

namespace {

// With no settings storage the mark reads 1, so the launch counts as the first.
int StoredInstall(eng::World& world) {
    eng::Settings* settings = world.settings();
    return settings ? settings->GetInt(AppInit::kInstallKey, 1) : 1;
}

// An empty body is blank too, since all_of holds for an empty range. The cast matters for UTF-8
// bytes: a negative char passed to isspace is undefined.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string AppInit::BuildUrl(eng::World& world, int install) {
    const std::string path = "/app/" + std::string(MainController::APPNAMEEN) + "/init.php";
    return eng::BuildHttpsUrl(MainController::Setting(world, MainController::kDomainKey), path,
                              {{"installsend", std::to_string(install)},
                               {"os", "android"},
                               {"version", std::string(MainController::VERSION)},
                               {"bundle", MainController::Setting(world, MainController::kBundleKey)},
                               {"lang", platform::DeviceLanguage(world)}});
}

void AppInit::Awake() {
    if (started_) return;
    started_ = true;
    // Built before a reply can change the mark, so retries in a first run all still send
    // installsend=1.
    url = BuildUrl(world(), StoredInstall(world()));
    if (url.empty()) {
        log().Line("自社サーバーのアドレスが作れません (DOMAIN \"",
                   MainController::Setting(world(), MainController::kDomainKey), "\")");
        return;
    }
    // The query stays out of the log; host and path say where the request goes.
    log().Line("url === ", url.substr(0, url.find('?')));
    StartRoutine("Request", Request());
}

void AppInit::OnDestroy() {
    // No reply may arrive for a component that is gone.
    client_.reset();
}

eng::Routine AppInit::Request() {
    while (!isComplete) {
        log().Write("自社サーバーへリクエスト送信");
        if (!client_) {
            client_ = std::make_unique<eng::HttpClient>(world().dispatcher(), log(),
                                                        platform::HttpOptionsOf(world()));
        }
        // The reply lands in members: the client is this component's, so no reply outlives it.
        replied_ = false;
        // replied_ is cleared before this call, so even a callback that ran at once would not be
        // lost.
        client_->Get(url, [this](const eng::HttpResult& result) {
            reply_ = result;
            replied_ = true;
        });
        co_await eng::WaitUntil([this] { return replied_; });
        if (TakeResult(reply_)) co_return;
        co_await eng::WaitSeconds(kRetrySeconds);
    }
}

bool AppInit::TakeResult(const eng::HttpResult& result) {
    if (!result.ok()) {
        if (result.outcome == eng::HttpOutcome::HttpError)
            log().Line("自社サーバーエラー HTTP ", result.status);
        else
            log().Line("自社サーバーに接続できません: ", result.error);
        return false;
    }
    if (IsBlank(result.body)) {
        log().Write("自社サーバーの応答が空です");
        return false;
    }
    std::optional<InitData> data = InitData::FromJson(result.body);
    if (!data) {
        log().Write("データが不正");
        return false;
    }
    TakeReply(*data);
    return true;
}

void AppInit::TakeReply(const InitData& reply) {
    eng::World& w = world();
    // Read before the mark becomes 9 below. With the web view flag on, mark 1 gives
    // is_jisha_webview false and mark 9, on the next launch, gives true; reading it later would
    // show the advertisement on the first launch.
    const int install = StoredInstall(w);
    MainController::Instance(w).APPLY_CHECK = reply.ApplyOn();
    is_tenjin = reply.TenjinOn();
    is_jisha_webview = reply.JishaWebviewOn() && install != 1;
    if (reply.JishaWebviewOn()) log().Write(is_jisha_webview ? "自社広告表示" : "初回起動なので表示しない");

    if (eng::Settings* settings = w.settings()) {
        settings->SetInt(kInstallKey, 9);
        settings->Save();
    }
    log().Write("インストールセーブ");
    isComplete = true;
}

}  // namespace soramine
