#include "scenes/feedback/PopUpQueue.h"

#include "engine/GameTime.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/ControlBotella.h"
#include "scenes/feedback/LandingFeedback.h"

namespace scenes::feedback {
namespace {

// The not-looped badge the bottle controller sends up from the bottle: a pop-up too.
constexpr const char* kNotLoopedBadge = "NotLoopedPopUp";
constexpr const char* kGreetingLogo = "AnimIntroLogo";

}  // namespace

void PopUpQueue::Start() { view->SetActive(false); }

void PopUpQueue::Update() {
    ClearGreetingLogo();
    const double now = runtime().time().gameTime();
    const Look look = RuleLook();
    if (!(look == last_)) {
        waiting_.push_back({now, look});
        last_ = look;
    }
    Replay(now);
}

bool PopUpQueue::ScreenFree() const {
    if (bottle->botellaAgarrada || bottle->touchBlocked) return false;  // held, or in flight
    if (landing->Playing()) return false;
    return scene().Find(kNotLoopedBadge) == nullptr;
}

PopUpQueue::Look PopUpQueue::RuleLook() const {
    const bool shown = ruleTitle->object().activeInHierarchy();
    return {shown, shown ? ruleTitle->text : "", shown ? ruleBody->text : ""};
}

void PopUpQueue::Replay(double now) {
    if (!replaying_) {
        // What came and went while the copy was hidden and leaves it hidden needs no showing.
        while (!waiting_.empty() && !waiting_.front().look.shown) waiting_.pop_front();
        if (waiting_.empty() || !ScreenFree()) return;
        // From here the copy plays the rule's changes as they came, this much later.
        delay_ = now - waiting_.front().at;
        replaying_ = true;
    }
    while (!waiting_.empty() && waiting_.front().at + delay_ <= now) {
        const Look& look = waiting_.front().look;
        if (look.shown) {
            viewTitle->text = look.title;
            viewBody->text = look.body;
        }
        view->SetActive(look.shown);
        waiting_.pop_front();
    }
    if (waiting_.empty() && !view->activeSelf()) replaying_ = false;
}

void PopUpQueue::ClearGreetingLogo() {
    if (logoGone_ || !menuGame->activeSelf()) return;
    // The logo leaves by its own rules a moment later; from the game's first grab it is not seen.
    if (engine::Object* logo = scene().Find(kGreetingLogo))
        if (auto* image = logo->Get<engine::UiImage>()) image->tint.a = 0;
    logoGone_ = true;
}

}  // namespace scenes::feedback
