/*
 * Picks a source by comparing the cue name exactly with fixed strings; an unknown name does
 * nothing. The shake is the one cue that can be stopped, and its source's own playing state serves
 * as the flag.
 */
#include "game/SFXManager.h"

#include "engine/Runtime.h"

namespace {
// Hits start at slot 0, so this count is also the first slot after them.
constexpr int kHitSlots = 7;
constexpr int kThrowSlot = 7;
constexpr int kShakeSlot = 8;
constexpr int kEpicSlot = 9;
constexpr int kNormalSlot = 10;
}  // namespace

void SFXManager::SonidoBotella(const std::string& sonido) {
    if (sonido == "GolpearBotella") {
        BottleHit[runtime().random().Range(0, kHitSlots)]->Play();
    } else if (sonido == "AgitarBotella") {
        if (!BottleHit[kShakeSlot]->IsPlaying()) BottleHit[kShakeSlot]->Play();
    } else if (sonido == "PararBotella") {
        if (BottleHit[kShakeSlot]->IsPlaying()) BottleHit[kShakeSlot]->Stop();
    } else if (sonido == "LanzarBotella") {
        BottleHit[kThrowSlot]->Play();
    } else if (sonido == "EpicWin") {
        BottleHit[kEpicSlot]->Play();
    } else if (sonido == "NormalWin") {
        BottleHit[kNormalSlot]->Play();
    }
}
