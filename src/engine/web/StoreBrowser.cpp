// Store in the browser: the values live in memory and each Commit() writes them, as one text
// (StoreText), to the page's local storage under the store's path as its key. Local storage is
// written synchronously, so a commit is durable when Commit() returns, and it survives a
// reload and a closed tab. A text that cannot be read is kept aside under a dated key and the
// store starts empty (the game then reads its defaults). Storage that refuses a write (full,
// or blocked by the browser's privacy settings) leaves the values in memory, logs once, and
// the next commit tries again.
#include <cstdlib>
#include <ctime>

#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/StoreText.h"
#include "engine/web/BrowserStorage.h"

namespace engine {
namespace {

using browser::kMissing;
using browser::kUnavailable;

constexpr const char* kMemoryOnly = ":memory:";
constexpr const char* kDefaultKey = "upend.progress";

}  // namespace

struct Store::Impl {
    std::string path;  // the storage key
    StoreText::Ints ints;
    StoreText::Texts texts;
    bool persistent = false;
    bool unsaved = false;  // written since the last successful commit
    bool failing = false;  // a refused write has been logged and not yet recovered

    explicit Impl(std::string p) : path(std::move(p)) {}

    void Open() {
        if (path == kMemoryOnly) return;
        int status = kUnavailable;
        char* raw = browser::StorageRead(path.c_str(), &status);
        if (status == kUnavailable) {
            Log::Error("Store: the browser's storage is not available (" + path +
                       "); progress is kept in memory only this run");
            return;
        }
        persistent = true;
        if (status == kMissing || raw == nullptr) return;
        std::string text(raw);
        std::free(raw);
        std::string problem;
        std::optional<StoreText::Values> values = StoreText::Read(text, problem);
        if (values) {
            ints = std::move(values->ints);
            texts = std::move(values->texts);
            return;
        }
        MoveAside(text, problem);
    }

    // Keeps the unreadable text under a dated key for whoever wants to look.
    void MoveAside(const std::string& text, const std::string& problem) {
        const std::string aside = path + ".bad-" + std::to_string(std::time(nullptr));
        const bool kept = browser::StorageWrite(aside.c_str(), text.c_str());
        browser::StorageRemove(path.c_str());
        Log::Error(
            "Store: " + path + " " + problem + "; " +
            (kept ? "moved it to " + aside : std::string("dropped it (no room to keep it)")) +
            " and started with an empty store");
    }

    void Commit() {
        if (!persistent || !unsaved) return;
        const std::string text = StoreText::Write(ints, texts);
        if (!browser::StorageWrite(path.c_str(), text.c_str())) {
            if (!failing) {
                Log::Error("Store: could not save progress to the browser's storage (" + path +
                           "); it is kept in memory and saved at the next commit");
            }
            failing = true;
            return;
        }
        if (failing) Log::Info("Store: progress saved again to " + path);
        failing = false;
        unsaved = false;
    }

    ~Impl() {
        Commit();
        if (unsaved) {
            Log::Error("Store: could not save progress to " + path +
                       " before closing; the latest values are lost");
        }
    }
};

Store::Store(std::string path) : impl_(std::make_unique<Impl>(std::move(path))) { impl_->Open(); }

Store::~Store() = default;

int32_t Store::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = impl_->ints.find(key);
    return it == impl_->ints.end() ? defaultValue : it->second;
}

void Store::SetInt(std::string_view key, int32_t value) {
    auto it = impl_->ints.find(key);
    if (it != impl_->ints.end() && it->second == value) return;
    impl_->ints.insert_or_assign(std::string(key), value);
    impl_->unsaved = true;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = impl_->texts.find(key);
    return it == impl_->texts.end() ? std::string(defaultValue) : it->second;
}

void Store::SetString(std::string_view key, std::string_view value) {
    auto it = impl_->texts.find(key);
    if (it != impl_->texts.end() && it->second == value) return;
    impl_->texts.insert_or_assign(std::string(key), std::string(value));
    impl_->unsaved = true;
}

void Store::Commit() { impl_->Commit(); }

const std::string& Store::path() const { return impl_->path; }

std::string Store::DefaultPath() { return kDefaultKey; }

}  // namespace engine
