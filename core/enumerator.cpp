#include "core/enumerator.h"

#include "core/symmetry.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <type_traits>

namespace mozaran {

namespace {

constexpr int PieceF = 6;
static_assert(PieceLetters[PieceF] == 'F', "piece order");

int lowestBit(CellSet s) { return __builtin_ctzll(s); }
int highestBit(CellSet s) { return 63 - __builtin_clzll(s); }
int cellCount(CellSet s) { return __builtin_popcountll(s); }

// The x86-64 baseline has no popcount instruction and the library call is
// slow, so the search is compiled more than once and the processor picks one.
// With BMI the bit scans, clearing of the lowest bit and shifts by a variable
// count are single instructions.
#if defined(__GNUC__) && defined(__x86_64__)
#define MOZARAN_POPCOUNT_DISPATCH 1
#endif

SearchBuild bestSupportedBuild()
{
#ifdef MOZARAN_POPCOUNT_DISPATCH
    if (__builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2"))
        return SearchBuild::BitManipulation;
    if (__builtin_cpu_supports("popcnt"))
        return SearchBuild::Popcount;
#endif
    return SearchBuild::Plain;
}

// The build every search runs; set once from the processor, changed only by setSearchBuild().
std::atomic<SearchBuild> &activeBuild()
{
    static std::atomic<SearchBuild> build{bestSupportedBuild()};
    return build;
}

template <bool Hardware> int slotCount(CellSet s)
{
    if constexpr (Hardware) {
        return __builtin_popcountll(s);
    } else {
        s = s - ((s >> 1) & 0x5555555555555555ULL);
        s = (s & 0x3333333333333333ULL) + ((s >> 2) & 0x3333333333333333ULL);
        s = (s + (s >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return static_cast<int>((s * 0x0101010101010101ULL) >> 56);
    }
}

// Steps to the four neighbours of cells on a board of `Height` rows, bits
// in column order; Height 0 takes the height at run time. Cells past the
// board are never free, so the masks need not stop there.
// The top cell of every column.
constexpr CellSet columnTops(int height)
{
    CellSet c = 0;
    for (int b = 0; b < 64; b += height)
        c |= CellSet{1} << b;
    return c;
}

template <int Height> struct Neighbourhood {
    static constexpr CellSet notTop = ~columnTops(Height);
    static constexpr CellSet notBottom = ~(columnTops(Height) << (Height - 1));
    explicit Neighbourhood(int) {}
    CellSet of(CellSet s) const { return ((s << 1) & notTop) | ((s >> 1) & notBottom) | (s << Height) | (s >> Height); }
    // A free cell among `around` with no free neighbour: the commonest cut-off area.
    bool isolated(CellSet around, CellSet freeAfter) const { return around & freeAfter & ~of(freeAfter); }
};

template <> struct Neighbourhood<0> {
    CellSet notTop, notBottom;
    int height;
    explicit Neighbourhood(int h) : notTop(~columnTops(h)), notBottom(~(columnTops(h) << (h - 1))), height(h) {}
    CellSet of(CellSet s) const { return ((s << 1) & notTop) | ((s >> 1) & notBottom) | (s << height) | (s >> height); }
    bool isolated(CellSet around, CellSet freeAfter) const { return around & freeAfter & ~of(freeAfter); }
};

// True unless the placement with neighbours `around` cuts off, within
// `freeAfter`, an area that is not a multiple of five, or one of five cells
// that `isPiece` says no unused piece covers. Relies on every area before
// the placement being one, and on the caller having refused a placement
// that leaves a lone free cell (Neighbourhood::isolated).
template <int Height, class PieceTest>
__attribute__((always_inline)) inline bool cutsCleanly(const Neighbourhood<Height> &near, CellSet around,
                                                       CellSet freeAfter, const PieceTest &isPiece)
{
    // The area the piece went into was a multiple of five, so the areas it
    // leaves behind add up to one: the last of them needs no measuring. A
    // flood stops as soon as it has reached every remaining seed, which
    // spares filling the large open area in the common case.
    CellSet seeds = around & freeAfter;
    while (seeds) {
        CellSet area = seeds & (~seeds + 1);
        if (area == seeds)
            return true;
        for (;;) {
            const CellSet once = (area | near.of(area)) & freeAfter;
            const CellSet next = (once | near.of(once)) & freeAfter;
            if ((seeds & ~next) == 0)
                return true;
            if (next == area)
                break;
            area = next;
        }
        const int size = cellCount(area);
        if (size % 5 != 0 || (size == 5 && !isPiece(area)))
            return false;
        seeds &= ~area;
    }
    return true;
}

struct OrientationShape {
    int piece;
    std::array<int, 5> dx, dy;
};

// The distinct orientations of all pieces, in piece order: at most 64.
std::vector<OrientationShape> orientationShapes()
{
    std::vector<OrientationShape> shapes;
    std::vector<std::array<int, 5>> seen;
    for (int p = 0; p < PieceCount; ++p) {
        seen.clear();
        for (int o = 0; o <= OrientationCount[p]; ++o) {
            OrientationShape shape{p, {}, {}};
            std::array<int, 5> key{};
            for (int i = 0; i < 4; ++i) {
                shape.dx[i + 1] = offsetDx(OrientationTable[p][o][i]);
                shape.dy[i + 1] = offsetDy(OrientationTable[p][o][i]);
                key[i + 1] = OrientationTable[p][o][i];
            }
            std::sort(key.begin(), key.end());
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                continue;
            seen.push_back(key);
            shapes.push_back(shape);
        }
    }
    return shapes;
}

} // namespace

TilingEnumerator::TilingEnumerator(int width, int height) : width_(width), height_(height)
{
    if (width < 1 || height < 1 || width * height > 64)
        throw std::invalid_argument("TilingEnumerator: the board must have 1..64 cells");
    const int cells = width * height;
    all_ = cells == 64 ? ~CellSet{0} : (CellSet{1} << cells) - 1;
    CellSet topRow = 0, bottomRow = 0;
    for (int x = 0; x < width; ++x) {
        topRow |= cell(x, 0);
        bottomRow |= cell(x, height - 1);
    }
    notTopRow_ = all_ & ~topRow;
    notBottomRow_ = all_ & ~bottomRow;

    const std::vector<OrientationShape> shapes = orientationShapes();
    // Per scan and slot: the window bits (offset after the scan's cell, less one) of its other four cells.
    std::array<std::array<CellSet, 64>, Scans> windowOf{};
    onBoard_.assign(Scans * 64, 0);
    placementAt_.assign(Scans * 64 * 64, 0);
    for (int slot = 0; slot < static_cast<int>(shapes.size()); ++slot) {
        const OrientationShape &shape = shapes[slot];
        slotPiece_[slot] = static_cast<std::uint8_t>(shape.piece);
        pieceSlots_[shape.piece] |= CellSet{1} << slot;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                CellSet byColumn = 0, byRow = 0;
                bool inside = true;
                for (int i = 0; i < 5 && inside; ++i) {
                    const int cx = x + shape.dx[i], cy = y + shape.dy[i];
                    inside = cx >= 0 && cx < width && cy >= 0 && cy < height;
                    if (inside) {
                        byColumn |= cell(cx, cy);
                        byRow |= CellSet{1} << (cy * width + cx);
                    }
                }
                if (!inside)
                    continue;
                const auto index = static_cast<std::uint16_t>(placements_.size());
                placements_.push_back({byColumn, byRow, neighbours(byColumn) & all_ & ~byColumn});
                placementPiece_.push_back(static_cast<std::uint8_t>(shape.piece));
                byPiece_[shape.piece].push_back(byColumn);
                for (int scan = 0; scan < Scans; ++scan) {
                    const CellSet m = scan < 2 ? byColumn : byRow;
                    const bool low = scan % 2 == 0;
                    const int c = low ? lowestBit(m) : highestBit(m);
                    onBoard_[scan * 64 + c] |= CellSet{1} << slot;
                    placementAt_[(scan * 64 + c) * 64 + slot] = index;
                    CellSet window = 0;
                    for (CellSet rest = m & ~(CellSet{1} << c); rest; rest &= rest - 1) {
                        const int t = low ? lowestBit(rest) - c - 1 : c - lowestBit(rest) - 1;
                        window |= CellSet{1} << t;
                    }
                    windowOf[scan][slot] = window;
                    if (window) {
                        int &chunks = scan < 2 ? columnChunks_ : rowChunks_;
                        chunks = std::max(chunks, highestBit(window) / ChunkBits + 1);
                    }
                }
            }
        }
    }

    // The slots a byte blocks are those its lowest set bit blocks and those
    // the rest of it blocks, an entry already made.
    open_.assign(Scans * 8 * 256, 0);
    for (int scan = 0; scan < Scans; ++scan) {
        std::array<CellSet, 64> blockedBy{};
        for (int slot = 0; slot < static_cast<int>(shapes.size()); ++slot)
            for (CellSet w = windowOf[scan][slot]; w; w &= w - 1)
                blockedBy[lowestBit(w)] |= CellSet{1} << slot;
        for (int chunk = 0; chunk < 8; ++chunk) {
            CellSet *table = &open_[(scan * 8 + chunk) * 256];
            table[0] = ~CellSet{0};
            for (int byte = 1; byte < 256; ++byte) {
                const int b = lowestBit(static_cast<CellSet>(byte));
                const int t = scan % 2 == 0 ? ChunkBits * chunk + b : 7 + ChunkBits * chunk - b;
                table[byte] = table[byte & (byte - 1)] & ~blockedBy[t];
            }
        }
    }
}

CellSet TilingEnumerator::toRowOrder(CellSet s) const
{
    CellSet out = 0;
    for (; s; s &= s - 1) {
        const int b = lowestBit(s);
        out |= CellSet{1} << ((b % height_) * width_ + b / height_);
    }
    return out;
}

namespace {

// The visitor of a search that only counts: the searches for it are compiled
// for each classic rectangle's shape, and look only at the first free cell.
struct CountOnly {
    void operator()(const Tiling &) const {}
};

} // namespace

template <int ColumnChunks, int RowChunks, int Height, class Visit> struct TilingEnumerator::Search {
    const TilingEnumerator &board;
    Visit &visit;
    Tiling tiling;
    // The board's onBoard_, or a copy without the placements the search must not use.
    const CellSet *onBoard;
    const Share *share;
    Neighbourhood<Height> near{board.height_};
    std::uint64_t found = 0;
    std::uint64_t placed = 0; // placements made, the measure of a search's work
    std::uint64_t common = 0; // of them, those every thread of a shared search makes and another counts
    const CellSet *open = board.open_.data();
    const std::uint16_t *placementAt = board.placementAt_.data();

    // The slots of `slots` that fit at the extreme free cell `cell` of scan
    // `Scan`, given the covered cells `word` in that scan's order.
    template <int Scan> CellSet fitting(CellSet word, CellSet slots, int &cell) const
    {
        constexpr bool low = Scan % 2 == 0;
        constexpr int Chunks = Scan < 2 ? ColumnChunks : RowChunks;
        const int c = low ? lowestBit(~word) : highestBit(~word);
        const CellSet window = low ? (word >> c) >> 1 : (word << (63 - c)) << 1;
        const CellSet *scanOpen = open + Scan * 8 * 256;
        CellSet fit = onBoard[Scan * 64 + c] & slots;
#pragma GCC unroll 8
        for (int i = 0; i < Chunks; ++i) {
            const int shift = low ? ChunkBits * i : 64 - ChunkBits * (i + 1);
            fit &= scanOpen[i * 256 + ((window >> shift) & 0xFF)];
        }
        cell = c;
        return fit;
    }

    void run(CellSet byColumn, CellSet byRow, CellSet slots)
    {
#ifdef MOZARAN_POPCOUNT_DISPATCH
        const SearchBuild build = activeBuild().load(std::memory_order_relaxed);
        if (build == SearchBuild::BitManipulation)
            return runManipulating(byColumn, byRow, slots);
        if (build == SearchBuild::Popcount)
            return runCounting(byColumn, byRow, slots);
#endif
        walk<false>(byColumn, byRow, slots);
    }

#ifdef MOZARAN_POPCOUNT_DISPATCH
    __attribute__((target("popcnt"))) void runCounting(CellSet byColumn, CellSet byRow, CellSet slots)
    {
        walk<true>(byColumn, byRow, slots);
    }
    __attribute__((target("popcnt,bmi,bmi2"))) void runManipulating(CellSet byColumn, CellSet byRow, CellSet slots)
    {
        walk<true>(byColumn, byRow, slots);
    }
#endif

    // Depth first, with the path kept in a small array instead of the call
    // stack, so that the whole search is one function to compile twice.
    template <bool HardwareCount>
    __attribute__((always_inline)) inline void walk(CellSet byColumn, CellSet byRow, CellSet slots)
    {
        struct Frame {
            CellSet byColumn, byRow, slots;
            CellSet rest; // slots at the chosen cell still to try
            const std::uint16_t *at;
        };
        Frame path[PieceCount + 1];
        // Past the first few pieces the areas left are small, and one cut off
        // that cannot be filled soon shows as a cell where nothing fits: the
        // flood costs more than the nodes it saves.
        constexpr int FloodDepth = 4;
        int depth = 0;
        CellSet around = 0;
        // The shared branches this thread has passed, and the next one it has claimed.
        constexpr int ShareDepth = 2;
        unsigned branch = 0, claimed = share ? share->next->fetch_add(1, std::memory_order_relaxed) : 0;
        const Placement *placements = board.placements_.data();
        for (;;) {
            if (byColumn == ~CellSet{0}) {
                ++found;
                if constexpr (std::is_same_v<std::invoke_result_t<Visit &, const Tiling &>, bool>) {
                    if (visit(tiling))
                        return;
                } else {
                    visit(tiling);
                }
            } else {
                int cells[Scans];
                CellSet fits[Scans];
                // Five cells are a piece when one fits at their first cell with everything else covered.
                auto isPiece = [&](CellSet area) {
                    int first;
                    return fitting<0>(~area, slots, first) != 0;
                };
                if constexpr (RowChunks == 0) {
                    // Measured on the whole board: with the first free cell
                    // in column order alone, the search makes more placements
                    // but each costs less than the choice among four cells
                    // and the flood save, so this pays on every rectangle.
                    if ((fits[0] = fitting<0>(byColumn, slots, cells[0])))
                        path[depth++] = {byColumn, byRow, slots, fits[0], placementAt + cells[0] * 64};
                } else if ((fits[0] = fitting<0>(byColumn, slots, cells[0])) &&
                           (fits[1] = fitting<1>(byColumn, slots, cells[1])) &&
                           (fits[2] = fitting<2>(byRow, slots, cells[2])) &&
                           (fits[3] = fitting<3>(byRow, slots, cells[3])) &&
                           (depth > FloodDepth || cutsCleanly(near, around, ~byColumn, isPiece))) {
                    // Counting all four and picking without a jump beats
                    // stopping at the first cell with a single placement.
                    const int n0 = slotCount<HardwareCount>(fits[0]), n1 = slotCount<HardwareCount>(fits[1]);
                    const int n2 = slotCount<HardwareCount>(fits[2]), n3 = slotCount<HardwareCount>(fits[3]);
                    const int best01 = n1 < n0, best23 = 2 + (n3 < n2);
                    const int second = std::min(n2, n3) < std::min(n0, n1);
                    const int best = best01 ^ ((best01 ^ best23) & -second);
                    path[depth++] = {byColumn, byRow, slots, fits[best], placementAt + (best * 64 + cells[best]) * 64};
                }
            }
            // The next placement to try, backing up as far as needed.
            for (;;) {
                if (depth == 0)
                    return;
                Frame &frame = path[depth - 1];
                if (!frame.rest) {
                    --depth;
                    continue;
                }
                const int slot = lowestBit(frame.rest);
                frame.rest &= frame.rest - 1;
                const Placement &placement = placements[frame.at[slot]];
                const CellSet after = frame.byColumn | placement.byColumn;
                if (near.isolated(placement.around, ~after))
                    continue;
                if (depth <= ShareDepth && share) {
                    if (depth < ShareDepth) {
                        common += !share->countsCommon;
                    } else {
                        if (branch++ != claimed)
                            continue;
                        claimed = share->next->fetch_add(1, std::memory_order_relaxed);
                    }
                }
                const int piece = board.slotPiece_[slot];
                if constexpr (!std::is_same_v<Visit, CountOnly>)
                    tiling[piece] = placement.byColumn;
                byColumn = after;
                if constexpr (RowChunks != 0)
                    byRow = frame.byRow | placement.byRow;
                slots = frame.slots & ~board.pieceSlots_[piece];
                around = placement.around;
                ++placed;
                break;
            }
        }
    }
};

template <class Visit>
std::uint64_t TilingEnumerator::search(CellSet freeCells, unsigned pieces, const Tiling &fixed, Visit &visit,
                                       const CellSet *onBoard, std::uint64_t *placed, const Share *share) const
{
    pieces &= (1u << PieceCount) - 1;
    if ((freeCells & ~all_) || cellCount(freeCells) != 5 * cellCount(pieces) ||
        !areasAreMultiplesOfFive(freeCells, width_, height_))
        return 0;
    Tiling tiling = fixed;
    CellSet slots = 0;
    for (int p = 0; p < PieceCount; ++p) {
        if (pieces & (1u << p)) {
            tiling[p] = 0;
            slots |= pieceSlots_[p];
        }
    }
    const CellSet byColumn = ~freeCells, byRow = ~toRowOrder(freeCells);
    auto run = [&](auto shape) {
        using S = typename decltype(shape)::type;
        return runSearch<S>(visit, tiling, onBoard, byColumn, byRow, slots, placed, share);
    };
    auto fits = [&](int height, int columnChunks, int rowChunks) {
        return height_ == height && columnChunks_ <= columnChunks && rowChunks_ <= rowChunks;
    };
    // Eight rows take at most four window bytes in either order.
    if (fits(8, 4, 4))
        return run(std::common_type<Search<4, 4, 8, Visit>>{});
    if constexpr (std::is_same_v<Visit, CountOnly>) {
        if (height_ <= width_) {
            if (fits(6, 3, 8))
                return run(std::common_type<Search<3, 0, 6, Visit>>{});
            if (fits(5, 3, 8))
                return run(std::common_type<Search<3, 0, 5, Visit>>{});
            if (fits(4, 2, 8))
                return run(std::common_type<Search<2, 0, 4, Visit>>{});
            if (fits(3, 2, 8))
                return run(std::common_type<Search<2, 0, 3, Visit>>{});
        }
    }
    return run(std::common_type<Search<8, 8, 0, Visit>>{});
}

template <class S, class Visit>
std::uint64_t TilingEnumerator::runSearch(Visit &visit, const Tiling &tiling, const CellSet *onBoard, CellSet byColumn,
                                          CellSet byRow, CellSet slots, std::uint64_t *placed, const Share *share) const
{
    S search{*this, visit, tiling, onBoard ? onBoard : onBoard_.data(), share};
    search.run(byColumn, byRow, slots);
    if (placed)
        *placed = search.placed - search.common;
    return search.found;
}

namespace {

CellSet mapCells(const std::array<std::uint8_t, 64> &to, CellSet s)
{
    CellSet image = 0;
    for (; s; s &= s - 1)
        image |= CellSet{1} << to[lowestBit(s)];
    return image;
}

} // namespace

std::vector<TilingEnumerator::CellMap> TilingEnumerator::symmetriesKeeping(CellSet cells) const
{
    std::vector<CellMap> result;
    for (int s = 0; s < BoardSymmetryCount; ++s) {
        if (!isSymmetryOf(s, width_, height_))
            continue;
        CellMap to{};
        for (int x = 0; x < width_; ++x) {
            for (int y = 0; y < height_; ++y) {
                const BoardCell image = applySymmetry(s, BoardCell{x, y}, width_, height_);
                to[bit(x, y)] = static_cast<std::uint8_t>(bit(image.x, image.y));
            }
        }
        if (mapCells(to, cells) == cells)
            result.push_back(to);
    }
    return result;
}

std::vector<TilingEnumerator::XClass> TilingEnumerator::xClasses(CellSet freeCells,
                                                                 const std::vector<CellMap> &symmetries) const
{
    std::vector<XClass> classes;
    std::vector<CellSet> imageCells;
    for (CellSet x : byPiece_[PieceX]) {
        if (x & ~freeCells)
            continue;
        XClass c{x, {}, {}};
        imageCells.clear();
        bool smallest = true;
        for (const CellMap &g : symmetries) {
            const CellSet image = mapCells(g, x);
            smallest = smallest && image >= x;
            if (image == x && &g != &symmetries.front())
                c.keeping.push_back(&g);
            if (std::find(imageCells.begin(), imageCells.end(), image) == imageCells.end()) {
                imageCells.push_back(image);
                c.images.push_back(&g);
            }
        }
        if (smallest)
            classes.push_back(std::move(c));
    }
    return classes;
}

std::vector<CellSet> TilingEnumerator::withoutLargerOfFMirrorPairs(const CellMap &mirror) const
{
    // A placement left out is taken out of the slots that fit at its cells,
    // so that the choice of cell counts only what may be placed.
    std::vector<CellSet> onBoard = onBoard_;
    for (int at = 0; at < Scans * 64; ++at) {
        for (CellSet s = onBoard[at]; s; s &= s - 1) {
            const int slot = lowestBit(s);
            const std::uint16_t index = placementAt_[at * 64 + slot];
            const CellSet m = placements_[index].byColumn;
            if (slotPiece_[slot] == PieceF && mapCells(mirror, m) < m)
                onBoard[at] &= ~(CellSet{1} << slot);
        }
    }
    return onBoard;
}

template <class Visit> std::uint64_t TilingEnumerator::searchAll(CellSet freeCells, Visit &visit) const
{
    freeCells &= all_;
    const std::vector<CellMap> symmetries = symmetriesKeeping(freeCells);
    std::uint64_t found = 0;
    Tiling fixed{};
    const unsigned others = ((1u << PieceCount) - 1) & ~(1u << PieceX);
    for (const XClass &c : xClasses(freeCells, symmetries)) {
        fixed[PieceX] = c.x;
        auto withImages = [&](const Tiling &t) {
            for (const CellMap *g : c.images) {
                Tiling image;
                for (int p = 0; p < PieceCount; ++p)
                    image[p] = mapCells(*g, t[p]);
                visit(image);
            }
        };
        found += search(freeCells ^ c.x, others, fixed, withImages) * c.images.size();
    }
    return found;
}

TilingEnumerator::ClassCount TilingEnumerator::countWholeBoard(unsigned threads) const
{
    if (cellCount(all_) != 5 * PieceCount)
        throw std::invalid_argument("countWholeBoard: the board must have 60 cells");
    // The identity first: symmetriesKeeping() keeps the order of the symmetries' numbers.
    const std::vector<CellMap> symmetries = symmetriesKeeping(all_);
    const std::vector<XClass> xs = xClasses(all_, symmetries);
    // One table without the larger F of each pair per mirror that keeps an X.
    std::vector<std::pair<const CellMap *, std::vector<CellSet>>> halved;
    std::vector<const CellSet *> onBoard;
    for (const XClass &c : xs) {
        if (c.keeping.empty()) {
            onBoard.push_back(nullptr);
            continue;
        }
        const CellMap *mirror = c.keeping.front();
        auto known = std::find_if(halved.begin(), halved.end(), [&](const auto &h) { return h.first == mirror; });
        if (known == halved.end())
            known = halved.insert(halved.end(), {mirror, withoutLargerOfFMirrorPairs(*mirror)});
        onBoard.push_back(known->second.data());
    }
    // Every thread runs every X placement's search, sharing out its branches.
    std::vector<std::atomic<unsigned>> shares(xs.size());
    std::vector<ClassCount> counts(xs.size() * std::max(1u, threads));
    const unsigned others = ((1u << PieceCount) - 1) & ~(1u << PieceX);
    auto work = [&](unsigned thread) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            Tiling fixed{};
            fixed[PieceX] = xs[i].x;
            CountOnly none;
            ClassCount &count = counts[i * std::max(1u, threads) + thread];
            const Share share{&shares[i], thread == 0};
            count.classes = search(all_ ^ xs[i].x, others, fixed, none, onBoard[i], &count.placements,
                                   threads > 1 ? &share : nullptr);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work, t);
    work(0);
    for (std::thread &t : pool)
        t.join();
    ClassCount total;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const XClass &c = xs[i / std::max(1u, threads)];
        // Each tiling found stands for one per distinct image of its X and
        // one per symmetry keeping the X; the class is all of them.
        total.tilings += counts[i].classes * c.images.size() * (1 + c.keeping.size());
        total.classes += counts[i].classes;
        total.placements += counts[i].placements;
    }
    return total;
}

namespace {

struct CallVisitor {
    const TilingEnumerator::Visitor &visit;
    void operator()(const Tiling &t) const
    {
        if (visit)
            visit(t);
    }
};

} // namespace

void TilingEnumerator::enumerate(CellSet freeCells, unsigned pieces, const Visitor &visit, const Tiling &fixed) const
{
    CallVisitor call{visit};
    search(freeCells, pieces, fixed, call);
}

void TilingEnumerator::enumerateOnePerMirrorPair(CellSet freeCells, unsigned pieces, const CellMap &mirror,
                                                 const Visitor &visit, const Tiling &fixed) const
{
    if (!(pieces & (1u << PieceF)))
        throw std::invalid_argument("enumerateOnePerMirrorPair: the F must be among the pieces");
    const std::vector<CellSet> onBoard = withoutLargerOfFMirrorPairs(mirror);
    CallVisitor call{visit};
    search(freeCells, pieces, fixed, call, onBoard.data());
}

bool TilingEnumerator::enumerateUntil(CellSet freeCells, unsigned pieces, const StoppingVisitor &visit,
                                      const Tiling &fixed) const
{
    bool stopped = false;
    auto call = [&](const Tiling &t) { return stopped = visit && visit(t); };
    search(freeCells, pieces, fixed, call);
    return stopped;
}

TilingEnumerator::Count TilingEnumerator::countTilings(CellSet freeCells, unsigned pieces, std::uint64_t limit,
                                                       const Tiling &fixed) const
{
    Count count;
    std::uint64_t seen = 0;
    auto counter = [&](const Tiling &) { return limit && ++seen >= limit; };
    count.tilings = search(freeCells, pieces, fixed, counter, nullptr, &count.placements);
    return count;
}

bool TilingEnumerator::hasTiling(CellSet freeCells, unsigned pieces) const
{
    auto first = [](const Tiling &) { return true; };
    return search(freeCells, pieces, Tiling{}, first) != 0;
}

void TilingEnumerator::enumerateAll(CellSet freeCells, const Visitor &visit) const
{
    CallVisitor call{visit};
    searchAll(freeCells, call);
}

bool searchBuildSupported(SearchBuild build)
{
    return static_cast<int>(build) <= static_cast<int>(bestSupportedBuild());
}

SearchBuild searchBuild() { return activeBuild().load(); }

bool setSearchBuild(SearchBuild build)
{
    if (!searchBuildSupported(build))
        return false;
    activeBuild().store(build);
    return true;
}

BoardGrid tilingToGrid(const TilingEnumerator &board, const Tiling &tiling, CellSet blocked)
{
    if (board.width() != BoardWidth || board.height() != BoardHeight)
        throw std::invalid_argument("tilingToGrid: the board must be 8x8");
    BoardGrid grid = InitialBoardImage;
    auto mark = [&grid](CellSet cells, std::uint8_t code) {
        for (; cells; cells &= cells - 1) {
            const int b = lowestBit(cells);
            grid[cellIndex(b / BoardHeight, b % BoardHeight)] = code;
        }
    };
    mark(blocked, CellBlock);
    for (int p = 0; p < PieceCount; ++p)
        mark(tiling[p], static_cast<std::uint8_t>(PieceLetters[p]));
    return grid;
}

} // namespace mozaran
