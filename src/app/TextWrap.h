// Breaks a label's text into lines that fit a width, at spaces, for labels that wrap (mission
// descriptions, pop-up bodies) rather than shrink. Lines the text breaks itself ("\n") stay.
#pragma once

#include <functional>
#include <string>

namespace app {

// The width in pixels one line of text takes.
using LineWidth = std::function<int(const std::string& line)>;

// `text` with spaces turned into line breaks wherever the next word would pass `width`; a word
// wider than `width` alone keeps its own line.
std::string WrapText(const std::string& text, float width, const LineWidth& measure);

}  // namespace app
