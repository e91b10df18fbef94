/*
 * Answers the store's read, write and remove calls from one in-process map, so a test can fill it,
 * make it refuse, and look at what was kept.
 */
#include "FakeBrowserStorage.h"

#include <cstring>

#include "engine/web/BrowserStorage.h"

namespace engine::testing {

FakeBrowserStorage& FakeBrowserStorage::Current() {
    static FakeBrowserStorage storage;
    return storage;
}

}  // namespace engine::testing

namespace engine::browser {

using testing::FakeBrowserStorage;

char* StorageRead(const char* key, int* status) {
    FakeBrowserStorage& page = FakeBrowserStorage::Current();
    if (page.unavailable) {
        *status = kUnavailable;
        return nullptr;
    }
    auto it = page.items.find(key);
    if (it == page.items.end()) {
        *status = kMissing;
        return nullptr;
    }
    *status = kFound;
    // A malloc'd copy that the caller must release with free; later changes to the map don't reach
    // it.
    return strdup(it->second.c_str());
}

bool StorageWrite(const char* key, const char* value) {
    FakeBrowserStorage& page = FakeBrowserStorage::Current();
    // Either refusal leaves the old value and the write count untouched.
    if (page.unavailable || page.refuseWrites) return false;
    page.items[key] = value;
    ++page.writes;
    return true;
}

void StorageRemove(const char* key) {
    FakeBrowserStorage& page = FakeBrowserStorage::Current();
    if (!page.unavailable) page.items.erase(key);
}

}  // namespace engine::browser
