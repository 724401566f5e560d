/*
 * Turns one scene object on and off through two reflected handlers; an empty Panel is reported in
 * awake, and both handlers then do nothing.
 */
#include "game/screens/PanelSwitch.h"

#include "engine/content/ContentError.h"
#include "engine/scene/GameObject.h"

void PanelSwitch::reflect(eng::TypeBuilder<PanelSwitch>& t) {
    t.field("Panel", &PanelSwitch::Panel).method("Show", &PanelSwitch::Show).method("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::awake() {
    if (!Panel) eng::reportContentError(*this, "Panel", "needs the panel it shows and hides");
}

void PanelSwitch::Show() {
    if (eng::GameObject* p = Panel.get()) p->setActive(true);
}

void PanelSwitch::Hide() {
    if (eng::GameObject* p = Panel.get()) p->setActive(false);
}
