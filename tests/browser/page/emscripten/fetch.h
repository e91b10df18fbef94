// Test double: the part of Emscripten's fetch API the browser's HTTP client calls, so the client
// compiles natively. A test finishes a request by calling its onsuccess or onerror, as the
// browser does between frames (see FakeFetch.h).
#pragma once

#include <cstddef>
#include <cstdint>

struct emscripten_fetch_t;

struct emscripten_fetch_attr_t {
    char requestMethod[32];
    void* userData;
    void (*onsuccess)(emscripten_fetch_t* fetch);
    void (*onerror)(emscripten_fetch_t* fetch);
    uint32_t attributes;
    unsigned long timeoutMSecs;
    const char* const* requestHeaders;
    const char* requestData;
    size_t requestDataSize;
};

struct emscripten_fetch_t {
    void* userData;
    const char* data;
    uint64_t numBytes;
    unsigned short status;
    char statusText[64];
};

inline constexpr uint32_t EMSCRIPTEN_FETCH_LOAD_TO_MEMORY = 1;

void emscripten_fetch_attr_init(emscripten_fetch_attr_t* attr);
emscripten_fetch_t* emscripten_fetch(emscripten_fetch_attr_t* attr, const char* url);
int emscripten_fetch_close(emscripten_fetch_t* fetch);
