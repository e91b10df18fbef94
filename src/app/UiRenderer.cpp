/*
 * Paints the scene's interface elements and condenses what they look like into a signature. Draw
 * and Sign share one walk, ForEachShown, which settles each element's pixel rectangle, opacity and
 * shade, so both work from the same elements in the same order. Draw then paints picture, button
 * outline and text, element by element. Textures come from the picture and text caches and are
 * coloured just before each copy. Canvas sizes become pixels through the scale that fits the
 * canvas into the window.
 */
#include "app/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AnimationMotion.h"
#include "app/FrameSignature.h"
#include "app/PictureCache.h"
#include "app/TextCache.h"
#include "app/TextWrap.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"
#include "engine/UiText.h"
#include "engine/UiTextField.h"

namespace app {
namespace {

constexpr float kPressedShade = 0.78f;     // a held button is drawn this much darker
constexpr float kOutlineThickness = 9.0f;  // canvas units
constexpr float kOutlineGap = 7.0f;        // canvas units between the button and its outline
constexpr float kPlaceholderAlpha = 0.45f;
constexpr double kCaretPeriod = 1.0;  // real seconds: half shown, half hidden
constexpr float kTextFit = 0.98f;     // a line may use this much of its rectangle's width

// Maps 0..1 to 0..255, rounding to nearest: 0.5 gives 127.5 + 0.5, so 128. Clamping comes first
// because converting an out-of-range float to Uint8 is undefined.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The smaller ratio wins so that the whole canvas fits: ratios of 0.5 across and 0.75 down give
// 0.5, leaving spare room vertically.
float FitScale(int width, int height) {
    return std::min(width / engine::kCanvasWidth, height / engine::kCanvasHeight);
}

// The object's scale composed with its parents' (UI pop-ups grow and shrink).
engine::Vec2 WorldScale(const engine::Object& object) {
    engine::Vec2 s{1, 1};
    // Multiplies up to the root: a child at 0.8 under a parent at 0.5 ends at 0.4.
    for (const engine::Object* o = &object; o; o = o->parent()) {
        s.x *= o->scale().x;
        s.y *= o->scale().y;
    }
    return s;
}

// SDL keeps the modulation on the texture until it is changed, and cached textures can be shared
// by several elements, so this has to run before every copy. Shade darkens the colour only; alpha
// is left to opacity.
void Modulate(SDL_Texture* texture, engine::Color c, float shade) {
    SDL_SetTextureColorMod(texture, Channel(c.r * shade), Channel(c.g * shade),
                           Channel(c.b * shade));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextCache& texts)
    : renderer_(renderer), pictures_(pictures), texts_(texts) {}

// The upright rectangle around the element's centre; rotation is not part of it. A size of 200 x
// 100 at object scale 0.5 and fit scale 2 is 200 x 100 pixels, so a centre at (300, 200) puts the
// corner at (200, 150). A negative scale still gives a positive size.
SDL_FRect UiRenderer::ScreenRect(const engine::Object& object, int width, int height) {
    const auto* rect = object.Get<engine::UiRect>();
    if (!rect) return {0, 0, 0, 0};
    const float s = FitScale(width, height);
    const engine::Vec2 scale = WorldScale(object);
    const engine::Vec2 centre = engine::UiSystem::CanvasToScreen(
        rect->CanvasCentre(), static_cast<float>(width), static_cast<float>(height));
    const float w = rect->size.x * std::abs(scale.x) * s;
    const float h = rect->size.y * std::abs(scale.y) * s;
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

template <typename Use>
void UiRenderer::ForEachShown(const engine::Scene& scene, int width, int height, Use use) {
    for (const engine::Component* element : scene.ComponentsOfType<engine::UiRect>()) {
        const engine::Object* object = &element->object();
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        if (AnimationMotion::StoodInFor(*object)) continue;
        SDL_FRect rect = ScreenRect(*object, width, height);
        float opacity = 1.0f;
        AnimationMotion::Apply(*object, width, height, rect, opacity);
        // Checked after Apply, which is handed the rectangle and opacity and may change both: an
        // element shrunk below half a pixel or faded out is dropped here.
        if (rect.w < 0.5f || rect.h < 0.5f || opacity <= 0.0f) continue;
        const auto* button = object->Get<engine::UiButton>();
        // A key with an action darkens while held; a cover bound to nothing stays as it is.
        const float shade = button && button->pressed && button->onClick ? kPressedShade : 1.0f;
        use(Shown{object, rect, opacity, shade});
    }
}

bool UiRenderer::CaretShown(const engine::Object& object, double now) {
    const auto* field = object.Get<engine::UiTextField>();
    // Within each second the first half shows the caret: at 12.3 the remainder is 0.3 and it is
    // shown, at 12.7 it is hidden.
    return field && field->focused && std::fmod(now, kCaretPeriod) < kCaretPeriod / 2;
}

void UiRenderer::Draw(const engine::Scene& scene, int width, int height, double now) {
    const float s = FitScale(width, height);
    // Must be set before the walk: DrawImage and DrawOutline pass it to the picture cache when
    // they ask for a picture or its corner radius.
    pixelsPerUnit_ = s;
    ForEachShown(scene, width, height, [&](const Shown& e) {
        // The order is the layering: text lies over its own picture and outline, and the next
        // element covers all three.
        DrawImage(*e.object, e.rect, e.shade, e.opacity);
        DrawOutline(*e.object, e.rect, s, e.opacity);
        DrawText(*e.object, e.rect, s, e.shade, e.opacity, now);
    });
}

void UiRenderer::Sign(const engine::Scene& scene, int width, int height, double now,
                      FrameSignature& signature) {
    ForEachShown(scene, width, height, [&](const Shown& e) {
        const engine::Object& object = *e.object;
        signature.Add(object.sceneOrder());
        for (float v : {e.rect.x, e.rect.y, e.rect.w, e.rect.h}) signature.AddPixels(v);
        signature.Add(e.opacity);
        signature.Add(e.shade);
        // The roll is not in the rectangle, so a turn on the spot would otherwise go unnoticed.
        signature.Add(object.eulerAngles().z);
        // Corner radii are scaled by pixel height over this size, so the same pixel rectangle can
        // look different when the size changes.
        signature.Add(object.Get<engine::UiRect>()->size);
        signature.Add(WorldScale(object).y);  // text sizes follow it
        if (const auto* image = object.Get<engine::UiImage>()) {
            signature.Add(image->picture);
            signature.Add(image->tint);
            signature.Add(image->fillAmount);
            signature.Add(image->cornerRadius);
        }
        if (const auto* button = object.Get<engine::UiButton>()) {
            signature.Add(button->outline);
            signature.Add(button->outlineColor);
        }
        if (const auto* label = object.Get<engine::UiText>()) {
            signature.Add(label->text);
            signature.Add(label->fontSize);
            signature.Add(label->color);
            signature.Add(static_cast<int>(label->align));
            signature.Add(label->bold);
            signature.Add(label->outline);
            signature.Add(label->outlineWidth);
        }
        if (const auto* field = object.Get<engine::UiTextField>()) {
            signature.Add(field->text);
            signature.Add(field->focused);
            // Signs whether the caret shows rather than the time itself, so a blinking caret
            // changes the signature twice a period instead of on every call.
            signature.Add(CaretShown(object, now));
        }
    });
}

void UiRenderer::DrawImage(const engine::Object& object, const SDL_FRect& rect, float shade,
                           float opacity) {
    const auto* image = object.Get<engine::UiImage>();
    if (!image || image->tint.a * opacity <= 0) return;
    engine::Color tint = image->tint;
    tint.a *= opacity;
    const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    // At least one pixel each way, since the walk lets through elements only half a pixel wide,
    // which could round to 0.
    const int w = std::max(1, Round(rect.w)), h = std::max(1, Round(rect.h));
    SDL_Texture* texture = nullptr;
    // Stretchable pictures keep one corner size on every element: drawn as the canvas is.
    if (!image->picture.empty()) texture = pictures_.Picture(image->picture, w, h, pixelsPerUnit_);
    if (!texture) {
        // A plain rectangle (or a picture that is missing): rounded corners in canvas units.
        const float pixelsPerUnit = rect.h / std::max(object.Get<engine::UiRect>()->size.y, 1.0f);
        // This scale is taken from the element itself, so pop-up growth is included: 50 pixels for
        // 100 canvas units is 0.5, and a corner of 24 becomes 12 pixels. The max avoids dividing
        // by a zero height.
        const int radius = Round(image->cornerRadius * pixelsPerUnit);
        // Square corners need no texture, so the fill is drawn directly; its colour is computed
        // here because there is nothing to modulate.
        if (radius <= 0) {
            const engine::Color c = tint;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, Channel(c.r * shade), Channel(c.g * shade),
                                   Channel(c.b * shade), Channel(c.a));
            const SDL_FRect filled{rect.x, rect.y, rect.w * fill, rect.h};
            SDL_RenderFillRectF(renderer_, &filled);
            return;
        }
        texture = pictures_.Plain(w, h, radius);
        if (!texture) return;
    }
    Modulate(texture, tint, shade);
    // A partial fill crops from the right instead of squeezing: 200 pixels at 0.25 copies the left
    // 50, and the destination takes the same 50.
    const SDL_Rect src{0, 0, std::max(1, Round(w * fill)), h};
    const SDL_FRect dst{rect.x, rect.y, static_cast<float>(src.w), static_cast<float>(h)};
    const float roll = object.eulerAngles().z;
    // remainder folds whole turns away, so 360 or 359.995 degrees also counts as upright and takes
    // the plain copy.
    if (std::abs(std::remainder(roll, 360.0f)) < 0.01f) {
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    } else {
        // SDL turns clockwise on screen; the canvas turns counter-clockwise (y up).
        const SDL_FPoint centre{rect.w / 2, rect.h / 2};
        // The pivot is relative to the destination's corner and uses the full rectangle, so a
        // partly filled picture turns around the middle of the whole element.
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, -roll, &centre, SDL_FLIP_NONE);
    }
}

void UiRenderer::DrawOutline(const engine::Object& object, const SDL_FRect& rect, float s,
                             float opacity) {
    const auto* button = object.Get<engine::UiButton>();
    if (!button || !button->outline) return;
    // The ring grows outwards only, never over the button: at scale 0.5 the gap is 3.5 and the
    // thickness 4.5, so each side moves out by 8 pixels. The 2 pixel minimum keeps it visible in
    // small windows.
    const float gap = kOutlineGap * s, thick = std::max(2.0f, kOutlineThickness * s);
    const SDL_FRect ring{rect.x - gap - thick, rect.y - gap - thick, rect.w + 2 * (gap + thick),
                         rect.h + 2 * (gap + thick)};
    const auto* image = object.Get<engine::UiImage>();
    const float pixelsPerUnit = rect.h / std::max(object.Get<engine::UiRect>()->size.y, 1.0f);
    // Follow the element's own rounding: a plain rectangle's, a stretchable picture's, or a
    // gentle one for other pictures.
    float inner = std::min(rect.w, rect.h) * 0.18f;
    if (image && image->picture.empty()) {
        inner = image->cornerRadius * pixelsPerUnit;
    } else if (image) {
        const float radius =
            pictures_.CornerRadius(image->picture, Round(rect.w), Round(rect.h), pixelsPerUnit_);
        // A negative radius means the cache has none for this picture, and the 18% guess above
        // stays.
        if (radius >= 0) inner = radius;
    }
    // The outer radius adds the gap and thickness to the button's own, which keeps both curves
    // concentric: 10 + 3.5 + 4.5 gives 18.
    SDL_Texture* texture =
        pictures_.Ring(Round(ring.w), Round(ring.h), Round(inner + gap + thick), Round(thick));
    if (!texture) return;
    engine::Color color = button->outlineColor;
    color.a *= opacity;
    // Shade is fixed at 1, so holding the button does not darken its outline.
    Modulate(texture, color, 1.0f);
    SDL_RenderCopyF(renderer_, texture, nullptr, &ring);
}

void UiRenderer::DrawTextOutline(const engine::UiText& style, const TextLine& line,
                                 const SDL_FRect& dst, float s, float opacity) {
    if (style.outline.a <= 0 || style.outlineWidth <= 0) return;
    // The glyphs stamped in the rim colour around a circle, under the text itself: drawn once
    // into a texture of their own.
    const float radius = std::max(1.0f, style.outlineWidth * s);
    // Asks with the same text, size, boldness and alignment that DrawText gave Get, otherwise the
    // rim would not match the glyphs over it.
    const TextCache::Rim rim = texts_.GetRim(line.text, line.size, style.bold, line.align, radius);
    if (!rim.texture) return;
    engine::Color colour = style.outline;
    colour.a *= opacity;
    Modulate(rim.texture, colour, 1.0f);
    const float pad = static_cast<float>(rim.pad);
    // Moves back by the pad, the margin the rim texture has on every side, so its glyphs land
    // exactly behind the text at dst.
    const SDL_FRect at{dst.x - pad, dst.y - pad, static_cast<float>(rim.width),
                       static_cast<float>(rim.height)};
    SDL_RenderCopyF(renderer_, rim.texture, nullptr, &at);
}

void UiRenderer::DrawText(const engine::Object& object, const SDL_FRect& rect, float s, float shade,
                          float opacity, double now) {
    const auto* label = object.Get<engine::UiText>();
    const auto* field = object.Get<engine::UiTextField>();
    if (!label && !field) return;
    // Default style for a text field that has no label beside it.
    static const engine::UiText kFieldStyle;
    const engine::UiText& style = label ? *label : kFieldStyle;

    std::string shown = style.text;
    engine::Color color = style.color;
    color.a *= opacity;
    if (field) {
        // Typed text replaces the label's; while nothing is typed, the label's text returns as a
        // faded placeholder.
        shown = field->text;
        if (shown.empty()) {
            shown = label ? label->text : "";
            color.a *= kPlaceholderAlpha;
        }
    }
    const bool caret = CaretShown(object, now);
    // An empty field that has the focus goes on, because its caret still has to be drawn.
    if (shown.empty() && !caret) return;

    // Follows both the window and the object's own scale: a font size of 40 at 0.5 and 0.9 gives
    // 18 pixels.
    int size = std::max(1, Round(style.fontSize * s * std::abs(WorldScale(object).y)));
    const float room = rect.w * kTextFit;
    // Wrapping uses the unshrunk size and comes before the fit below, which then only has to act
    // on a line that is still too wide, such as one long word. Fields are not wrapped.
    if (style.wrap && !field)
        shown = WrapText(shown, room, [this, size, &style](const std::string& line) {
            return texts_.Measure(line, size, style.bold).x;
        });
    const SDL_Point measured = texts_.Measure(shown, size, style.bold);
    // Shrinks in proportion to the widest line: size 20 measuring 200 pixels in a room of 150
    // becomes 15. The cast rounds down, favouring a fit, and the size stays at least 1.
    if (measured.x > room && measured.x > 0)
        size = std::max(1, static_cast<int>(size * room / static_cast<float>(measured.x)));
    TextCache::Align align = style.align == engine::UiText::Align::Left ? TextCache::Align::Left
                             : style.align == engine::UiText::Align::Right
                                 ? TextCache::Align::Right
                                 : TextCache::Align::Center;
    // The caret follows typed text; the placeholder it sits in front of.
    const bool showsTyped = field && !field->text.empty();
    // Fetched only now that the size is final; the line height below uses the same size.
    TextCache::Rendered text = texts_.Get(shown, size, style.bold, align);
    const float lineHeight = static_cast<float>(texts_.LineSkip(size, style.bold));
    const float textW = static_cast<float>(text.width),
                textH = text.texture ? text.height : lineHeight;
    float x = rect.x + (rect.w - textW) / 2;
    if (align == TextCache::Align::Left) x = rect.x;
    if (align == TextCache::Align::Right) x = rect.x + rect.w - textW;
    const float y = rect.y + (rect.h - textH) / 2;
    if (text.texture) {
        // Whole-pixel positions keep the glyphs sharp, as the texture is copied at its own size.
        const SDL_FRect dst{std::round(x), std::round(y), textW, textH};
        DrawTextOutline(style, TextLine{shown, size, align}, dst, s, opacity);
        Modulate(text.texture, color, shade);
        SDL_RenderCopyF(renderer_, text.texture, nullptr, &dst);
    }
    if (caret) {
        const float barW = std::max(2.0f, size * 0.08f), gap = size * 0.06f;
        // With an empty field and no placeholder the text width is 0, so the caret sits just left
        // of where text would start.
        const float caretX = showsTyped ? x + textW + gap : x - gap - barW;
        const float caretH = lineHeight * 0.8f;
        const SDL_FRect bar{std::round(caretX), rect.y + (rect.h - caretH) / 2, barW, caretH};
        // Takes the style's own colour, so the caret is not faded along with the placeholder.
        const engine::Color c = style.color;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b),
                               Channel(c.a * opacity));
        SDL_RenderFillRectF(renderer_, &bar);
    }
}

}  // namespace app
