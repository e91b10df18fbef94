// What the whole-process benchmarks (idle_cpu, peak_memory) share: where the game they run is,
// and the median of their alternated rounds.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

// The `upend` of the build this benchmark belongs to (beside bench/).
inline std::string DefaultBinary() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "upend").string();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace bench
