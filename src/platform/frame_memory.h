// The frame rule shared by every implementation of the layer: the game
// composes the whole frame in every pass, but a frame that equals the one
// last presented need not be drawn or presented again. A layer records each
// pass's clear and draws here, and at the flip asks whether anything changed,
// and, where its screen keeps the last frame, which parts of it changed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

class FrameMemory {
public:
    struct Draw {
        int id, x, y, intensity;
        bool operator==(const Draw&) const = default;
    };

    // Start of every frame.
    void clear(std::uint32_t colour) {
        composing_.clear();
        colour_ = colour;
    }
    // Every draw of the frame, in order.
    void draw(int id, int x, int y, int intensity) { composing_.push_back({id, x, y, intensity}); }

    // At the flip: true when the frame just composed is the one on screen.
    bool unchanged() const { return valid_ && colour_ == presented_colour_ && composing_ == presented_; }
    // After the frame was rendered and presented.
    void presented() {
        presented_.swap(composing_);
        presented_colour_ = colour_;
        valid_ = true;
    }
    // Something outside the draw list changed what is on screen (a sprite
    // registered or resized, the window exposed or rescaled, a lost
    // context): the next frame is presented whatever it holds.
    void forget() { valid_ = false; }

    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Rect&) const = default;
        bool empty() const { return w <= 0 || h <= 0; }
        bool overlaps(const Rect& o) const {
            return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
        }
    };

    // For a frame that changed: the parts of the screen (width x height)
    // where it can differ from the frame presented, as disjoint rectangles;
    // the whole screen when nothing is known or most of it changed.
    // `rect_of(draw)` is where a draw's pixels land (unclipped). Draws equal
    // at the start and at the end of both lists paint the same pixels in the
    // same order, so only the differing middle runs count: outside their
    // rectangles every pixel sees the same draws as before. Where the middle
    // runs are as long as each other (the usual case: a fade, a marker's
    // light, a tile that moved), they are compared draw by draw, and a draw
    // equal in both is left out too: a pixel outside every differing pair's
    // rectangles sees, draw by draw, either the same draw or none in both.
    // Three markers fading with a steady one between them so redraw three
    // squares, not four.
    template <class RectOf>
    std::vector<Rect> changed_areas(RectOf rect_of, int width, int height) const {
        std::vector<Rect> areas;
        changed_areas(rect_of, width, height, areas);
        return areas;
    }
    // The same into `areas` (emptied first), whose storage a layer keeps
    // from pass to pass.
    template <class RectOf>
    void changed_areas(RectOf rect_of, int width, int height, std::vector<Rect>& areas) const {
        const Rect screen{0, 0, width, height};
        areas.clear();
        if (!valid_ || colour_ != presented_colour_) {
            areas.push_back(screen);
            return;
        }
        const std::size_t n_old = presented_.size(), n_new = composing_.size();
        std::size_t head = 0;
        while (head < n_old && head < n_new && presented_[head] == composing_[head]) ++head;
        std::size_t tail = 0;
        while (tail < n_old - head && tail < n_new - head &&
               presented_[n_old - 1 - tail] == composing_[n_new - 1 - tail])
            ++tail;
        auto add = [&](const Draw& d) {
            Rect r = clip(rect_of(d), screen);
            if (!r.empty()) areas.push_back(r);
        };
        if (n_old == n_new) {
            for (std::size_t i = head; i < n_new - tail; ++i) {
                if (presented_[i] == composing_[i]) continue;
                add(presented_[i]);
                add(composing_[i]);
            }
        } else {
            for (std::size_t i = head; i < n_old - tail; ++i) add(presented_[i]);
            for (std::size_t i = head; i < n_new - tail; ++i) add(composing_[i]);
        }
        merge_overlapping(areas);
        long long area = 0;
        for (const Rect& r : areas) area += static_cast<long long>(r.w) * r.h;
        if (area * 2 > static_cast<long long>(width) * height) {
            areas.clear();
            areas.push_back(screen);
        }
    }

    // The draws of the frame being composed (a layer that renders at the
    // flip replays them).
    const std::vector<Draw>& draws() const { return composing_; }
    // Its clear colour (0xRRGGBB).
    std::uint32_t colour() const { return colour_; }

private:
    static Rect clip(const Rect& r, const Rect& to) {
        const int x0 = std::max(r.x, to.x), y0 = std::max(r.y, to.y);
        const int x1 = std::min(r.x + r.w, to.x + to.w), y1 = std::min(r.y + r.h, to.y + to.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // Overlapping rectangles become their bounding box, until none overlap:
    // a pixel is then redrawn and copied to the screen once.
    static void merge_overlapping(std::vector<Rect>& rs) {
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < rs.size() && !merged; ++i)
                for (std::size_t j = i + 1; j < rs.size(); ++j) {
                    if (!rs[i].overlaps(rs[j])) continue;
                    const int x0 = std::min(rs[i].x, rs[j].x), y0 = std::min(rs[i].y, rs[j].y);
                    const int x1 = std::max(rs[i].x + rs[i].w, rs[j].x + rs[j].w);
                    const int y1 = std::max(rs[i].y + rs[i].h, rs[j].y + rs[j].h);
                    rs[i] = {x0, y0, x1 - x0, y1 - y0};
                    rs.erase(rs.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
        }
    }

    std::vector<Draw> composing_, presented_;
    std::uint32_t colour_ = 0, presented_colour_ = 0;
    bool valid_ = false;
};
