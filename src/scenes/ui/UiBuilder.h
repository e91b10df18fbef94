// Builds the elements of the menu canvas: objects with a rect and a text, a picture or a button,
// placed by their centre relative to the parent's centre. It only creates objects in the scene,
// which owns them; it keeps nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/Vec3.h"
#include "game/words/Words.h"
#include "scenes/ui/UiStyle.h"

namespace engine {
class Object;
class Scene;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace scenes::ui {

class UiBuilder {
public:
    // Texts are shown in the language of the scene's device.
    explicit UiBuilder(engine::Scene& scene);

    // A shown text, given in English, in the device's language.
    std::string Say(std::string_view english) const { return words::Say(language_, english); }

    // An object with a rect of `size` centred at `centre` in its parent.
    engine::Object& Element(const std::string& name, engine::Object* parent, engine::Vec2 centre,
                            engine::Vec2 size);
    engine::UiText& Text(const std::string& name, engine::Object* parent, engine::Vec2 centre,
                         engine::Vec2 size, const std::string& text, const TextStyle& style);
    engine::UiImage& Image(const std::string& name, engine::Object* parent, engine::Vec2 centre,
                           engine::Vec2 size, const std::string& picture,
                           engine::Color tint = kWhite);
    // A key of the "button" picture in `tint` that calls `onClick` when tapped.
    engine::UiButton& Button(const std::string& name, engine::Object* parent, engine::Vec2 centre,
                             engine::Vec2 size, engine::Color tint, std::function<void()> onClick);
    // A label across a button (clear of its margins), as a child of its own name.
    engine::UiText& Label(engine::UiButton& button, const std::string& name,
                          const std::string& text, const TextStyle& style = kButtonStyle);

private:
    engine::Scene& scene_;
    words::Language language_;
};

}  // namespace scenes::ui
