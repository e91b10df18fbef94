// What fills a shape: one colour, or a linear or radial gradient through colour stops.
// Positions are in the same units as the path it fills; the canvas maps both the same way.
#pragma once

#include <vector>

#include "scenes/assets/Affine.h"
#include "scenes/assets/Color.h"

namespace scenes::assets {

struct ColorStop {
    float offset;  // 0..1 along the gradient
    Color color;
};

class Paint {
public:
    enum class Kind { Solid, Linear, Radial };

    // Implicit on purpose: wherever a paint is asked for, a plain colour will do.
    Paint(Color color = {}) : kind_(Kind::Solid), stops_{{0, color}} {}  // NOLINT
    // Colour runs from `from` (offset 0) to `to` (offset 1), constant beyond both ends.
    static Paint Linear(Point from, Point to, std::vector<ColorStop> stops);
    static Paint Linear(Point from, Point to, Color a, Color b) {
        return Linear(from, to, {{0, a}, {1, b}});
    }
    // Colour runs from the centre (0) to the radius (1); ry stretches it vertically.
    static Paint Radial(Point centre, float rx, float ry, std::vector<ColorStop> stops);

    Kind kind() const { return kind_; }
    const Color& solid() const { return stops_.front().color; }
    // The colours at pixel centres (x0 + 0.5 ... x0 + count - 0.5, y + 0.5) of one row.
    void Row(int x0, int y, int count, Color* out) const;
    // The same paint after the canvas transform.
    Paint Transformed(const Affine& t) const;

private:
    static constexpr int kTableSize = 1024;
    Color Sample(float offset) const;
    void BuildTable();

    Kind kind_;
    std::vector<ColorStop> stops_;
    Point p0_{}, p1_{};         // linear: ends; radial: centre and (rx, ry)
    Affine toRadial_{};         // radial: canvas -> unit circle space
    std::vector<Color> table_;  // gradients: colours at kTableSize offsets over 0..1
};

}  // namespace scenes::assets
