/*
 * Builds contours point by point, turning curves into short straight segments as they arrive. The
 * drawing calls extend the open contour, while the Add calls first close whatever is open and then
 * append a finished contour of their own. Closing settles the winding by the sign of the area, and
 * Hole() relies on that to turn a contour the other way. Points are final once added: a later
 * transform moves them but doesn't flatten the curve again.
 */
#include "scenes/assets/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scenes::assets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

void MakePositive(std::vector<Point>& points) {
    if (SignedArea2(points) < 0) std::reverse(points.begin(), points.end());
}

}  // namespace

// Sums the cross products of neighbouring points, the last joined to the first. A 10 by 5
// rectangle from AddRect() gives 0 + 50 + 50 + 0 = 100, twice its area; an empty list gives 0.
float SignedArea2(const std::vector<Point>& p) {
    float area = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

int Path::SegmentsFor(float length) const {
    float pixels = length * pixelsPerUnit_;
    // One segment for every 5 pixels plus 4: 100 units at 2 pixels each make 200 / 5 + 4 = 44. The
    // cap of 256 is reached at 1260 pixels.
    return std::clamp(static_cast<int>(pixels / 5.f) + 4, 4, 256);
}

Contour& Path::Open() {
    // A closed contour is never extended; drawing on after Close() starts a new one.
    if (contours_.empty() || contours_.back().closed) contours_.push_back({});
    return contours_.back();
}

Point Path::Last() const {
    if (contours_.empty() || contours_.back().points.empty()) return {};
    return contours_.back().points.back();
}

Path& Path::MoveTo(float x, float y) {
    if (!contours_.empty() && !contours_.back().closed && contours_.back().points.size() <= 1) {
        contours_.back().points.clear();  // a MoveTo after a bare MoveTo replaces it
    } else {
        contours_.push_back({});
    }
    contours_.back().points.push_back({x, y});
    return *this;
}

Path& Path::LineTo(float x, float y) {
    Open().points.push_back({x, y});
    return *this;
}

Path& Path::QuadTo(float cx, float cy, float x, float y) {
    // Read before Open(), which may add an empty contour and so make Last() return the origin.
    Point p0 = Last();
    // The control polygon is at least as long as the curve, so its length errs towards finer
    // segments.
    int n = SegmentsFor(Distance(p0, {cx, cy}) + Distance({cx, cy}, {x, y}));
    Contour& c = Open();
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / n, u = 1 - t;
        c.points.push_back(
            {u * u * p0.x + 2 * u * t * cx + t * t * x, u * u * p0.y + 2 * u * t * cy + t * t * y});
    }
    return *this;
}

Path& Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    Point p0 = Last();
    int n = SegmentsFor(Distance(p0, {c1x, c1y}) + Distance({c1x, c1y}, {c2x, c2y}) +
                        Distance({c2x, c2y}, {x, y}));
    Contour& c = Open();
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / n, u = 1 - t;
        float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        c.points.push_back(
            {w0 * p0.x + w1 * c1x + w2 * c2x + w3 * x, w0 * p0.y + w1 * c1y + w2 * c2y + w3 * y});
    }
    return *this;
}

Path& Path::ArcTo(float cx, float cy, float rx, float ry, float a0, float a1) {
    int n = SegmentsFor(std::fabs(a1 - a0) * std::max(rx, ry));
    Contour& c = Open();
    // Starts at 0, unlike the curves above, so the arc's first point is added too and a straight
    // line joins it to the contour's last point. The rounded rectangles get their sides this way.
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * i / n;
        c.points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return *this;
}

Path& Path::Close() {
    if (!contours_.empty() && !contours_.back().closed) {
        Contour& c = contours_.back();
        c.closed = true;
        // May reverse the points, so the last point stored need not be the last one drawn.
        MakePositive(c.points);
    }
    return *this;
}

Path& Path::AddRect(float x, float y, float w, float h) {
    return AddPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path& Path::AddRoundedRect(float x, float y, float w, float h, float r) {
    return AddRoundedRect(x, y, w, h, r, r, r, r);
}

Path& Path::AddRoundedRect(float x, float y, float w, float h, float tl, float tr, float br,
                           float bl) {
    // A radius over half the shorter side would make corners overlap: in a 100 by 40 box, 30
    // becomes 20.
    float limit = std::min(w, h) / 2;
    tl = std::min(tl, limit);
    tr = std::min(tr, limit);
    br = std::min(br, limit);
    bl = std::min(bl, limit);
    Close();
    // Needed before the first corner, since a square one writes straight to the back contour
    // without going through Open().
    contours_.push_back({});
    auto corner = [&](float cx, float cy, float r, float a0) {
        if (r <= 0) {
            contours_.back().points.push_back({cx, cy});
        } else {
            ArcTo(cx, cy, r, r, a0, a0 + kPi / 2);
        }
    };
    // Corners run top right, bottom right, bottom left, top left, each arc starting at the angle
    // where the one before ended.
    corner(tr > 0 ? x + w - tr : x + w, tr > 0 ? y + tr : y, tr, -kPi / 2);
    corner(br > 0 ? x + w - br : x + w, br > 0 ? y + h - br : y + h, br, 0);
    corner(bl > 0 ? x + bl : x, bl > 0 ? y + h - bl : y + h, bl, kPi / 2);
    corner(tl > 0 ? x + tl : x, tl > 0 ? y + tl : y, tl, kPi);
    return Close();
}

Path& Path::AddEllipse(float cx, float cy, float rx, float ry) {
    Close();
    int n = std::max(12, SegmentsFor(2 * kPi * std::max(rx, ry)));
    Contour c;
    c.closed = true;
    c.points.reserve(n);
    // Stops short of n, as the closed contour already joins the last point to the first.
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        c.points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    MakePositive(c.points);
    contours_.push_back(std::move(c));
    return *this;
}

Path& Path::AddPolygon(const std::vector<Point>& points) {
    Close();
    Contour c{points, true};
    MakePositive(c.points);
    contours_.push_back(std::move(c));
    return *this;
}

Path& Path::AddStar(float cx, float cy, float outer, float inner, int n, float rotation) {
    std::vector<Point> p;
    for (int i = 0; i < 2 * n; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        // Outer and inner points alternate, kPi / n apart: five points make ten corners at 36
        // degree steps.
        float a = rotation + kPi * i / n - kPi / 2;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return AddPolygon(p);
}

Path& Path::Append(const Path& other) {
    Close();
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

Path& Path::Hole() {
    Close();
    if (!contours_.empty()) {
        auto& p = contours_.back().points;
        // Only a positive contour is turned, so a second call leaves the hole a hole.
        if (SignedArea2(p) > 0) std::reverse(p.begin(), p.end());
    }
    return *this;
}

Path Path::Transformed(const Affine& t) const {
    // Units grow by the transform's scale, so each covers fewer pixels: doubling the size halves
    // pixelsPerUnit_, and curves added later are cut as finely as before.
    Path out(pixelsPerUnit_ / std::max(1e-6f, t.LengthScale()));
    out.contours_ = contours_;
    for (Contour& c : out.contours_) {
        for (Point& p : c.points) p = t.Apply(p);
    }
    return out;
}

}  // namespace scenes::assets
