// The look shared by every screen of the menu canvas: margins, sizes, font sizes and colours, in
// canvas units (the portrait canvas is 1080 x 1920, y up).
#pragma once

#include "engine/UiText.h"
#include "engine/Vec3.h"

namespace scenes::ui {

// Room.
inline constexpr float kMargin = 60;             // left and right screen margins
inline constexpr float kContentWidth = 960;      // 1080 minus both margins
inline constexpr float kBannerClearance = 1660;  // nothing above this canvas height: banner
// A 360 x 640 dp phone shows the canvas at 3 units a dp; a touch target must be drawn at least
// 48 dp (144 units) each way. The key picture leaves 24 units of its height (10 across) to its
// shadow, so a key of 170 is drawn 146 high.
inline constexpr float kButtonHeight = 170;
inline constexpr float kMinKeyWidth = 170;
inline constexpr float kGap = 30;          // between neighbouring buttons
inline constexpr float kBottomBarY = 200;  // the Home button's canvas height

// A key's label keeps this much of the key's width clear at each side; a longer label wraps.
inline constexpr float kKeyLabelSide = 0.08f;

// The logo on the Main screen, from the canvas centre: the intro's logo and the greeting logo of
// the game scene stand in the same place, so the hand-off from one to the next moves nothing.
inline constexpr engine::Vec2 kLogoCentre{0, 518};  // canvas (540, 1478)
inline constexpr engine::Vec2 kLogoSize{780, 305};

// Type. Nothing under kFontCaption: 12 dp on a 360 dp wide phone.
inline constexpr float kFontScore = 200;
inline constexpr float kFontTitle = 64;
inline constexpr float kFontValue = 68;
inline constexpr float kFontHeading = 52;
inline constexpr float kFontButton = 40;  // every key's label, one size on every row
inline constexpr float kFontBody = 40;
inline constexpr float kFontCaption = 36;

// Colours.
inline constexpr engine::Color kInk{0.13f, 0.15f, 0.22f, 1};
inline constexpr engine::Color kInkSoft{0.36f, 0.40f, 0.50f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kSheet{1, 1, 1, 0.94f};  // screen panels over the world
inline constexpr engine::Color kPill{1, 1, 1, 0.85f};   // labels over the sky
inline constexpr engine::Color kCard{0.91f, 0.95f, 1.0f, 1};
inline constexpr engine::Color kKey{0.96f, 0.97f, 1.0f, 1};       // bottle keys
inline constexpr engine::Color kDarkKey{0.17f, 0.18f, 0.21f, 1};  // trail keys: a neutral charcoal
                                                                  // every trail colour stands on
inline constexpr engine::Color kVideoKey{1.0f, 0.93f, 0.72f, 1};  // the rewarded video's key
inline constexpr engine::Color kOrange{1.0f, 0.60f, 0.16f, 1};
inline constexpr engine::Color kBlue{0.26f, 0.55f, 0.96f, 1};
inline constexpr engine::Color kGreen{0.28f, 0.74f, 0.40f, 1};
inline constexpr engine::Color kPurple{0.66f, 0.42f, 0.95f, 1};
inline constexpr engine::Color kSlate{0.42f, 0.48f, 0.60f, 1};
inline constexpr engine::Color kShade{0.04f, 0.05f, 0.10f, 0.6f};  // behind the gift

inline constexpr engine::Color kSkyOutline{0.06f, 0.16f, 0.33f, 1};  // rims white text on the sky
inline constexpr float kSkyOutlineWidth = 5;

struct TextStyle {
    float fontSize = kFontBody;
    engine::Color color = kInk;
    engine::UiText::Align align = engine::UiText::Align::Center;
    bool bold = false;
    engine::Color outline{0, 0, 0, 0};  // none unless opaque
    float outlineWidth = 0;
    bool wrap = false;  // breaks at spaces rather than shrinking when too wide
};

inline constexpr TextStyle kTitleStyle{kFontTitle, kInk, engine::UiText::Align::Center, true};
inline constexpr TextStyle kHeadingStyle{kFontHeading, kInkSoft, engine::UiText::Align::Center,
                                         true};
inline constexpr TextStyle kValueStyle{kFontValue, kInk, engine::UiText::Align::Center, true};
inline constexpr TextStyle kBodyStyle{kFontBody, kInk, engine::UiText::Align::Left, false};
inline constexpr TextStyle kButtonStyle{
    kFontButton, kWhite, engine::UiText::Align::Center, true, {0, 0, 0, 0}, 0, true};
// White on the sky (light blue, about 1.9:1) reads only with a dark rim: over 4.5:1.
inline constexpr TextStyle kSkyStyle{kFontBody, kWhite,      engine::UiText::Align::Center,
                                     true,      kSkyOutline, kSkyOutlineWidth};

// A point given in canvas units (origin bottom-left) as a position relative to the canvas
// centre, which is where every screen root sits.
inline engine::Vec2 OnCanvas(float x, float y) { return {x - 540, y - 960}; }

}  // namespace scenes::ui
