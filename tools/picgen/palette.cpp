/*
 * Counts the colours that are not in the fixed list, divides them into boxes by median cut, and
 * appends the mean of each box to the fixed colours to form the palette. A second pass over the
 * picture then maps pixels to palette indexes. The ordered histogram and the tie-breaks on the raw
 * colour value make the same picture give the same palette and indexes on each run.
 */
#include "palette.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>

namespace picgen {

namespace {

// One distinct colour and the number of pixels that have it. Axis 0 is red, 1 green and 2 blue.
struct Colour {
    QRgb rgb;
    int64_t count;
    int Channel(int axis) const
    {
        return axis == 0 ? qRed(rgb) : axis == 1 ? qGreen(rgb) : qBlue(rgb);
    }
};

// A group of colours that ends up as one palette entry. The count, axis and range are only valid
// after Measure(), which has to run again whenever the colours change.
struct Box {
    std::vector<Colour> colours;
    int64_t count = 0;
    int axis = 0;
    int range = 0;

    void Measure()
    {
        count = 0;
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        for (const Colour& c : colours) {
            count += c.count;
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], c.Channel(a));
                hi[a] = std::max(hi[a], c.Channel(a));
            }
        }
        axis = 0;
        range = -1;
        for (int a = 0; a < 3; ++a) {
            // Strictly greater, so on equal ranges red goes before green and green before blue.
            if (hi[a] - lo[a] > range) {
                range = hi[a] - lo[a];
                axis = a;
            }
        }
    }

    // Big, busy boxes are split first; a box of one colour cannot be split.
    double Score() const
    {
        return colours.size() < 2 ? -1.0 : static_cast<double>(range) * static_cast<double>(count);
    }

    QRgb Mean() const
    {
        int64_t r = 0, g = 0, b = 0;
        for (const Colour& c : colours) {
            r += qRed(c.rgb) * c.count;
            g += qGreen(c.rgb) * c.count;
            b += qBlue(c.rgb) * c.count;
        }
        // Adding half the count rounds to nearest: a sum of 7 over 2 pixels gives 4. The box must
        // not be empty, or this divides by zero.
        return qRgb(static_cast<int>((r + count / 2) / count), static_cast<int>((g + count / 2) / count),
                    static_cast<int>((b + count / 2) / count));
    }
};

int Distance(QRgb a, QRgb b)
{
    // Weights after the eye's sensitivity, so greens and reds are matched more closely.
    int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int Luma(QRgb c)
{
    // Brightness times 1000, kept in integers; it is used only for ordering.
    return 299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c);
}

}  // namespace

QImage ToIndexed8(const QImage& source, const std::vector<QRgb>& fixed, int size)
{
    QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int64_t> histogram;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // The top byte is forced to opaque so that equal visible colours compare equal.
            // Entries of `fixed` must be opaque too, or they never match here.
            QRgb c = line[x] | 0xFF000000u;
            if (std::find(fixed.begin(), fixed.end(), c) == fixed.end())
                ++histogram[c];
        }
    }

    std::vector<Box> boxes(1);
    for (const auto& [rgbValue, count] : histogram)
        boxes[0].colours.push_back({rgbValue, count});
    boxes[0].Measure();
    // `size` must be above the number of fixed colours when the picture has others, since the
    // subtraction is unsigned and one box exists from the start.
    const size_t wanted = static_cast<size_t>(size) - fixed.size();
    if (boxes[0].colours.empty())
        boxes.clear();
    while (!boxes.empty() && boxes.size() < wanted) {
        auto best = std::max_element(boxes.begin(), boxes.end(),
                                     [](const Box& a, const Box& b) { return a.Score() < b.Score(); });
        // Each box is down to a single colour, so a picture with few colours keeps them exactly.
        if (best->Score() < 0.0)
            break;
        Box& box = *best;
        int axis = box.axis;
        std::sort(box.colours.begin(), box.colours.end(), [axis](const Colour& a, const Colour& b) {
            if (a.Channel(axis) != b.Channel(axis))
                return a.Channel(axis) < b.Channel(axis);
            return a.rgb < b.rgb;
        });
        // Split at the median pixel, but never leave one side empty.
        int64_t half = box.count / 2, seen = 0;
        size_t cut = 0;
        while (cut < box.colours.size() - 1 && seen + box.colours[cut].count <= half)
            seen += box.colours[cut++].count;
        // With counts 5, 1, 1 half is 3; the first colour already exceeds it, so cut stays 0 and
        // is raised to 1.
        cut = std::clamp<size_t>(cut, 1, box.colours.size() - 1);
        Box upper;
        upper.colours.assign(box.colours.begin() + static_cast<std::ptrdiff_t>(cut), box.colours.end());
        box.colours.resize(cut);
        box.Measure();
        upper.Measure();
        // Comes last, because growing the vector may move its elements and leave `box` dangling.
        boxes.push_back(std::move(upper));
    }

    std::vector<QRgb> found;
    for (const Box& box : boxes)
        found.push_back(box.Mean());
    // Found colours run from dark to bright after the fixed ones, which keep the positions the
    // caller gave them.
    std::sort(found.begin(), found.end(), [](QRgb a, QRgb b) {
        return Luma(a) != Luma(b) ? Luma(a) < Luma(b) : a < b;
    });
    QList<QRgb> table(fixed.begin(), fixed.end());
    for (QRgb c : found)
        table.append(c);
    while (table.size() < size)
        table.append(qRgb(0, 0, 0));

    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    indexed.setDotsPerMeterX(rgb.dotsPerMeterX());
    indexed.setDotsPerMeterY(rgb.dotsPerMeterY());
    // Remembers the answer for each distinct colour, so the table is searched once per colour and
    // not once per pixel.
    std::unordered_map<QRgb, uchar> nearest;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            QRgb c = line[x] | 0xFF000000u;
            auto hit = nearest.find(c);
            if (hit == nearest.end()) {
                int bestIndex = 0, bestDistance = Distance(c, table[0]);
                for (int i = 1; i < table.size(); ++i) {
                    int d = Distance(c, table[i]);
                    // On a tie the lower index stays, so a fixed colour wins over an equal found
                    // one, and both over the padding.
                    if (d < bestDistance) {
                        bestDistance = d;
                        bestIndex = i;
                    }
                }
                // An index has to fit one byte, so the table may hold at most 256 entries.
                hit = nearest.emplace(c, static_cast<uchar>(bestIndex)).first;
            }
            out[x] = hit->second;
        }
    }
    return indexed;
}

}  // namespace picgen
