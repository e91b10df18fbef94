/*
 * Turns a name into a point on the device's screen by one of two routes. The cap is a world
 * object, so it is projected through the main camera; other names are interface elements, whose
 * canvas centre is converted without a camera. Each call reads the scene as it is now, and each
 * failure comes back as nullopt.
 */
#include "app/TouchPoints.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"

namespace app {

std::optional<engine::Vec2> TouchPoints::Cap(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.scene();
    if (!scene || !scene->mainCamera()) return std::nullopt;
    engine::Object* cap = scene->Find(std::string(kCap));
    if (!cap) return std::nullopt;
    const engine::Device& device = runtime.device();
    const engine::Vec3 p = scene->mainCamera()->WorldToScreenPoint(
        cap->position(), static_cast<float>(device.screenWidth),
        static_cast<float>(device.screenHeight));
    if (p.z <= 0) return std::nullopt;  // behind the camera
    return engine::Vec2{p.x, p.y};
}

std::optional<engine::Vec2> TouchPoints::ShownElement(engine::Runtime& runtime,
                                                      std::string_view name) {
    engine::Scene* scene = runtime.scene();
    if (!scene) return std::nullopt;
    const auto& objects = scene->objects();
    // Walks the list from its end, so the last of several namesakes wins. One that is destroyed,
    // hidden or without a rectangle is passed over, and an earlier namesake can still answer.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const engine::Object* object = *it;
        if (object->name() != name || object->destroyed() || !object->activeInHierarchy()) continue;
        const auto* rect = object->Get<engine::UiRect>();
        if (!rect) continue;
        const engine::Device& device = runtime.device();
        return engine::UiSystem::CanvasToScreen(rect->CanvasCentre(),
                                                static_cast<float>(device.screenWidth),
                                                static_cast<float>(device.screenHeight));
    }
    return std::nullopt;
}

std::optional<engine::Vec2> TouchPoints::Of(engine::Runtime& runtime, std::string_view name) {
    return name == kCap ? Cap(runtime) : ShownElement(runtime, name);
}

}  // namespace app
