// The screen density helpers of the banner layout.
#pragma once

namespace engine {
class Device;
}

class DisplayMetricsUtil {
public:
    static constexpr float DEFAULT_DPI = 160.0f;
    // Dots per inch as the platform reports them; DEFAULT_DPI when it reports 0.
    static float GetDPI(const engine::Device& device);
    // Pixels per density-independent point.
    static float GetScale(const engine::Device& device);
};
