/*
 * Derives a display scale from the reported density: 320 dpi gives 2, 0 gives 1.
 */
#include "game/DisplayMetricsUtil.h"

#include "engine/Device.h"

float DisplayMetricsUtil::GetDPI(const engine::Device& device) {
    return device.dpi == 0 ? DEFAULT_DPI : device.dpi;
}

float DisplayMetricsUtil::GetScale(const engine::Device& device) {
    return GetDPI(device) / DEFAULT_DPI;
}
