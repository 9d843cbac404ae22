/*
 * Turns simple requests from the screens into calls on other services: web pages and the support
 * mail go to platform::OpenUrl, sharing goes to ShareSheet and design events go to
 * AnalyticsService. The addresses come from the world's settings at each call, so nothing is
 * cached here. Failures end in a log line or a silent return, and callers get no result back from
 * the operations.
 */
#include "services/Utilitie.h"

#include <fstream>

#include "engine/assets/AssetPack.h"
#include "engine/net/Url.h"
#include "engine/scene/World.h"
#include "flow/AppConstants.h"
#include "services/PlatformHooks.h"
#include "services/analytics/AnalyticsService.h"
#include "services/share/ShareSheet.h"

namespace soramine {

namespace {

std::string Setting(eng::World& world, std::string_view key) {
    return AppConstants::Setting(world, key);
}

// local@domain with the characters mail addresses use; nothing that could add a header or a
// second address to the mailto URL ("?", "&", ",", spaces...).
bool IsPlainMailAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    // Both sides of the "@" need at least one character: for "a@" the position is 1 and the size
    // 2, so 1 + 1 >= 2 rejects it.
    if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string_view::npos) return false;
    for (std::size_t i = 0; i < address.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // Underscore and plus count only before the "@"; the domain part takes just letters,
        // digits, dots and hyphens.
        const bool local = i < at && (c == '.' || c == '_' || c == '+' || c == '-');
        const bool domain = i > at && (c == '.' || c == '-');
        if (!(alnum || local || domain || i == at)) return false;
    }
    return true;
}

}  // namespace

void Utilitie::Awake() {
    if (registered_) return;
    registered_ = KeepSingleInstance();
}

void Utilitie::sns_open(const std::string& sns) {
    std::string url;
    if (sns == "line")
        url = Setting(world(), AppConstants::kLineKey);
    else if (sns == "twitter")
        url = Setting(world(), AppConstants::kTwitterKey);
    // An unknown name leaves url empty, and OpenUrl refuses that with a log line.
    platform::OpenUrl(world(), url);
}

std::string Utilitie::ShareText(eng::World& world) {
    return std::string(AppConstants::SNSMESSAGE) + Setting(world, AppConstants::kAndroidStoreKey);
}

void Utilitie::Android_sns_Send() {
    eng::World& w = world();
    // The picture comes from the read-only pack; the share sheet wants a file of its own.
    std::filesystem::path picture;
    eng::AssetPack* pack = w.assets();
    // A world without a pack yields an error result, so it takes the same branch below as a
    // picture the pack cannot read.
    auto bytes = pack ? pack->Read(kSharePicture)
                      : eng::AssetResult<eng::AssetPack::Bytes>(eng::AssetError{"no pack"});
    if (!bytes) {
        log().Line("シェア画像がありません: ", kSharePicture);
    } else if (w.saveFolder().empty()) {
        log().Write("シェア画像を書き出す場所がありません");
    } else {
        picture = w.saveFolder() / kSharePicture;
        std::ofstream out(picture, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.value().data()),
                  static_cast<std::streamsize>(bytes.value().size()));
        // A failed open also makes the stream false and turns the write into a no-op, so it is
        // caught here too. Clearing the path keeps the share from pointing at a broken file.
        if (!out) {
            log().Line("シェア画像を書き出せません: ", kSharePicture);
            picture.clear();
        }
    }
    // Sharing goes ahead even without a picture; the path is then empty and the text still goes
    // out. By this point the stream has left its scope and closed the file.
    ShareSheet::Of(w).Share(ShareText(w), "", picture);
}

void Utilitie::store_open() {
    platform::OpenUrl(world(), Setting(world(), AppConstants::kAndroidStoreKey));
}

void Utilitie::privacy_open() {
    platform::OpenUrl(world(), Setting(world(), AppConstants::kPrivacyKey));
}

std::string Utilitie::MailBody(const std::string& language) {
    return "\n\n---------以下の内容はそのままで---------\n"
           "OS       : Android\n"
           "アプリ       : " +
           std::string(AppConstants::APPNAME) +
           "\n"
           "version      : " +
           std::string(AppConstants::VERSION) +
           "\n"
           "Language : " +
           language + "\n";
}

std::string Utilitie::MailUrl(eng::World& world) {
    const std::string address = Setting(world, AppConstants::kMailKey);
    if (!IsPlainMailAddress(address)) {
        world.log().Line("問い合わせ先のアドレスが使えません: \"", address, "\"");
        return {};
    }
    // The address goes in unencoded, which is why it must pass IsPlainMailAddress first. The
    // subject and body need encoding because they hold Japanese text, and the body also has line
    // breaks and spaces.
    return "mailto:" + address + "?subject=" + eng::UrlEncode(kMailSubject) +
           "&body=" + eng::UrlEncode(MailBody(platform::DeviceLanguage(world)));
}

void Utilitie::OpenMailer() {
    const std::string url = MailUrl(world());
    // MailUrl has already logged an unusable address, so the empty result is dropped here without
    // a second message from OpenUrl.
    if (!url.empty()) platform::OpenUrl(world(), url);
}

void Utilitie::FireLog(const std::string& str) {
    AnalyticsService* service = AnalyticsService::Present(world());
    // Without the service the event is dropped, not queued, and the log line below is skipped as
    // well.
    if (!service) return;
    service->RecordDesignEvent(str);
    log().Line("FireLog ", str);
}

}  // namespace soramine
