// Test double: the browser's fetch machinery, holding each request until the test answers it.
#pragma once

#include <emscripten/fetch.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

struct FakeFetch {
    struct Request {
        std::string url;
        std::string method;
        std::string body;
        unsigned long timeoutMs = 0;
        emscripten_fetch_attr_t attr{};
        emscripten_fetch_t fetch{};
        std::string reply;
        bool closed = false;
    };
    std::vector<std::unique_ptr<Request>> requests;
    bool refuse = false;  // emscripten_fetch returns null

    // The browser's callbacks: a reply (onsuccess for 2xx, onerror otherwise), or no reply.
    static void Reply(Request& request, unsigned short status, std::string body);
    static void NoReply(Request& request, const char* statusText);

    static FakeFetch& Current();
};

}  // namespace engine::testing
