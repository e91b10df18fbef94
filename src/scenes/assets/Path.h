// A vector shape for the art generators: contours of straight segments (curves are flattened
// as they are added). Closed contours are kept in one winding direction so shapes drawn into
// one path merge; Hole() turns the last contour round so it cuts out instead.
#pragma once

#include <vector>

#include "scenes/assets/Affine.h"

namespace scenes::assets {

struct Contour {
    std::vector<Point> points;
    bool closed = false;
};

inline bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const Contour& a, const Contour& b) {
    return a.closed == b.closed && a.points == b.points;
}

class Path {
public:
    // pixelsPerUnit: how many pixels one path unit covers when drawn; it sets how finely
    // curves are flattened (about one segment per few pixels).
    explicit Path(float pixelsPerUnit = 1.f) : pixelsPerUnit_(pixelsPerUnit) {}

    Path& MoveTo(float x, float y);
    Path& LineTo(float x, float y);
    Path& QuadTo(float cx, float cy, float x, float y);
    Path& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    // Continues the contour along an elliptic arc from angle a0 to a1 (radians, y down).
    Path& ArcTo(float cx, float cy, float rx, float ry, float a0, float a1);
    // Closes the open contour and sets it to the common winding direction.
    Path& Close();

    Path& AddRect(float x, float y, float w, float h);
    Path& AddRoundedRect(float x, float y, float w, float h, float r);
    // Corner radii top-left, top-right, bottom-right, bottom-left (top = smaller y).
    Path& AddRoundedRect(float x, float y, float w, float h, float tl, float tr, float br,
                         float bl);
    Path& AddEllipse(float cx, float cy, float rx, float ry);
    Path& AddCircle(float cx, float cy, float r) { return AddEllipse(cx, cy, r, r); }
    Path& AddPolygon(const std::vector<Point>& points);
    // A star with n points, the first pointing along `rotation` (radians, 0 = up).
    Path& AddStar(float cx, float cy, float outer, float inner, int n, float rotation = 0);
    // Adds every contour of another path.
    Path& Append(const Path& other);
    // Reverses the last contour so it cuts a hole in the shapes under it.
    Path& Hole();

    Path Transformed(const Affine& t) const;
    const std::vector<Contour>& contours() const { return contours_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Segments for a curve of the given length in path units.
    int SegmentsFor(float length) const;

private:
    Contour& Open();
    Point Last() const;

    std::vector<Contour> contours_;
    float pixelsPerUnit_;
};

// Twice the signed area of a polygon (positive = the common winding direction).
float SignedArea2(const std::vector<Point>& points);

}  // namespace scenes::assets
