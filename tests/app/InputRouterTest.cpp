// SDL events into the game's input: the first finger or the left mouse button is the pointer,
// SDL's mouse events made up from touches are ignored, typed text and keys reach the focused
// field, and text input runs exactly while a field is focused.
#include <gtest/gtest.h>

#include "DrawnGame.h"
#include "app/DeviceProbe.h"
#include "app/InputRouter.h"
#include "engine/UiTextField.h"

namespace app::testing {
namespace {

// SDL_Event is a union, so only the member that belongs to `type` is filled. For a motion event
// `button` is ignored.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Finger positions are fractions of the window, not pixels as for the mouse: 0.5 across means half
// of kScreenW.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    return e;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

class InputRouterTest : public ::testing::Test {
protected:
    InputRouterTest() : router_(game_.window(), game_.runtime()) {}

    // What the next frame sees of the pointer.
    const engine::Pointer& Frame() {
        // Events handled since the last call take effect as this frame's press or release, so call
        // it once per frame under test. The reference returned is to the live pointer: an earlier
        // one, such as `p` below, shows the new frame after the next call.
        game_.runtime().pointer().BeginFrame();
        return game_.runtime().pointer();
    }

    // Declared before the router, which is built from this game's window and runtime and is
    // destroyed before them.
    DrawnGame game_{1};
    InputRouter router_;
};

TEST_F(InputRouterTest, TheLeftMouseButtonIsThePointer) {
    router_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    const engine::Pointer& p = Frame();
    EXPECT_TRUE(p.pressedThisFrame());
    EXPECT_FLOAT_EQ(p.position().x, 100);
    EXPECT_FLOAT_EQ(p.position().y, 200);
    router_.Handle(Mouse(SDL_MOUSEMOTION, 150, 260));
    EXPECT_FLOAT_EQ(Frame().position().x, 150);
    router_.Handle(Mouse(SDL_MOUSEBUTTONUP, 150, 260));
    EXPECT_TRUE(Frame().releasedThisFrame());
    // Other buttons and motion without the button are not the pointer.
    router_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
    router_.Handle(Mouse(SDL_MOUSEMOTION, 20, 20));
    const engine::Pointer& after = Frame();
    EXPECT_FALSE(after.held());
    // Still the place of the release: neither the right press at 10 nor the buttonless motion to
    // 20 has moved it.
    EXPECT_FLOAT_EQ(after.position().x, 150);
}

TEST_F(InputRouterTest, TheFirstFingerIsThePointerAndMouseEventsFromTouchesAreIgnored) {
    router_.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch. If it were taken, the
    // pointer would sit at 3, 3 and not at the finger's half and quarter of the screen.
    router_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 3, 3, SDL_TOUCH_MOUSEID));
    router_.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger
    const engine::Pointer& p = Frame();
    EXPECT_TRUE(p.pressedThisFrame());
    EXPECT_FLOAT_EQ(p.position().x, 0.5f * kScreenW);
    EXPECT_FLOAT_EQ(p.position().y, 0.25f * kScreenH);
    // Finger 8 moves and lifts while finger 7 is still down. The pointer is tied to the id that
    // pressed first, so it must stay held.
    router_.Handle(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    router_.Handle(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    EXPECT_TRUE(Frame().held()) << "the second finger let go, not the first";
    router_.Handle(Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f));
    router_.Handle(Finger(SDL_FINGERUP, 7, 0.6f, 0.5f));
    const engine::Pointer& up = Frame();
    EXPECT_TRUE(up.releasedThisFrame());
    // The frame of the release still carries the finger's last position.
    EXPECT_FLOAT_EQ(up.position().x, 0.6f * kScreenW);
}

TEST_F(InputRouterTest, AScriptedPointerShutsThePlayersOut) {
    // Blocking covers both sources, so a mouse press and a finger press are each tried before the
    // frame is looked at.
    router_.SetPointerBlocked(true);
    router_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    router_.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    EXPECT_FALSE(Frame().pressedThisFrame());
}

TEST_F(InputRouterTest, TextGoesToTheFocusedFieldAndTextInputFollowsTheFocus) {
    auto* field = game_.Find("CajetinNick").Get<engine::UiTextField>();
    ASSERT_NE(field, nullptr);
    router_.UpdateTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Setting the flag changes the field alone; SDL's text input follows at the next
    // UpdateTextInput, so that call has to come after every change of focus.
    field->focused = true;
    router_.UpdateTextInput();
    EXPECT_TRUE(SDL_IsTextInputActive());

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Ñu", sizeof(text.text.text));
    router_.Handle(text);
    // Removes the "u" and leaves "Ñ"; typing the same text again then gives "ÑÑu".
    router_.Handle(Key(SDLK_BACKSPACE));
    router_.Handle(text);
    EXPECT_EQ(field->text, "ÑÑu");
    router_.Handle(Key(SDLK_RETURN));
    EXPECT_FALSE(field->focused) << "Enter submits the field";
    router_.UpdateTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(InputRouterTest, ClosingTheWindowEndsTheGame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A false result tells the caller to stop the game; an ordinary event returns true.
    EXPECT_FALSE(router_.Handle(quit));
    EXPECT_TRUE(router_.Handle(Mouse(SDL_MOUSEMOTION, 1, 1)));
}

// Both "pt_BR" and "en-GB" are cut at their separator, and case is ignored. The language part must
// match whole: "esp" is "Unknown" although it starts with "es".
TEST(DeviceProbe, NamesTheLanguagesTheGameKnowsAndNoOthers) {
    const std::pair<const char*, const char*> cases[] = {
        {"es", "Spanish"},       {"fr", "French"},     {"it", "Italian"}, {"pt", "Portuguese"},
        {"de", "German"},        {"en", "English"},    {"ca", "Catalan"}, {"ES", "Spanish"},
        {"pt_BR", "Portuguese"}, {"en-GB", "English"}, {"nl", "Unknown"}, {"", "Unknown"},
        {"esp", "Unknown"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(DeviceProbe::LanguageName(code), name) << code;
}

}  // namespace
}  // namespace app::testing
