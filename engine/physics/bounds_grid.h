// The trigger broad phase: a hashed grid of square cells. Each box is filed in every cell it
// covers; asking which boxes may meet a box visits the cells it covers. The cell side is a power
// of two near the boxes' median size (in whatever units the room uses), so a typical box covers
// at most 2 x 2 cells; it follows the boxes when their median size drifts by a factor of four.
// The few boxes much larger than the cells sit in one list that every query sees, and a query
// that would cover more cells than are filled walks the filled cells instead.
//
// A box that moves within its cells costs nothing; one that crosses into others is taken out of
// its old cells and put into the new ones. So a step costs O(1) per moved box of usual size,
// against the O(sqrt n) of a sweep along one axis over a room filled in two dimensions.
//
// Cells live in an open-addressed table (linear probing), each slot one cache line with room
// for the first boxes, so a look-up is about one memory access; the table is kept at most half
// full, so that a look-up seldom walks past its first slot. Emptied cells keep their slot
// until the table is rebuilt, which happens when it fills or when most of it is empty.
//
// Values come back once each (a box met in several shared cells is counted in the first of
// them) in an order that depends on hashing, so callers sort what they keep.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/large_array.h"

namespace eng {

struct Bounds {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    bool meets(const Bounds& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
};

// Where a box is filed: the cells it covers, or the list of large boxes.
struct GridPlace {
    std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    std::int8_t sizeClass = 0;  // the box's size as a power of two (kFinestClass to kCoarsestClass)
    bool filed = false;
    bool large = false;
};

class BoundsGrid {
public:
    BoundsGrid();

    void insert(std::uint32_t value, const Bounds& bounds, GridPlace& place);
    // Files the box anew only when it left its cells.
    void move(std::uint32_t value, const Bounds& bounds, GridPlace& place);
    // move() would leave the box where it is: it is filed, and in the cells `bounds` covers.
    bool staysFiled(const Bounds& bounds, const GridPlace& place) const;
    void remove(std::uint32_t value, GridPlace& place);

    // The boxes' median size has drifted far from the cells': the owner should call reset()
    // with cellsFor(), then insert every box again.
    bool wantsNewCells() const;
    int cellsFor() const;  // the size class cells should have now
    void reset(int sizeClass);

    // Calls visit(value) once for every box filed in a cell that `bounds` covers, and for every
    // large box.
    template <class Visit>
    void query(const Bounds& bounds, Visit&& visit) const {
        for (const Entry& e : large_) visit(e.value);
        const Range r = rangeOf(bounds);
        forCells(r, [&](const Cell& cell) {
            for (std::uint32_t i = 0; i < cell.count; ++i)
                if (const Entry& e = cell.entry(i); firstShared(cell, e, r)) visit(e.value);
        });
    }

    // The same around filed box `self` at `bounds` (where it is filed), leaving out itself and
    // the boxes whose part in a shared cell cannot meet it (each side known to a sixteenth of a
    // cell); every box whose bounds meet `bounds` is still visited. A box that moves within its
    // cells leaves its spans there as they were until it is looked around again, so
    // mayHaveMoved(value) must hold for every box moved since: those are visited whatever
    // their spans. Notes self's new spans on the way.
    template <class Visit, class MayHaveMoved>
    void lookAround(std::uint32_t self, const Bounds& bounds, Visit&& visit, MayHaveMoved&& mayHaveMoved) {
        for (const Entry& e : large_)
            if (e.value != self) visit(e.value);
        const Range r = rangeOf(bounds);
        forCells(r, [&](Cell& cell) {
            const std::uint8_t sx = spanIn(r.fx0, r.fx1, cell.x), sy = spanIn(r.fy0, r.fy1, cell.y);
            for (std::uint32_t i = 0; i < cell.count; ++i) {
                Entry& e = cell.entry(i);
                if (e.value == self) {
                    e.spanX = sx;
                    e.spanY = sy;
                } else if (firstShared(cell, e, r) &&
                           ((spansMeet(e.spanX, sx) && spansMeet(e.spanY, sy)) || mayHaveMoved(e.value))) {
                    visit(e.value);
                }
            }
        });
    }

    // Asks the memory for the cells a query of `bounds` will read, so that a caller with many
    // queries to make can overlap their waits (a hint: the result is the same without it).
    void prefetch(const Bounds& bounds) const {
        const Range r = rangeOf(bounds);
        if ((std::int64_t{r.x1} - r.x0 + 1) * (std::int64_t{r.y1} - r.y0 + 1) > 4) return;
        for (std::int32_t cy = r.y0; cy <= r.y1; ++cy)
            for (std::int32_t cx = r.x0; cx <= r.x1; ++cx) __builtin_prefetch(&table_[slotOf(cx, cy)]);
    }

    // The same for the cells a box filed at `place` is in, as moving or removing it reads them.
    void prefetch(const GridPlace& place) const {
        if (!place.filed || place.large) return;
        for (std::int32_t cy = place.y0; cy <= place.y1; ++cy)
            for (std::int32_t cx = place.x0; cx <= place.x1; ++cx) __builtin_prefetch(&table_[slotOf(cx, cy)]);
    }

    std::size_t count() const { return count_; }
    int cellSizeClass() const { return cellClass_; }

private:
    struct Entry {
        std::uint32_t value;
        // How far the box's first cell lies before this one (a filed box covers at most 16
        // cells), to count a shared meeting once.
        std::uint8_t dx, dy;
        // The sixteenths of this cell the box spans on each axis, first in the high four bits
        // and last in the low: most boxes sharing a cell with a query's do not meet it, and
        // this tells so without reading them.
        std::uint8_t spanX, spanY;
    };
    // A slot of the open-addressed cell table: one cache line holding the cell's first entries,
    // and most cells' all.
    struct alignas(64) Cell {
        static constexpr std::uint32_t kInline = 5;
        std::int32_t x = 0, y = 0;
        std::uint32_t count = 0;
        bool present = false;  // the slot holds a cell (perhaps emptied again)
        std::uint8_t moreRoom = 0;  // `more` holds 2^moreRoom entries (when it is there)
        Entry inline_[kInline];
        // Entries past the inline ones, one pointer away: a crowded cell read in a large world
        // waits on the memory once more, not twice as through a vector.
        std::unique_ptr<Entry[]> more;

        const Entry& entry(std::uint32_t i) const { return i < kInline ? inline_[i] : more[i - kInline]; }
        Entry& entry(std::uint32_t i) { return i < kInline ? inline_[i] : more[i - kInline]; }
        void add(const Entry& e);
        void drop(std::uint32_t value);
    };
    static_assert(sizeof(Cell) <= 64, "a cell fits a cache line");
    // Cells a box covers, and the same in sixteenths of a cell (fx0 >> 4 == x0).
    struct Range {
        std::int32_t x0, y0, x1, y1;
        std::int32_t fx0, fy0, fx1, fy1;
    };
    // The sixteenths of `cell` that fine coordinates first..last span, clamped to the cell:
    // floors and clamps keep order, so two boxes that meet have spans that meet in every cell.
    static std::uint8_t spanIn(std::int32_t first, std::int32_t last, std::int32_t cell) {
        const std::int64_t origin = std::int64_t{cell} * 16;
        auto sixteenth = [&](std::int32_t fine) { return static_cast<unsigned>(std::clamp<std::int64_t>(fine - origin, 0, 15)); };
        return static_cast<std::uint8_t>(sixteenth(first) << 4 | sixteenth(last));
    }
    static bool spansMeet(std::uint8_t a, std::uint8_t b) { return (a >> 4) <= (b & 15) && (b >> 4) <= (a & 15); }
    // A box met in several cells counts in the first of them that both cover.
    static bool firstShared(const Cell& cell, const Entry& e, const Range& r) {
        return cell.x == std::max(r.x0, cell.x - e.dx) && cell.y == std::max(r.y0, cell.y - e.dy);
    }
    // Calls take(cell) for every filed cell of the range: by look-up, or by walking the filled
    // cells when the range covers more.
    template <class Self, class Take>
    static void forCells(Self& self, const Range& r, Take&& take) {
        const std::int64_t covered = (std::int64_t{r.x1} - r.x0 + 1) * (std::int64_t{r.y1} - r.y0 + 1);
        if (covered > static_cast<std::int64_t>(self.cellsInUse_)) {
            for (auto& cell : self.table_)
                if (cell.count > 0 && cell.x >= r.x0 && cell.x <= r.x1 && cell.y >= r.y0 && cell.y <= r.y1) take(cell);
            return;
        }
        for (std::int32_t cy = r.y0; cy <= r.y1; ++cy)
            for (std::int32_t cx = r.x0; cx <= r.x1; ++cx)
                if (auto* cell = self.find(cx, cy)) take(*cell);
    }
    template <class Take>
    void forCells(const Range& r, Take&& take) const { forCells(*this, r, take); }
    template <class Take>
    void forCells(const Range& r, Take&& take) { forCells(*this, r, take); }
    static constexpr int kFinestClass = -40, kCoarsestClass = 60;

    static int sizeClassOf(const Bounds& bounds);
    Range rangeOf(const Bounds& bounds) const;
    std::size_t slotOf(std::int32_t x, std::int32_t y) const {
        std::uint64_t key = (std::uint64_t{static_cast<std::uint32_t>(x >> 1)} << 32) | static_cast<std::uint32_t>(y >> 1);
        const auto block = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32);
        return (block << 2 | static_cast<std::size_t>(y & 1) << 1 | static_cast<std::size_t>(x & 1)) & (table_.size() - 1);
    }
    const Cell* find(std::int32_t x, std::int32_t y) const {
        for (std::size_t i = slotOf(x, y);; i = (i + 1) & (table_.size() - 1)) {
            const Cell& cell = table_[i];
            if (!cell.present) return nullptr;
            if (cell.x == x && cell.y == y) return &cell;
        }
    }
    Cell* find(std::int32_t x, std::int32_t y) { return const_cast<Cell*>(std::as_const(*this).find(x, y)); }
    Cell& cellAt(std::int32_t x, std::int32_t y);  // made when missing
    void rebuildTable(std::size_t capacity);
    void file(std::uint32_t value, const GridPlace& place, const Range& r);
    void unfile(std::uint32_t value, const GridPlace& place);

    int cellClass_ = 0;
    float cellsPerUnit_ = 1;
    std::size_t count_ = 0;
    std::vector<Cell, LargeArrayAllocator<Cell>> table_;  // a power of two long, at most half full
    std::size_t cellsPresent_ = 0;  // slots holding a cell
    std::size_t cellsInUse_ = 0;    // cells holding an entry
    std::vector<Entry> large_;
    std::array<std::uint32_t, kCoarsestClass - kFinestClass + 1> sizes_{};  // boxes filed per size class
};

}  // namespace eng
