// JSON text for the automation script's state lines: strings escaped and numbers written short.
#pragma once

#include <string>
#include <string_view>

namespace app {

class JsonText {
public:
    // A JSON string literal (with its quotes) for UTF-8 text: quotes, backslashes and control
    // characters escaped; bytes that are not valid UTF-8 become U+FFFD so the line stays valid.
    static std::string String(std::string_view utf8);
    // A JSON number with at most 4 decimals and no trailing zeros ("1.5", "-2", "0");
    // "null" for NaN and infinities, which JSON cannot hold.
    static std::string Number(double value);
};

}  // namespace app
