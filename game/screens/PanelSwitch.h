#pragma once
// Shows and hides one panel from a button, for panels that no screen's code opens (the home
// screen's background shop). The button binds Show or Hide, usually after the home screen's
// OnButtonTap for the click.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class PanelSwitch : public eng::Component {
public:
    eng::ObjectRef Panel;

    void Show();
    void Hide();

    void awake() override;
    static void reflect(eng::TypeBuilder<PanelSwitch>& t);
};
