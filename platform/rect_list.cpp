#include "platform/rect_list.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace platform {
namespace {

bool HasPixels(const Rect& r) {
    return r.right > r.left && r.bottom > r.top;
}

// A band's spans, left to right: [left, right) pairs, none touching another.
using Spans = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Whether the band of `rects` from `first` on has exactly these spans.
bool SameSpans(const Spans& spans, const std::vector<Rect>& rects, std::size_t first) {
    if (spans.size() != rects.size() - first) {
        return false;
    }
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].first != rects[first + i].left || spans[i].second != rects[first + i].right) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<Rect> NormalizedRects(std::vector<Rect> rects) {
    rects.erase(
        std::remove_if(rects.begin(), rects.end(), [](const Rect& r) { return !HasPixels(r); }),
        rects.end());
    std::vector<std::int32_t> edges;
    edges.reserve(2 * rects.size());
    for (const Rect& r : rects) {
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::sort(rects.begin(), rects.end(),
              [](const Rect& a, const Rect& b) { return a.top < b.top; });

    std::vector<Rect> out;
    std::vector<Rect> active;      // the rectangles that reach into the band
    std::size_t previousBand = 0;  // where the last band written starts in `out`
    std::size_t next = 0;          // the first rectangle not yet active
    Spans spans;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        const std::int32_t top = edges[e];
        const std::int32_t bottom = edges[e + 1];
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [top](const Rect& r) { return r.bottom <= top; }),
                     active.end());
        for (; next < rects.size() && rects[next].top <= top; ++next) {
            active.push_back(rects[next]);
        }
        spans.clear();
        for (const Rect& r : active) {
            spans.emplace_back(r.left, r.right);
        }
        std::sort(spans.begin(), spans.end());
        std::size_t merged = 0;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            if (merged > 0 && spans[i].first <= spans[merged - 1].second) {
                spans[merged - 1].second = std::max(spans[merged - 1].second, spans[i].second);
            } else {
                spans[merged++] = spans[i];
            }
        }
        spans.resize(merged);
        if (spans.empty()) {
            continue;
        }
        // The same row of rectangles right under the band before: that band grows instead.
        if (previousBand < out.size() && out[previousBand].bottom == top &&
            SameSpans(spans, out, previousBand)) {
            for (std::size_t i = previousBand; i < out.size(); ++i) {
                out[i].bottom = bottom;
            }
            continue;
        }
        previousBand = out.size();
        for (const auto& [left, right] : spans) {
            out.push_back({left, top, right, bottom});
        }
    }
    return out;
}

std::vector<Rect> IntersectedRects(const std::vector<Rect>& a, const std::vector<Rect>& b) {
    std::vector<Rect> out;
    for (const Rect& p : a) {
        for (const Rect& q : b) {
            const Rect cut{std::max(p.left, q.left), std::max(p.top, q.top),
                           std::min(p.right, q.right), std::min(p.bottom, q.bottom)};
            if (HasPixels(cut)) {
                out.push_back(cut);
            }
        }
    }
    return NormalizedRects(std::move(out));
}

RegionKind KindOfRects(const std::vector<Rect>& rects) {
    if (rects.empty()) {
        return RegionKind::Empty;
    }
    return rects.size() == 1 ? RegionKind::Simple : RegionKind::Complex;
}

Rect BoundingRect(const std::vector<Rect>& rects) {
    if (rects.empty()) {
        return {0, 0, 0, 0};
    }
    Rect box = rects.front();
    for (const Rect& r : rects) {
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    }
    return box;
}

bool RectsContain(const std::vector<Rect>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(), [x, y](const Rect& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

bool OffsetStaysInRange(const Rect& box, int dx, int dy) {
    return InRegionRange(std::int64_t{box.left} + dx) &&
           InRegionRange(std::int64_t{box.top} + dy) &&
           InRegionRange(std::int64_t{box.right} + dx) &&
           InRegionRange(std::int64_t{box.bottom} + dy);
}

}  // namespace platform
