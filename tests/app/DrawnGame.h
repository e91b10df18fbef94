// Test helper: the real game scene drawn by the real front end through SDL's offscreen video
// driver (software renderer, 540 x 960 unless told), plus small tools to compare the pictures it
// draws. The pictures and sounds are generated once per test program and shared.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/AssetLoader.h"
#include "app/FrameRenderer.h"
#include "app/PictureCache.h"
#include "app/TextCache.h"
#include "app/Window.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "scenes/GameScene.h"

namespace app::testing {

inline constexpr int kScreenW = 540;
inline constexpr int kScreenH = 960;

// No display, no sound card: SDL must be told before it starts.
inline void UseOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

inline AssetLoader& SharedAssets() {
    static AssetLoader assets;
    return assets;
}

// Where two pictures differ.
struct Difference {
    int count = 0;                                             // pixels that changed
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;  // their bounds
    double centreX() const { return (minX + maxX) / 2.0; }
    double centreY() const { return (minY + maxY) / 2.0; }
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
};

// Pixels whose channels differ by more than `threshold` (out of 255) in any colour.
inline Difference Compare(const engine::Image& a, const engine::Image& b, int threshold = 24) {
    Difference d;
    for (int y = 0; y < a.height && y < b.height; ++y)
        for (int x = 0; x < a.width && x < b.width; ++x) {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            if (std::abs(p[0] - q[0]) > threshold || std::abs(p[1] - q[1]) > threshold ||
                std::abs(p[2] - q[2]) > threshold) {
                ++d.count;
                d.minX = std::min(d.minX, x);
                d.minY = std::min(d.minY, y);
                d.maxX = std::max(d.maxX, x);
                d.maxY = std::max(d.maxY, y);
            }
        }
    return d;
}

// Changed pixels that lie inside the rectangle [x0, x1) x [y0, y1).
inline int CountInside(const engine::Image& a, const engine::Image& b, float x0, float y0, float x1,
                       float y1, int threshold = 24) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min<float>(a.height, y1); ++y)
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min<float>(a.width, x1); ++x) {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            if (std::abs(p[0] - q[0]) > threshold || std::abs(p[1] - q[1]) > threshold ||
                std::abs(p[2] - q[2]) > threshold)
                ++n;
        }
    return n;
}

struct MeanColor {
    double r = 0, g = 0, b = 0;
};

inline MeanColor MeanOf(const engine::Image& image, int x0, int y0, int x1, int y1) {
    MeanColor m;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            const uint8_t* p = image.At(x, y);
            m.r += p[0];
            m.g += p[1];
            m.b += p[2];
            ++n;
        }
    if (n > 0) {
        m.r /= n;
        m.g /= n;
        m.b /= n;
    }
    return m;
}

class DrawnGame {
public:
    // The game scene "Juego" on a screen of width x height pixels, settled for `settleFrames`
    // frames (the greeting logo is gone after about 40).
    explicit DrawnGame(int settleFrames = 60, int width = kScreenW, int height = kScreenH)
        : width_(width), height_(height) {
        UseOffscreenDrivers();
        engine::RuntimeOptions options;
        options.storePath = ":memory:";
        runtime_ = std::make_unique<engine::Runtime>(options);
        runtime_->device().screenWidth = width;
        runtime_->device().screenHeight = height;
        scenes::RegisterGame(*runtime_);
        runtime_->LoadSceneNow(scenes::kGameSceneName);
        OpenWindow();
        Step(settleFrames);
    }
    // The game as the command line starts it from `runtime` (made by GameSetup, on its screen's
    // size): the ad network's banner, the settings and the seed a played script meets.
    explicit DrawnGame(std::unique_ptr<engine::Runtime> runtime)
        : width_(runtime->device().screenWidth),
          height_(runtime->device().screenHeight),
          runtime_(std::move(runtime)) {
        UseOffscreenDrivers();
        OpenWindow();
    }

    engine::Runtime& runtime() { return *runtime_; }
    engine::Scene& scene() { return *runtime_->scene(); }
    Window& window() { return *window_; }
    PictureCache& pictures() { return *pictures_; }
    TextCache& texts() { return *texts_; }
    engine::Object& Find(const std::string& name) {
        engine::Object* o = scene().FindIncludingInactive(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) runtime_->Step(1.0f / 60.0f);
    }

    // Draws the scene as it is now (at real time `now`, for the caret) and reads it back.
    engine::Image Draw(double now = 0) {
        window_->BeginFrame();
        frame_->Draw(runtime_->scene(), width_, height_, now);
        engine::Image image = window_->ReadGamePixels();
        window_->Present();
        return image;
    }

    // Where the main camera draws a world point, in screen pixels.
    engine::Vec3 Project(engine::Vec3 world) {
        return scene().mainCamera()->WorldToScreenPoint(world, static_cast<float>(width_),
                                                        static_cast<float>(height_));
    }

    // A flick of the finger from the cap: `up` and `side` in screen pixels over `frames` frames.
    void Flick(float side, float up, int frames) {
        const engine::Vec3 cap = Project(Find("Tapon").position());
        engine::Vec2 at{cap.x, cap.y};
        runtime_->pointer().Feed(true, at);
        Step(1);
        for (int i = 1; i <= frames; ++i) {
            at = {cap.x + side * static_cast<float>(i) / static_cast<float>(frames),
                  cap.y - up * static_cast<float>(i) / static_cast<float>(frames)};
            runtime_->pointer().Feed(true, at);
            Step(1);
        }
        runtime_->pointer().Feed(false, at);
        Step(1);
    }

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void OpenWindow() {
        window_ = std::make_unique<Window>(Window::Settings{"Upend test", width_, height_});
        AssetLoader& assets = SharedAssets();
        pictures_ = std::make_unique<PictureCache>(
            window_->renderer(),
            [&assets](std::string_view name) { return assets.art().Find(name); });
        texts_ = std::make_unique<TextCache>(window_->renderer(), TextCache::FindFonts(""));
        frame_ = std::make_unique<FrameRenderer>(window_->renderer(), *pictures_, *texts_);
    }

    int width_, height_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<FrameRenderer> frame_;
};

}  // namespace app::testing
