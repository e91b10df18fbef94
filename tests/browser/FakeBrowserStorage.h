// Test double: the page's local storage as a map, with the browser's two refusals at hand.
#pragma once

#include <map>
#include <string>

namespace engine::testing {

struct FakeBrowserStorage {
    std::map<std::string, std::string> items;
    bool unavailable = false;   // every call throws in the page (storage blocked outright)
    bool refuseWrites = false;  // setItem throws (quota, privacy settings)
    int writes = 0;             // accepted writes

    static FakeBrowserStorage& Current();  // the one the store's calls reach
};

}  // namespace engine::testing
