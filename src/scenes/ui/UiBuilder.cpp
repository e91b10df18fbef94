/*
 * Builds menu elements in two steps: Element makes the scene object with its UiRect, and Text,
 * Image and Button add their components to it and return the component, from which callers reach
 * the object. Label works on a finished button, taking its size from that button's rect.
 */
#include "scenes/ui/UiBuilder.h"

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"

namespace scenes::ui {

// The device's language is read once, here; a builder keeps it for every later Say.
UiBuilder::UiBuilder(engine::Scene& scene)
    : scene_(scene), language_(words::LanguageFor(scene.runtime().device().language)) {}

engine::Object& UiBuilder::Element(const std::string& name, engine::Object* parent,
                                   engine::Vec2 centre, engine::Vec2 size) {
    engine::Object& object = scene_.CreateObject(name, parent);
    object.SetLocalPosition({centre.x, centre.y, 0});
    object.Add<engine::UiRect>(size);
    return object;
}

engine::UiText& UiBuilder::Text(const std::string& name, engine::Object* parent,
                                engine::Vec2 centre, engine::Vec2 size, const std::string& text,
                                const TextStyle& style) {
    // The constructor takes only the text and font size, so a field added to TextStyle has no
    // effect until it is copied below.
    auto& label = Element(name, parent, centre, size).Add<engine::UiText>(text, style.fontSize);
    label.color = style.color;
    label.align = style.align;
    label.bold = style.bold;
    label.outline = style.outline;
    label.outlineWidth = style.outlineWidth;
    label.wrap = style.wrap;
    return label;
}

engine::UiImage& UiBuilder::Image(const std::string& name, engine::Object* parent,
                                  engine::Vec2 centre, engine::Vec2 size,
                                  const std::string& picture, engine::Color tint) {
    return Element(name, parent, centre, size).Add<engine::UiImage>(picture, tint);
}

engine::UiButton& UiBuilder::Button(const std::string& name, engine::Object* parent,
                                    engine::Vec2 centre, engine::Vec2 size, engine::Color tint,
                                    std::function<void()> onClick) {
    engine::Object& object = Element(name, parent, centre, size);
    object.Add<engine::UiImage>("button", tint);
    return object.Add<engine::UiButton>(std::move(onClick));
}

engine::UiText& UiBuilder::Label(engine::UiButton& button, const std::string& name,
                                 const std::string& text, const TextStyle& style) {
    // The button's object must already have a UiRect, as one made by Button does. The size is a
    // copy, so narrowing it leaves the key's own rect alone.
    engine::Vec2 size = button.object().Get<engine::UiRect>()->size;
    // The renderer lets a line use 98 % of its rectangle: this one leaves the key's margins.
    size.x *= (1 - 2 * kKeyLabelSide) / 0.98f;
    // For a key 170 wide the rectangle is 170 * 0.84 / 0.98, about 145.7, of which a line may fill
    // 142.8: 84 % of the key.
    return Text(name, &button.object(), {0, 0}, size, text, style);
}

}  // namespace scenes::ui
