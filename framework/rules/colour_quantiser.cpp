#include "framework/rules/colour_quantiser.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::uint32_t kColourMask = 0x00FFFFFF;

int Channel(std::uint32_t colour, int channel) {
    return static_cast<int>((colour >> (16 - 8 * channel)) & 0xFF);
}

// --- The picture's distinct colours -----------------------------------------

// Up to this many distinct colours are told apart exactly; pictures with more
// are counted in a coarser histogram (below).
constexpr std::size_t kMaxDistinctColours = 32768;

// The distinct colours of a picture in the order they first appear, with
// their pixel counts, in an open-addressing table at most half full.
class DistinctColours {
public:
    DistinctColours() : m_slots(2 * kMaxDistinctColours, kNone) {}

    // False when the picture has more colours than the table takes.
    bool AddAll(const std::uint32_t* pixels, std::size_t count) {
        std::uint32_t last = kNone;
        std::size_t lastIndex = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t colour = pixels[i] & kColourMask;
            if (colour != last) {
                std::uint32_t& slot = m_slots[SlotOf(colour)];
                if (slot == kNone) {
                    if (colours.size() == kMaxDistinctColours) return false;
                    slot = static_cast<std::uint32_t>(colours.size());
                    colours.push_back(colour);
                    counts.push_back(0);
                }
                last = colour;
                lastIndex = slot;
            }
            ++counts[lastIndex];
        }
        return true;
    }

    // Each pixel's entry in `indexOfColour`, a palette index per distinct colour.
    std::vector<std::uint8_t> Map(const std::uint32_t* pixels, std::size_t count,
                                  const std::vector<std::uint8_t>& indexOfColour) const {
        std::vector<std::uint8_t> indices(count);
        std::uint32_t last = kNone;
        std::uint8_t lastIndex = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t colour = pixels[i] & kColourMask;
            if (colour != last) {
                last = colour;
                lastIndex = indexOfColour[m_slots[SlotOf(colour)]];
            }
            indices[i] = lastIndex;
        }
        return indices;
    }

    std::vector<std::uint32_t> colours;
    std::vector<std::uint64_t> counts;

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;  // no colour has a top byte

    // The colour's own slot, or the empty one where it belongs.
    std::size_t SlotOf(std::uint32_t colour) const {
        const std::size_t mask = m_slots.size() - 1;
        std::uint32_t hash = colour * 0x9E3779B1u;
        hash ^= hash >> 15;
        std::size_t slot = hash & mask;
        while (m_slots[slot] != kNone && colours[m_slots[slot]] != colour) slot = (slot + 1) & mask;
        return slot;
    }

    std::vector<std::uint32_t> m_slots;  // index into colours, or kNone
};

// --- Many colours: median cut over a histogram -------------------------------

// Colours that differ only below these bits per channel share a cell of the
// histogram that pictures with many colours are counted in: 32768 cells.
constexpr int kHistogramBits = 5;

// The pixels of one colour, or of one histogram cell, summed so that boxes of
// cells know their mean and squared error exactly.
struct Cell {
    std::array<int, 3> position;  // per channel: the colour, or the cell's coordinate
    std::uint64_t count = 0;
    std::array<std::uint64_t, 3> sum{};
    std::array<std::uint64_t, 3> sumOfSquares{};
};

struct Totals {
    std::uint64_t count = 0;
    std::array<double, 3> sum{};
    std::array<double, 3> sumOfSquares{};

    void Add(const Cell& cell) {
        count += cell.count;
        for (int c = 0; c < 3; ++c) {
            sum[c] += static_cast<double>(cell.sum[c]);
            sumOfSquares[c] += static_cast<double>(cell.sumOfSquares[c]);
        }
    }
    double ChannelError(int c) const {
        return count == 0 ? 0.0 : sumOfSquares[c] - sum[c] * sum[c] / static_cast<double>(count);
    }
    double Error() const { return ChannelError(0) + ChannelError(1) + ChannelError(2); }
    std::uint32_t Mean() const {
        std::uint32_t colour = 0;
        for (int c = 0; c < 3; ++c) {
            const auto value =
                static_cast<std::uint32_t>(sum[c] / static_cast<double>(count) + 0.5);
            colour = (colour << 8) | std::min<std::uint32_t>(value, 255);
        }
        return colour;
    }
};

// A run of cells [begin, end) of the cell list.
struct Box {
    std::size_t begin;
    std::size_t end;
    Totals totals;
};

std::vector<Cell> ExactCells(const DistinctColours& distinct) {
    std::vector<Cell> cells(distinct.colours.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        cell.count = distinct.counts[i];
        for (int c = 0; c < 3; ++c) {
            const auto value = static_cast<std::uint64_t>(Channel(distinct.colours[i], c));
            cell.position[c] = static_cast<int>(value);
            cell.sum[c] = value * cell.count;
            cell.sumOfSquares[c] = value * value * cell.count;
        }
    }
    return cells;
}

std::vector<Cell> Histogram(const std::uint32_t* pixels, std::size_t count) {
    constexpr int kShift = 8 - kHistogramBits;
    std::vector<Cell> grid(std::size_t{1} << (3 * kHistogramBits));
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t colour = pixels[i];
        std::size_t key = 0;
        std::array<int, 3> value{};
        for (int c = 0; c < 3; ++c) {
            value[c] = Channel(colour, c);
            key = (key << kHistogramBits) | static_cast<std::size_t>(value[c] >> kShift);
        }
        Cell& cell = grid[key];
        ++cell.count;
        for (int c = 0; c < 3; ++c) {
            cell.sum[c] += static_cast<std::uint64_t>(value[c]);
            cell.sumOfSquares[c] += static_cast<std::uint64_t>(value[c] * value[c]);
        }
    }
    std::vector<Cell> occupied;
    for (std::size_t key = 0; key < grid.size(); ++key) {
        if (grid[key].count == 0) continue;
        Cell cell = grid[key];
        for (int c = 0; c < 3; ++c) {
            const int shift = kHistogramBits * (2 - c);
            cell.position[c] = static_cast<int>((key >> shift) & ((1u << kHistogramBits) - 1));
        }
        occupied.push_back(cell);
    }
    return occupied;
}

// Splits a box along the channel where its colours vary most, at the place
// that leaves the two halves with the least squared error.
std::pair<Box, Box> Split(std::vector<Cell>& cells, const Box& box) {
    int axis = 0;
    for (int c = 1; c < 3; ++c) {
        if (box.totals.ChannelError(c) > box.totals.ChannelError(axis)) axis = c;
    }
    std::sort(cells.begin() + static_cast<std::ptrdiff_t>(box.begin),
              cells.begin() + static_cast<std::ptrdiff_t>(box.end),
              [axis](const Cell& a, const Cell& b) { return a.position[axis] < b.position[axis]; });

    std::size_t bestSplit = box.begin + 1;
    double bestError = -1.0;
    Totals low;
    for (std::size_t split = box.begin + 1; split < box.end; ++split) {
        low.Add(cells[split - 1]);
        Totals high = box.totals;
        high.count -= low.count;
        for (int c = 0; c < 3; ++c) {
            high.sum[c] -= low.sum[c];
            high.sumOfSquares[c] -= low.sumOfSquares[c];
        }
        const double error = low.Error() + high.Error();
        if (bestError < 0.0 || error < bestError) {
            bestError = error;
            bestSplit = split;
        }
    }
    Box first{box.begin, bestSplit, {}};
    Box second{bestSplit, box.end, {}};
    for (std::size_t i = first.begin; i < first.end; ++i) first.totals.Add(cells[i]);
    for (std::size_t i = second.begin; i < second.end; ++i) second.totals.Add(cells[i]);
    return {first, second};
}

std::vector<std::uint32_t> MedianCutPalette(std::vector<Cell> cells) {
    Box all{0, cells.size(), {}};
    for (const Cell& cell : cells) all.totals.Add(cell);
    std::vector<Box> boxes{all};
    while (boxes.size() < kMaxPaletteSize) {
        auto worst = boxes.end();
        for (auto box = boxes.begin(); box != boxes.end(); ++box) {
            if (box->end - box->begin < 2) continue;
            if (worst == boxes.end() || box->totals.Error() > worst->totals.Error()) worst = box;
        }
        if (worst == boxes.end()) break;
        const auto [first, second] = Split(cells, *worst);
        *worst = first;
        boxes.push_back(second);
    }
    std::vector<std::uint32_t> palette;
    for (const Box& box : boxes) palette.push_back(box.totals.Mean());
    return palette;
}

std::uint8_t NearestIndex(const std::vector<std::uint32_t>& palette, std::uint32_t colour) {
    std::size_t best = 0;
    int bestDistance = 3 * 255 * 255 + 1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int distance = 0;
        for (int c = 0; c < 3 && distance < bestDistance; ++c) {
            const int d = Channel(palette[i], c) - Channel(colour, c);
            distance += d * d;
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Each pixel takes the palette colour nearest to it. Answers are remembered
// per histogram cell (measured from the cell's centre), so a large picture
// costs one palette search per occupied cell, not one per pixel; finer cells
// were measured to halve the speed for no visible gain.
std::vector<std::uint8_t> MapToNearest(const std::vector<std::uint32_t>& palette,
                                       const std::uint32_t* pixels, std::size_t count) {
    constexpr int kCacheBits = kHistogramBits;
    constexpr int kShift = 8 - kCacheBits;
    constexpr std::uint32_t kCentre = 1u << (kShift - 1);
    std::vector<std::int16_t> cache(std::size_t{1} << (3 * kCacheBits), -1);
    std::vector<std::uint8_t> indices(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t key = 0;
        std::uint32_t centre = 0;
        for (int c = 0; c < 3; ++c) {
            const auto cellValue = static_cast<std::uint32_t>(Channel(pixels[i], c) >> kShift);
            key = (key << kCacheBits) | cellValue;
            centre = (centre << 8) | ((cellValue << kShift) | kCentre);
        }
        if (cache[key] < 0) cache[key] = NearestIndex(palette, centre);
        indices[i] = static_cast<std::uint8_t>(cache[key]);
    }
    return indices;
}

}  // namespace

IndexedPixels ReduceColours(const std::uint32_t* pixels, std::size_t count) {
    IndexedPixels result;
    DistinctColours distinct;
    if (distinct.AddAll(pixels, count)) {
        std::vector<std::uint8_t> indexOfColour(distinct.colours.size());
        if (distinct.colours.size() <= kMaxPaletteSize) {
            result.palette = distinct.colours;
            for (std::size_t i = 0; i < indexOfColour.size(); ++i) {
                indexOfColour[i] = static_cast<std::uint8_t>(i);
            }
        } else {
            result.palette = MedianCutPalette(ExactCells(distinct));
            for (std::size_t i = 0; i < indexOfColour.size(); ++i) {
                indexOfColour[i] = NearestIndex(result.palette, distinct.colours[i]);
            }
        }
        result.indices = distinct.Map(pixels, count, indexOfColour);
        return result;
    }
    result.palette = MedianCutPalette(Histogram(pixels, count));
    result.indices = MapToNearest(result.palette, pixels, count);
    return result;
}
