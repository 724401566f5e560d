#pragma once
// A level part of the shaft: once the camera has left it behind it moves up past the other two, so
// three parts make an endless shaft.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class PartController : public eng::Component {
public:
    void start() override;
    void update() override;
    static void reflect(eng::TypeBuilder<PartController>& t) { t.privateField("cam", &PartController::cam); }

private:
    eng::ObjectRef cam;
};
