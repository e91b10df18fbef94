/*
 * Reads dates through a replaceable clock, falling back to the system's, and records each web
 * address before passing it to the front end's callback or the log.
 */
#include "engine/Device.h"

#include <ctime>
#include <utility>

#include "engine/Log.h"

namespace engine {

LocalDate Device::Today() const { return clock_ ? clock_() : SystemToday(); }

void Device::SetClock(DateClock clock) { clock_ = std::move(clock); }

void Device::FixDate(LocalDate date) {
    clock_ = [date] { return date; };
}

LocalDate Device::SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // A failed conversion yields LocalDate's defaults, 1 January 2026.
    if (localtime_r(&now, &local) == nullptr) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Device::OpenUrl(const std::string& url) {
    lastOpenedUrl = url;
    if (openUrl)
        openUrl(url);
    else
        Log::Info("Would open " + url);
}

}  // namespace engine
