/*
 * Fills rows of pixels with a flat colour or a gradient. The gradient factories run the stops
 * through Sample() into a table once, so Row() has only to find each pixel's offset and look its
 * colour up. Transformed() keeps that table and changes just the geometry, since a transform moves
 * a gradient without altering its colours.
 */
#include "scenes/assets/Paint.h"

#include <algorithm>
#include <cmath>

namespace scenes::assets {

Paint Paint::Linear(Point from, Point to, std::vector<ColorStop> stops) {
    // With no stops given, the single stop set by the constructor stays, so stops_ is never empty
    // and front() and back() are valid.
    Paint p(stops.empty() ? Color{} : stops.front().color);
    p.kind_ = Kind::Linear;
    if (!stops.empty()) p.stops_ = std::move(stops);
    p.p0_ = from;
    p.p1_ = to;
    p.BuildTable();
    return p;
}

Paint Paint::Radial(Point centre, float rx, float ry, std::vector<ColorStop> stops) {
    Paint p(stops.empty() ? Color{} : stops.front().color);
    p.kind_ = Kind::Radial;
    if (!stops.empty()) p.stops_ = std::move(stops);
    p.p0_ = centre;
    p.p1_ = {rx, ry};
    p.toRadial_ = Affine::Translate(-centre.x, -centre.y)
                      .Then(Affine::Scale(1.f / std::max(1e-6f, rx), 1.f / std::max(1e-6f, ry)));
    p.BuildTable();
    return p;
}

Color Paint::Sample(float t) const {
    // Stops must come in rising offset order, as the first one at or past t ends the search. Two
    // at one offset make a hard edge.
    if (t <= stops_.front().offset) return stops_.front().color;
    for (size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].offset) {
            const ColorStop& a = stops_[i - 1];
            const ColorStop& b = stops_[i];
            float span = b.offset - a.offset;
            return Mix(a.color, b.color, span > 0 ? (t - a.offset) / span : 1.f);
        }
    }
    return stops_.back().color;
}

void Paint::BuildTable() {
    table_.resize(kTableSize);
    for (int i = 0; i < kTableSize; ++i) table_[i] = Sample(i / (kTableSize - 1.f));
}

void Paint::Row(int x0, int y, int count, Color* out) const {
    const float cy = y + 0.5f;
    if (kind_ == Kind::Solid) {
        std::fill(out, out + count, stops_.front().color);
    } else if (kind_ == Kind::Linear) {
        float dx = p1_.x - p0_.x, dy = p1_.y - p0_.y;
        float len2 = dx * dx + dy * dy;
        float step = len2 > 0 ? dx / len2 : 0.f;
        // Projects the pixel centre onto the gradient line: from (0, 0) to (0, 100), row 24 gives
        // t = 0.245 and table entry 251. Ends that coincide give 0.
        float t = len2 > 0 ? ((x0 + 0.5f - p0_.x) * dx + (cy - p0_.y) * dy) / len2 : 0.f;
        for (int i = 0; i < count; ++i, t += step) {
            out[i] = table_[static_cast<int>(std::clamp(t, 0.f, 1.f) * (kTableSize - 1) + 0.5f)];
        }
    } else {
        Point q = toRadial_.Apply({x0 + 0.5f, cy});
        // A step of one pixel in x moves q by (a, b), so the full mapping is needed once a row.
        for (int i = 0; i < count; ++i, q.x += toRadial_.a, q.y += toRadial_.b) {
            float t = std::min(1.f, std::sqrt(q.x * q.x + q.y * q.y));
            out[i] = table_[static_cast<int>(t * (kTableSize - 1) + 0.5f)];
        }
    }
}

Paint Paint::Transformed(const Affine& t) const {
    Paint out = *this;
    if (kind_ == Kind::Linear) {
        out.p0_ = t.Apply(p0_);
        out.p1_ = t.Apply(p1_);
    } else if (kind_ == Kind::Radial) {
        // Map canvas points back through the inverse of t before the unit-circle mapping.
        float det = t.a * t.d - t.b * t.c;
        // A transform that flattens the plane has no inverse, so the old mapping stays.
        if (std::fabs(det) < 1e-12f) return out;
        Affine inv{t.d / det, -t.b / det, -t.c / det, t.a / det, 0, 0};
        inv.e = -(inv.a * t.e + inv.c * t.f);
        inv.f = -(inv.b * t.e + inv.d * t.f);
        out.toRadial_ = inv.Then(toRadial_);
    }
    return out;
}

}  // namespace scenes::assets
