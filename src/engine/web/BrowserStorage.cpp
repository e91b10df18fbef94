// The browser's local storage, called from the page's JavaScript. The status codes the read
// sets are BrowserStorage.h's kFound (0), kMissing (1) and kUnavailable (2).
#include "engine/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

namespace {

// The bodies below are JavaScript, which the C++ formatter would break.
// clang-format off
// The text under `key`, copied into memory the caller frees; the status says what was found.
EM_JS(char*, upend_storage_read, (const char* key, int* status), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) {
            HEAP32[status >> 2] = 1;
            return 0;
        }
        HEAP32[status >> 2] = 0;
        return allocateUTF8(value);
    } catch (e) {
        HEAP32[status >> 2] = 2;
        return 0;
    }
});

// Writes `value` under `key`; false when the browser refused (quota, privacy settings).
EM_JS(int, upend_storage_write, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, upend_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

}  // namespace

namespace engine::browser {

char* StorageRead(const char* key, int* status) { return upend_storage_read(key, status); }

bool StorageWrite(const char* key, const char* value) {
    return upend_storage_write(key, value) != 0;
}

void StorageRemove(const char* key) { upend_storage_remove(key); }

}  // namespace engine::browser
