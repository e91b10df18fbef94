/*
 * Launches the pop-up once and schedules its removal in the same call.
 */
#include "game/NotLoopedPopUp.h"

#include "engine/Scene.h"

void NotLoopedPopUp::Awake() {
    rb->AddVelocityChange({0, 8, 0});
    scene().Destroy(object(), 3.0f);
}
