#include "engine/Device.h"

#include "engine/Log.h"

namespace engine {

void Device::OpenUrl(const std::string& url) {
    lastOpenedUrl = url;
    if (openUrl)
        openUrl(url);
    else
        Log::Info("Would open " + url);
}

}  // namespace engine
