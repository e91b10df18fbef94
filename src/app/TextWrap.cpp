/*
 * Fills lines greedily in two steps: WrapText splits the text at its own newlines, and WrapLine
 * packs each piece word by word, measuring the whole candidate line.
 */
#include "app/TextWrap.h"

#include <sstream>

namespace app {
namespace {

std::string WrapLine(const std::string& line, float width, const LineWidth& measure) {
    std::string out, current;
    size_t start = 0;
    // The bound includes size() so a trailing space yields one last empty word, which keeps that
    // space.
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        const std::string word = line.substr(start, end - start);
        const std::string longer = current.empty() ? word : current + " " + word;
        if (!current.empty() && static_cast<float>(measure(longer)) > width) {
            out += current + "\n";
            current = word;
        } else {
            current = longer;
        }
        start = end + 1;
    }
    return out + current;
}

}  // namespace

std::string WrapText(const std::string& text, float width, const LineWidth& measure) {
    std::string out, line;
    std::istringstream lines(text);
    bool first = true;
    // getline drops a final newline, while blank lines inside stay.
    while (std::getline(lines, line)) {
        if (!first) out += "\n";
        out += WrapLine(line, width, measure);
        first = false;
    }
    return out;
}

}  // namespace app
