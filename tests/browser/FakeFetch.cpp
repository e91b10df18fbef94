/*
 * Stands in for the emscripten fetch calls by recording each request and doing nothing more until
 * a test answers it. Reply and NoReply then run the callbacks copied from the caller's attributes,
 * synchronously, inside the test's own call.
 */
#include "FakeFetch.h"

#include <cstring>

namespace engine::testing {

FakeFetch& FakeFetch::Current() {
    static FakeFetch browser;
    return browser;
}

void FakeFetch::Reply(Request& request, unsigned short status, std::string body) {
    // Stored in the request first, because fetch.data points into this string and must stay
    // readable after the callback.
    request.reply = std::move(body);
    request.fetch.data = request.reply.data();
    request.fetch.numBytes = request.reply.size();
    request.fetch.status = status;
    if (status >= 200 && status < 300)
        request.attr.onsuccess(&request.fetch);
    else
        request.attr.onerror(&request.fetch);
}

void FakeFetch::NoReply(Request& request, const char* statusText) {
    request.fetch.status = 0;
    std::strncpy(request.fetch.statusText, statusText, sizeof request.fetch.statusText - 1);
    request.attr.onerror(&request.fetch);
}

}  // namespace engine::testing

using engine::testing::FakeFetch;

void emscripten_fetch_attr_init(emscripten_fetch_attr_t* attr) { *attr = {}; }

emscripten_fetch_t* emscripten_fetch(emscripten_fetch_attr_t* attr, const char* url) {
    FakeFetch& browser = FakeFetch::Current();
    if (browser.refuse) return nullptr;
    auto request = std::make_unique<FakeFetch::Request>();
    request->url = url;
    request->method = attr->requestMethod;
    request->body.assign(attr->requestData, attr->requestDataSize);
    request->timeoutMs = attr->timeoutMSecs;
    request->attr = *attr;
    request->fetch.userData = attr->userData;
    // Held by pointer, so the fetch address returned below stays valid as the vector grows.
    browser.requests.push_back(std::move(request));
    return &browser.requests.back()->fetch;
}

int emscripten_fetch_close(emscripten_fetch_t* fetch) {
    // Only marked: the request stays in the list for tests to inspect or answer late.
    for (auto& request : FakeFetch::Current().requests)
        if (&request->fetch == fetch) request->closed = true;
    return 0;
}
