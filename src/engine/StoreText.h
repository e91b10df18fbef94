// The store's values as one text, for backends that keep a single string (the browser's storage).
// One value a line after a header line: "i<TAB>key<TAB>integer" or "t<TAB>key<TAB>text", keys and
// texts with backslash, tab, newline and carriage return escaped. Reading is strict: anything
// else makes the whole text unreadable, as a damaged store file is on the desktop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class StoreText {
public:
    using Ints = std::map<std::string, int32_t, std::less<>>;
    using Texts = std::map<std::string, std::string, std::less<>>;

    struct Values {
        Ints ints;
        Texts texts;
    };

    static std::string Write(const Ints& ints, const Texts& texts);
    // The values, or nothing with `problem` saying what is wrong (line number and what).
    static std::optional<Values> Read(std::string_view text, std::string& problem);
};

}  // namespace engine
