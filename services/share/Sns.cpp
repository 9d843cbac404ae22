/*
 * Attaches a listener to the button on the same object at Start; without a button it logs the
 * object's name and stays inert.
 */
#include "services/share/Sns.h"

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "services/Utilitie.h"

namespace soramine {

void Sns::Start() {
    Utilitie::Instance(world());
    eng::Button* button = GetComponent<eng::Button>();
    if (!button) {
        log().Line("Sns: ", gameObject().name(), " has no button");
        return;
    }
    eng::Ref<Sns> self(this);
    button->AddListener([self] {
        Sns* sns = self.get();
        if (!sns) return;
        Utilitie& utilities = Utilitie::Instance(sns->world());
        // The fields are read at tap time, and with both flags set one tap does both actions.
        if (sns->isOpen) utilities.sns_open(sns->snstype);
        if (sns->isSend) utilities.Android_sns_Send();
    });
}

}  // namespace soramine
