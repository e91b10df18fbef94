// The browser's local storage as the browser's store uses it: the three calls into the page.
// The web build defines them in JavaScript (BrowserStorage.cpp); the native tests of the store
// give their own, so the store's error paths run without a browser.
#pragma once

namespace engine::browser {

// Status of a read, as the page reports it.
inline constexpr int kFound = 0, kMissing = 1, kUnavailable = 2;

// The text under `key`, in memory the caller frees with std::free; null unless kFound.
char* StorageRead(const char* key, int* status);
// Writes `value` under `key`; false when the browser refused (quota, privacy settings).
bool StorageWrite(const char* key, const char* value);
void StorageRemove(const char* key);

}  // namespace engine::browser
