#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Singleton.h"

namespace soramine {

// Small services the screens call: the publisher's social pages, sharing the game, the store and
// privacy pages, the support mail and analytics design events. One instance for the whole run.
class Utilitie : public eng::Singleton<Utilitie> {
    ENG_COMPONENT(Utilitie)
public:
    static void Describe(eng::ClassBuilder<Utilitie>& c) {
        c.Op("sns_open", &Utilitie::sns_open)
            .Op("Android_sns_Send", &Utilitie::Android_sns_Send)
            .Op("store_open", &Utilitie::store_open)
            .Op("privacy_open", &Utilitie::privacy_open)
            .Op("OpenMailer", &Utilitie::OpenMailer)
            .Op("FireLog", &Utilitie::FireLog);
    }

    static constexpr const char* kSharePicture = "icon.png";
    static constexpr const char* kMailSubject = "お問い合わせ";

    // "line" or "twitter"; any other value opens nothing.
    void sns_open(const std::string& sns);
    // Shares the share text and the store page, with the app's picture.
    void Android_sns_Send();
    void store_open();
    void privacy_open();
    // The mail app with the support form.
    void OpenMailer();
    // Records the design event `str` while the analytics service is present; otherwise nothing.
    void FireLog(const std::string& str);

    // The share text: the share message immediately followed by the store page.
    static std::string ShareText(eng::World& world);
    static std::string MailBody(const std::string& language);
    // "mailto:" + address + "?subject=...&body=..." with subject and body percent-encoded; empty
    // when the configured address is not a plain mail address.
    static std::string MailUrl(eng::World& world);

    void Awake() override;

private:
    bool registered_ = false;
};

}  // namespace soramine
