/*
 * Turns paths into anti-aliased coverage from 0 to 1, held for a box of canvas pixels around the
 * shape. Rasterize sends contour edges through ClippedEdge to Edge, which leaves signed area
 * changes in a buffer, and Resolve sums these along the rows once all edges are in. Intersect
 * multiplies two masks for clipping, while Blur and Upscaled2x reshape a finished mask. Blur
 * cannot enlarge the box, so room for its spread must be requested as padding at Rasterize.
 */
#include "scenes/assets/CoverageMask.h"

#include <algorithm>
#include <cmath>

namespace scenes::assets {

namespace {

// Accumulates the signed area that one edge adds to each pixel; a running sum along each row
// then gives the coverage. `stride` is the row length of `acc` (mask width + 2, so deposits
// right of the last column land in spare cells).
class Accumulator {
public:
    Accumulator(int width, int height)
        : w_(width), h_(height), acc_(static_cast<size_t>(width + 2) * height, 0.f) {}

    // An edge in mask-local pixels; x must already lie in [0, w].
    void Edge(Point p0, Point p1) {
        // A horizontal edge spans no height and adds nothing; leaving here also avoids a division
        // by zero below.
        if (p0.y == p1.y) return;
        float dir = 1;
        // Edges are walked downwards with their direction kept as a sign, so that the two sides of
        // a shape cancel out to the right of it.
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1;
        }
        float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        float x = p0.x;
        float ystart = std::max(0.f, p0.y);
        // Slides the start along the edge to y = 0, as rows above the mask have no cells.
        if (p0.y < 0) x -= p0.y * dxdy;
        int yEnd = std::min(h_, static_cast<int>(std::ceil(p1.y)));
        int stride = w_ + 2;
        for (int y = static_cast<int>(ystart); y < yEnd; ++y) {
            float* row = &acc_[y * stride];
            float dy = std::min(y + 1.f, p1.y) - std::max(static_cast<float>(y), p0.y);
            float xnext = std::clamp(x + dxdy * dy, 0.f, static_cast<float>(w_));
            x = std::clamp(x, 0.f, static_cast<float>(w_));
            float d = dy * dir;
            float xa = std::min(x, xnext), xb = std::max(x, xnext);
            float xaFloor = std::floor(xa);
            int xai = static_cast<int>(xaFloor);
            float xbCeil = std::ceil(xb);
            int xbi = static_cast<int>(xbCeil);
            // The edge stays within one pixel column. A downward edge at x = 2.25 over a full row
            // puts 0.75 in cell 2 and 0.25 in cell 3, so the running sum reads 0.75 and then 1
            // from there on.
            if (xbi <= xai + 1) {
                float xmf = 0.5f * (x + xnext) - xaFloor;
                row[xai] += d - d * xmf;
                row[xai + 1] += d * xmf;
            } else {
                // Across several columns the deposits are the differences between successive pixel
                // coverages. From x = 0.5 to 2.5 over a full row, s is 0.5 and the cells get
                // 0.0625, 0.4375, 0.4375 and 0.0625, adding up to 1.
                float s = 1.f / (xb - xa);
                float xaf = xa - xaFloor;
                float a0 = 0.5f * s * (1 - xaf) * (1 - xaf);
                float xbf = xb - xbCeil + 1;
                float am = 0.5f * s * xbf * xbf;
                row[xai] += d * a0;
                if (xbi == xai + 2) {
                    row[xai + 1] += d * (1 - a0 - am);
                } else {
                    float a1 = s * (1.5f - xaf);
                    row[xai + 1] += d * (a1 - a0);
                    for (int xi = xai + 2; xi < xbi - 1; ++xi) row[xi] += d * s;
                    float a2 = a1 + (xbi - xai - 3) * s;
                    row[xbi - 1] += d * (1 - a2 - am);
                }
                row[xbi] += d * am;
            }
            x = xnext;
        }
    }

    // Splits an edge at the mask's left and right sides; parts outside collapse onto the side,
    // where they still add the winding the pixels inside need.
    void ClippedEdge(Point p0, Point p1) {
        float w = static_cast<float>(w_);
        float ts[4] = {0, 0, 0, 1};
        int n = 1;
        if (p1.x != p0.x) {
            for (float edge : {0.f, w}) {
                float t = (edge - p0.x) / (p1.x - p0.x);
                if (t > 0 && t < 1) ts[n++] = t;
            }
        }
        ts[n++] = 1;
        // An edge running leftwards meets the right side first. With w = 10 and x going from 15 to
        // -5, the crossings are found as 0.75 and 0.25 and must be swapped.
        if (n == 4 && ts[1] > ts[2]) std::swap(ts[1], ts[2]);
        for (int i = 0; i + 1 < n; ++i) {
            Point a{p0.x + (p1.x - p0.x) * ts[i], p0.y + (p1.y - p0.y) * ts[i]};
            Point b{p0.x + (p1.x - p0.x) * ts[i + 1], p0.y + (p1.y - p0.y) * ts[i + 1]};
            a.x = std::clamp(a.x, 0.f, w);
            b.x = std::clamp(b.x, 0.f, w);
            Edge(a, b);
        }
    }

    // Turns the deposits into coverage, rows packed to the mask's width, and hands the
    // buffer over (it is the accumulator's own storage, reused).
    std::vector<float> Resolve() && {
        const int stride = w_ + 2;
        for (int y = 0; y < h_; ++y) {
            float sum = 0;
            const float* row = &acc_[static_cast<size_t>(y) * stride];
            float* dst = &acc_[static_cast<size_t>(y) * w_];  // never ahead of `row`
            for (int x = 0; x < w_; ++x) {
                sum += row[x];
                // The absolute value lets both contour directions fill alike, and the cap holds
                // overlaps of the same direction at 1. Opposite directions cancel, which leaves a
                // hole.
                dst[x] = std::min(1.f, std::fabs(sum));
            }
        }
        acc_.resize(static_cast<size_t>(w_) * h_);
        return std::move(acc_);
    }

private:
    int w_, h_;
    std::vector<float> acc_;
};

// One box-filter pass of half width r along each row.
void BoxRows(std::vector<float>& v, std::vector<float>& tmp, int width, int height, int r) {
    const float scale = 1.f / (2 * r + 1);
    for (int y = 0; y < height; ++y) {
        float* row = &v[static_cast<size_t>(y) * width];
        float sum = 0;
        // The window for x = 0. Cells outside the row count as 0 while the divisor stays 2r + 1,
        // so coverage fades towards the ends.
        for (int i = 0; i <= r && i < width; ++i) sum += row[i];
        for (int x = 0; x < width; ++x) {
            // Kept apart from row, because the subtraction below still needs the unblurred values
            // behind x.
            tmp[x] = sum * scale;
            if (x + r + 1 < width) sum += row[x + r + 1];
            if (x - r >= 0) sum -= row[x - r];
        }
        std::copy(tmp.begin(), tmp.begin() + width, row);
    }
}

// The same down each column, walking whole rows so memory is read in order.
void BoxColumns(std::vector<float>& v, std::vector<float>& out, std::vector<float>& sums, int width,
                int height, int r) {
    const float scale = 1.f / (2 * r + 1);
    std::fill(sums.begin(), sums.begin() + width, 0.f);
    for (int i = 0; i <= r && i < height; ++i) {
        const float* row = &v[static_cast<size_t>(i) * width];
        for (int x = 0; x < width; ++x) sums[x] += row[x];
    }
    for (int y = 0; y < height; ++y) {
        float* dst = &out[static_cast<size_t>(y) * width];
        for (int x = 0; x < width; ++x) dst[x] = sums[x] * scale;
        if (y + r + 1 < height) {
            const float* add = &v[static_cast<size_t>(y + r + 1) * width];
            for (int x = 0; x < width; ++x) sums[x] += add[x];
        }
        if (y - r >= 0) {
            const float* sub = &v[static_cast<size_t>(y - r) * width];
            for (int x = 0; x < width; ++x) sums[x] -= sub[x];
        }
    }
    // The sums subtract source rows already passed, so the result was built in a second buffer;
    // after the swap the old one is scratch space for the next pass.
    v.swap(out);
}

}  // namespace

CoverageMask CoverageMask::Rasterize(const Path& path, int canvasWidth, int canvasHeight,
                                     int padding) {
    CoverageMask mask;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Contour& c : path.contours()) {
        for (const Point& p : c.points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // Without any points the limits never moved from their starting values.
    if (minX > maxX) return mask;
    int x0 = std::max(0, static_cast<int>(std::floor(minX)) - padding);
    int y0 = std::max(0, static_cast<int>(std::floor(minY)) - padding);
    // The right limit is exclusive: a shape from x = 3.4 to 7.2 without padding gets columns 3 to
    // 8.
    int x1 = std::min(canvasWidth, static_cast<int>(std::ceil(maxX)) + 1 + padding);
    int y1 = std::min(canvasHeight, static_cast<int>(std::ceil(maxY)) + 1 + padding);
    if (x1 <= x0 || y1 <= y0) return mask;
    mask.x0_ = x0;
    mask.y0_ = y0;
    mask.width_ = x1 - x0;
    mask.height_ = y1 - y0;
    Accumulator acc(mask.width_, mask.height_);
    for (const Contour& c : path.contours()) {
        size_t n = c.points.size();
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            // The last point joins the first, so a contour need not repeat its start.
            Point a = c.points[i], b = c.points[(i + 1) % n];
            acc.ClippedEdge({a.x - x0, a.y - y0}, {b.x - x0, b.y - y0});
        }
    }
    mask.values_ = std::move(acc).Resolve();
    return mask;
}

void CoverageMask::Intersect(const CoverageMask& other) {
    for (int y = 0; y < height_; ++y) {
        // Each mask has its own box, so rows are matched by canvas position. This mask keeps its
        // box, and what lies beyond the other's becomes 0.
        int oy = y + y0_ - other.y0_;
        float* row = &values_[y * width_];
        if (oy < 0 || oy >= other.height_) {
            std::fill(row, row + width_, 0.f);
            continue;
        }
        for (int x = 0; x < width_; ++x) {
            int ox = x + x0_ - other.x0_;
            row[x] *= (ox >= 0 && ox < other.width_) ? other.values_[oy * other.width_ + ox] : 0.f;
        }
    }
}

CoverageMask CoverageMask::Upscaled2x() const {
    CoverageMask out;
    if (empty()) return out;
    out.x0_ = 2 * x0_;
    out.y0_ = 2 * y0_;
    out.width_ = 2 * width_;
    out.height_ = 2 * height_;
    out.values_.resize(static_cast<size_t>(out.width_) * out.height_);
    auto at = [&](int x, int y) {
        // Repeats the border value for samples just outside, such as source column -1 for output
        // column 0.
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
        return values_[static_cast<size_t>(y) * width_ + x];
    };
    // Output pixel centres fall a quarter of a source pixel either side of source centres.
    for (int y = 0; y < out.height_; ++y) {
        // Output 2 has its centre at source position 0.75 and blends sources 0 and 1 by 0.25 and
        // 0.75; output 3 lies at 1.25 and blends 1 and 2 by 0.75 and 0.25.
        int sy = (y % 2 == 0) ? y / 2 - 1 : (y - 1) / 2;
        float fy = (y % 2 == 0) ? 0.75f : 0.25f;
        for (int x = 0; x < out.width_; ++x) {
            int sx = (x % 2 == 0) ? x / 2 - 1 : (x - 1) / 2;
            float fx = (x % 2 == 0) ? 0.75f : 0.25f;
            float top = at(sx, sy) * (1 - fx) + at(sx + 1, sy) * fx;
            float bottom = at(sx, sy + 1) * (1 - fx) + at(sx + 1, sy + 1) * fx;
            out.values_[static_cast<size_t>(y) * out.width_ + x] = top * (1 - fy) + bottom * fy;
        }
    }
    return out;
}

void CoverageMask::Blur(float radius) {
    if (empty() || radius < 0.5f) return;
    // Three box passes of width 2r+1 approximate a Gaussian whose sigma is about r.
    int r = std::max(1, static_cast<int>(std::lround(radius * 0.8f)));
    std::vector<float> tmp(width_), sums(width_), out(values_.size());
    for (int pass = 0; pass < 3; ++pass) {
        BoxRows(values_, tmp, width_, height_, r);
        BoxColumns(values_, out, sums, width_, height_, r);
    }
}

}  // namespace scenes::assets
