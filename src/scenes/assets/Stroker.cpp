#include "scenes/assets/Stroker.h"

#include <cmath>

namespace scenes::assets {

namespace {

// Bends sharper than this get a round join; gentler ones a flat wedge, which looks the same
// at that angle and costs far fewer edges on flattened curves.
constexpr float kRoundJoinAngle = 0.35f;

struct Segment {
    Point a, b;
    Point normal;  // unit, to the left of a -> b
};

bool MakeSegment(Point a, Point b, Segment& out) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::hypot(dx, dy);
    if (len < 1e-6f) return false;
    out = {a, b, {-dy / len, dx / len}};
    return true;
}

void AddJoin(Path& out, const Segment& in, const Segment& next, float half) {
    float cross = in.normal.x * next.normal.y - in.normal.y * next.normal.x;
    float dot = in.normal.x * next.normal.x + in.normal.y * next.normal.y;
    float angle = std::atan2(std::fabs(cross), dot);
    if (angle < 1e-4f) return;
    const Point& v = in.b;
    if (angle > kRoundJoinAngle) {
        out.AddCircle(v.x, v.y, half);
        return;
    }
    // The gap opens on the outer side of the bend: both sides' corners plus the vertex.
    float side = cross > 0 ? -1.f : 1.f;
    out.AddPolygon({v,
                    {v.x + side * in.normal.x * half, v.y + side * in.normal.y * half},
                    {v.x + side * next.normal.x * half, v.y + side * next.normal.y * half}});
}

}  // namespace

Path StrokeOutline(const Path& path, float width) {
    Path out(path.pixelsPerUnit());
    float half = width / 2;
    for (const Contour& c : path.contours()) {
        std::vector<Segment> segs;
        size_t n = c.points.size();
        size_t count = c.closed ? n : (n > 0 ? n - 1 : 0);
        for (size_t i = 0; i < count; ++i) {
            Segment s;
            if (MakeSegment(c.points[i], c.points[(i + 1) % n], s)) segs.push_back(s);
        }
        if (segs.empty()) {
            if (n > 0) out.AddCircle(c.points[0].x, c.points[0].y, half);
            continue;
        }
        for (const Segment& s : segs) {
            float nx = s.normal.x * half, ny = s.normal.y * half;
            out.AddPolygon({{s.a.x + nx, s.a.y + ny},
                            {s.b.x + nx, s.b.y + ny},
                            {s.b.x - nx, s.b.y - ny},
                            {s.a.x - nx, s.a.y - ny}});
        }
        for (size_t i = 0; i + 1 < segs.size(); ++i) AddJoin(out, segs[i], segs[i + 1], half);
        if (c.closed) {
            AddJoin(out, segs.back(), segs.front(), half);
        } else {
            out.AddCircle(segs.front().a.x, segs.front().a.y, half);
            out.AddCircle(segs.back().b.x, segs.back().b.y, half);
        }
    }
    return out;
}

}  // namespace scenes::assets
