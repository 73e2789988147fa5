// Cell coordinates are the box's corners times 2^-class, floored, from sixteenths of a cell
// clamped to a range int32 holds (boxes far beyond it share edge cells, which only costs extra
// candidates).
#include "engine/physics/bounds_grid.h"

#include <cmath>

namespace eng {

namespace {
// Sixteenths reach ±2^30, so cells reach ±2^26. Both convert exactly from float, and neither `cell
// - 1` nor a loop stepping past the last cell can overflow.
constexpr float kCellLimit = 1 << 30;
constexpr std::int64_t kLargeCells = 16;  // a box covering more cells than this is a large one
constexpr int kDrift = 2;                 // size classes the median may drift before new cells
// A power of two, as every probe wraps with `size() - 1` as a mask.
constexpr std::size_t kFirstCapacity = 64;

std::int32_t cellOf(float coordinate, float cellsPerUnit) {
    float scaled = coordinate * cellsPerUnit;
    if (!(scaled > -kCellLimit)) return static_cast<std::int32_t>(-kCellLimit);  // NaN too
    if (scaled > kCellLimit) return static_cast<std::int32_t>(kCellLimit);
    // Floored by hand: std::floor is a library call on the processors we build for, and this
    // runs four times for every box looked up.
    auto cell = static_cast<std::int32_t>(scaled);  // toward zero
    // -2.5 casts to -2, which is above it, so the cell is -3; 2.5 gives 2, and whole numbers stay.
    return static_cast<float>(cell) > scaled ? cell - 1 : cell;
}
}  // namespace

// Gives the table its slots at once: a look-up masks by the table's size and needs an absent slot
// to stop at.
BoundsGrid::BoundsGrid() { reset(0); }

int BoundsGrid::sizeClassOf(const Bounds& bounds) {
    float side = std::max(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
    // Points, inverted boxes and a NaN side count as the finest class.
    if (!(side > 0)) return kFinestClass;
    if (!std::isfinite(side)) return kCoarsestClass;
    int exponent = 0;
    // A side of 3 gives 2 and a side of 4 gives 3, so a box is shorter than a cell of its own
    // class.
    std::frexp(side, &exponent);  // side < 2^exponent
    return std::clamp(exponent, kFinestClass, kCoarsestClass);
}

BoundsGrid::Range BoundsGrid::rangeOf(const Bounds& bounds) const {
    // Cells and spans come from the same floored number, so they cannot disagree. With cells of
    // side 2, a corner at 5 is sixteenth 40: cell 2, sixteenth 8 within it.
    const float perSixteenth = cellsPerUnit_ * 16;
    Range r{};
    r.fx0 = cellOf(bounds.minX, perSixteenth);
    r.fy0 = cellOf(bounds.minY, perSixteenth);
    r.fx1 = cellOf(bounds.maxX, perSixteenth);
    r.fy1 = cellOf(bounds.maxY, perSixteenth);
    // An arithmetic shift floors.
    r.x0 = r.fx0 >> 4;
    r.y0 = r.fy0 >> 4;
    r.x1 = r.fx1 >> 4;
    r.y1 = r.fy1 >> 4;
    return r;
}

// Forgets every box but cannot reach the owners' GridPlaces, which may still say filed. Each box
// must come back through insert(): move() could take it as still in place, and unfile() would
// lower counts that are now zero.
void BoundsGrid::reset(int sizeClass) {
    cellClass_ = std::clamp(sizeClass, kFinestClass, kCoarsestClass);
    cellsPerUnit_ = std::ldexp(1.0f, -cellClass_);
    table_ = decltype(table_)(kFirstCapacity);
    cellsPresent_ = cellsInUse_ = 0;
    large_.clear();
    sizes_.fill(0);
    count_ = 0;
}

void BoundsGrid::Cell::add(const Entry& e) {
    if (count < kInline) {
        inline_[count] = e;
    } else {
        const std::uint32_t extra = count - kInline;
        // The block holds 4 entries, then 8, then 16. It is kept when entries drop, so a cell
        // hovering around five boxes does not allocate again and again.
        if (!more || extra == std::uint32_t{1} << moreRoom) {
            const std::uint8_t room = more ? static_cast<std::uint8_t>(moreRoom + 1) : 2;
            auto grown = std::make_unique<Entry[]>(std::size_t{1} << room);
            std::copy_n(more.get(), extra, grown.get());
            more = std::move(grown);
            moreRoom = room;
        }
        more[extra] = e;
    }
    ++count;
}

void BoundsGrid::Cell::drop(std::uint32_t value) {
    for (std::uint32_t i = 0; i < count; ++i)
        if (entry(i).value == value) {
            // The last entry fills the gap, so order within a cell is not kept.
            entry(i) = entry(count - 1);
            --count;
            return;
        }
}

void BoundsGrid::rebuildTable(std::size_t capacity) {
    decltype(table_) old;
    old.swap(table_);
    table_ = decltype(table_)(capacity);
    cellsPresent_ = 0;
    for (Cell& cell : old) {
        if (cell.count == 0) continue;  // emptied cells go
        // Each cell has one slot in the old table, so the first free slot will do without
        // comparing coordinates.
        std::size_t i = slotOf(cell.x, cell.y);
        while (table_[i].present) i = (i + 1) & (table_.size() - 1);
        table_[i] = std::move(cell);
        ++cellsPresent_;
    }
}

BoundsGrid::Cell& BoundsGrid::cellAt(std::int32_t x, std::int32_t y) {
    std::size_t i = slotOf(x, y);
    for (; table_[i].present; i = (i + 1) & (table_.size() - 1))
        if (table_[i].x == x && table_[i].y == y) return table_[i];
    // With 64 slots the 33rd cell gets here. If 16 or more are in use the table doubles; with 15
    // or fewer it is swept at the same size.
    if (2 * (cellsPresent_ + 1) > table_.size()) {
        // Full: grow, or only sweep out emptied cells when they are a good part of it.
        rebuildTable(4 * cellsInUse_ + 4 > table_.size() ? 2 * table_.size() : table_.size());
        // The rebuild moved the cells, so `i` and any Cell reference held from before are stale;
        // probe afresh.
        return cellAt(x, y);
    }
    Cell& cell = table_[i];
    cell.present = true;
    cell.x = x;
    cell.y = y;
    ++cellsPresent_;
    return cell;
}

int BoundsGrid::cellsFor() const {
    // The median size class of the filed boxes.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < sizes_.size(); ++i) {
        seen += sizes_[i];
        // With 2 boxes in class 3 and 3 in class 5, the running count first reaches half of 5 at
        // class 5. `seen > 0` keeps an empty grid from answering with the finest class.
        if (2 * seen >= count_ && seen > 0) return static_cast<int>(i) + kFinestClass;
    }
    return cellClass_;
}

// A drift of one class is let pass, so a median hovering between two classes does not keep asking
// for a refiling.
bool BoundsGrid::wantsNewCells() const { return count_ > 0 && std::abs(cellsFor() - cellClass_) >= kDrift; }

void BoundsGrid::file(std::uint32_t value, const GridPlace& place, const Range& r) {
    if (place.large) {
        large_.push_back({value, 0, 0, 0, 0});
    } else {
        for (std::int32_t cy = place.y0; cy <= place.y1; ++cy)
            for (std::int32_t cx = place.x0; cx <= place.x1; ++cx) {
                Cell& cell = cellAt(cx, cy);
                // Counts new cells and emptied ones filled again; it must come before add() raises
                // the count.
                if (cell.count == 0) ++cellsInUse_;
                // The offsets let firstShared() pick one cell: a box over columns 3 to 5 has dx 2
                // in column 5, so a query starting at column 4 counts it in 4 and not in 5.
                cell.add({value, static_cast<std::uint8_t>(cx - place.x0), static_cast<std::uint8_t>(cy - place.y0),
                          spanIn(r.fx0, r.fx1, cx), spanIn(r.fy0, r.fy1, cy)});
            }
    }
    ++sizes_[static_cast<std::size_t>(place.sizeClass - kFinestClass)];
    ++count_;
}

// `place` must be just as file() got it, since it alone says which cells and which size count to
// undo.
void BoundsGrid::unfile(std::uint32_t value, const GridPlace& place) {
    if (place.large) {
        for (std::size_t i = 0; i < large_.size(); ++i)
            if (large_[i].value == value) {
                large_[i] = large_.back();
                large_.pop_back();
                break;
            }
    } else {
        for (std::int32_t cy = place.y0; cy <= place.y1; ++cy)
            for (std::int32_t cx = place.x0; cx <= place.x1; ++cx) {
                Cell* cell = find(cx, cy);
                if (!cell || cell->count == 0) continue;
                cell->drop(value);
                if (cell->count == 0) --cellsInUse_;
            }
    }
    --sizes_[static_cast<std::size_t>(place.sizeClass - kFinestClass)];
    --count_;
}

void BoundsGrid::insert(std::uint32_t value, const Bounds& bounds, GridPlace& place) {
    Range r = rangeOf(bounds);
    // In 64 bits, as a huge box may cover about 2^54 cells.
    std::int64_t covered = (std::int64_t{r.x1} - r.x0 + 1) * (std::int64_t{r.y1} - r.y0 + 1);
    place = {r.x0, r.y0, r.x1, r.y1, static_cast<std::int8_t>(sizeClassOf(bounds)), true, covered > kLargeCells};
    file(value, place, r);
}

bool BoundsGrid::staysFiled(const Bounds& bounds, const GridPlace& place) const {
    if (!place.filed || place.large) return false;
    const Range r = rangeOf(bounds);
    // The class is compared too, to keep the median right: a side growing from 0.4 to 0.6 may keep
    // its cells yet goes from class -1 to 0.
    return r.x0 == place.x0 && r.y0 == place.y0 && r.x1 == place.x1 && r.y1 == place.y1 &&
           sizeClassOf(bounds) == place.sizeClass;
}

void BoundsGrid::move(std::uint32_t value, const Bounds& bounds, GridPlace& place) {
    if (staysFiled(bounds, place)) return;
    // Must come before insert(), which overwrites the place that says where the old entries are.
    if (place.filed) unfile(value, place);
    insert(value, bounds, place);
}

void BoundsGrid::remove(std::uint32_t value, GridPlace& place) {
    if (!place.filed) return;
    unfile(value, place);
    place.filed = false;
}

}  // namespace eng
