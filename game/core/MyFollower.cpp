/*
 * Copies this object's world position onto TargetObj at each physics step, and switches TargetObj
 * on and off with this component. TargetObj is the one that follows.
 */
#include "game/core/MyFollower.h"

#include "engine/content/ContentError.h"
#include "engine/scene/GameObject.h"

void MyFollower::onContentLoaded() {
    if (!TargetObj) eng::reportContentError(*this, "TargetObj", "needs the object that follows");
}

void MyFollower::onEnable() {
    if (TargetObj) TargetObj->setActive(true);
}

void MyFollower::onDisable() {
    if (TargetObj) TargetObj->setActive(false);
}

void MyFollower::fixedUpdate() {
    if (TargetObj) TargetObj->transform().setPosition(transform().position());
}
