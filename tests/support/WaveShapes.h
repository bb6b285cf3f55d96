#pragma once
// Reading the shape of an LFO wave picture: the line drawn in it, column by
// column, as a level from -1 (its lowest point) to 1 (its highest), and the
// six waves of the LFO wave lists as the shapes they name, over two cycles
// across the picture. A picture is judged by the shape it shows, never by
// comparing it with another drawing.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {

// The waves in list order.
enum class Wave { Triangle, SawDown, SawUp, Square, Sine, SampleAndHold };
inline const char* const WaveNamesInListOrder[] = {"Triangle", "Saw Down", "Saw Up", "Square", "Sine", "Sample&Hold"};

// The level of each of the five regular waves at a point t of its cycle
// (0 to 1): where the line stands at the start, at a quarter, at the middle
// and at three quarters, and in between.
inline double WaveLevel(Wave wave, double t) {
    switch (wave) {
        case Wave::Triangle:  // 0 at the start, up to 1 at a quarter, 0 at the middle, -1 at three quarters
            return t < 0.25 ? 4 * t : t < 0.75 ? 2 - 4 * t : 4 * t - 4;
        case Wave::SawDown:  // 1 at the start, falling straight to -1 at the end
            return 1 - 2 * t;
        case Wave::SawUp:  // -1 at the start, rising straight to 1 at the end
            return 2 * t - 1;
        case Wave::Square:  // 1 in the first half, -1 in the second
            return t < 0.5 ? 1 : -1;
        case Wave::Sine:  // like the triangle, but rounded: 0.71 at an eighth
            return std::sin(2 * std::numbers::pi * t);
        case Wave::SampleAndHold: break;
    }
    return 0;
}

// The line of a picture, column by column: the mean row of the drawn pixels
// (darker than mid-grey, so that a faint guide line does not count), the
// middle of the line's thickness, mapped to a level by the highest and
// lowest of these means.
struct WaveLine {
    int left = -1, right = -1;              // the first and last column the line reaches
    std::vector<std::optional<double>> at;  // by column; none where nothing is drawn

    static WaveLine Read(const QImage& image) {
        WaveLine line;
        const int w = image.width(), h = image.height();
        line.at.resize(static_cast<std::size_t>(std::max(w, 0)));
        double top = h, bottom = -1;
        std::vector<double> mean(static_cast<std::size_t>(std::max(w, 0)), -1);
        for (int x = 0; x < w; ++x) {
            double sum = 0;
            int n = 0;
            for (int y = 0; y < h; ++y) {
                if (qGray(image.pixel(x, y)) >= 128) continue;
                sum += y;
                ++n;
            }
            if (n == 0) continue;
            mean[static_cast<std::size_t>(x)] = sum / n;
            top = std::min(top, sum / n);
            bottom = std::max(bottom, sum / n);
            if (line.left < 0) line.left = x;
            line.right = x;
        }
        if (bottom <= top) return line;
        const double middle = (top + bottom) / 2.0, half = (bottom - top) / 2.0;
        for (int x = 0; x < w; ++x)
            if (mean[static_cast<std::size_t>(x)] >= 0)
                line.at[static_cast<std::size_t>(x)] = (middle - mean[static_cast<std::size_t>(x)]) / half;
        return line;
    }
    static WaveLine Read(const QPixmap& pixmap) { return Read(pixmap.toImage()); }

    int Width() const { return right - left + 1; }
    // The point of the cycle at column x, two cycles across the line.
    double CycleAt(int x) const {
        const double across = (x - left + 0.5) / Width();
        return std::fmod(2 * across, 1.0);
    }
    // Whether column x is near a point where `wave` jumps and the line stands
    // upright: the start of each cycle of a saw, the start and the middle of
    // each cycle of the square. A saw's sharp corner spreads further than
    // the square's right angles.
    bool NearAJump(int x, Wave wave) const {
        const bool saw = wave == Wave::SawDown || wave == Wave::SawUp;
        if (!saw && wave != Wave::Square) return false;
        const double pixels = saw ? std::max(3.0, 0.05 * Width()) : std::max(1.5, 0.03 * Width());
        const double margin = 2 * pixels / Width();  // in cycles: a cycle is half the width
        const double t = CycleAt(x);
        return t < margin || t > 1 - margin || (!saw && std::abs(t - 0.5) < margin);
    }
    // The root mean square of the line's distance from a wave's shape, over
    // the columns near no jump of that wave nor of `also`.
    double DistanceFrom(Wave wave, Wave also) const {
        double sum = 0;
        int n = 0;
        for (int x = left; x <= right && left >= 0; ++x) {
            const auto& level = at[static_cast<std::size_t>(x)];
            if (!level || NearAJump(x, wave) || NearAJump(x, also)) continue;
            const double d = *level - WaveLevel(wave, CycleAt(x));
            sum += d * d;
            ++n;
        }
        return n ? std::sqrt(sum / n) : 1e9;
    }
};

// Expects the picture to show `wave`: a regular wave stands where its shape
// says at every column (the start, a quarter, the middle, three quarters of
// each cycle among them) within `tolerance`, and lies nearer its own shape
// than any other wave's; Sample&Hold is none of those shapes but a row of
// flat steps at several levels, above and below the middle.
inline void ExpectWavePicture(const QImage& picture, Wave wave, double tolerance) {
    const WaveLine line = WaveLine::Read(picture);
    ASSERT_GE(line.left, 0) << "nothing drawn";
    ASSERT_GE(line.Width(), picture.width() * 3 / 4) << "the line does not run across the picture";
    const Wave regular[] = {Wave::Triangle, Wave::SawDown, Wave::SawUp, Wave::Square, Wave::Sine};
    if (wave != Wave::SampleAndHold) {
        for (int x = line.left; x <= line.right; ++x) {
            const auto& level = line.at[static_cast<std::size_t>(x)];
            if (line.NearAJump(x, wave)) continue;
            ASSERT_TRUE(level) << "column " << x << " has no line";
            EXPECT_NEAR(*level, WaveLevel(wave, line.CycleAt(x)), tolerance)
                << "column " << x << ", at " << line.CycleAt(x) << " of the cycle";
        }
        for (const Wave other : regular) {
            if (other == wave) continue;
            EXPECT_LT(line.DistanceFrom(wave, other), line.DistanceFrom(other, wave))
                << "nearer " << WaveNamesInListOrder[static_cast<int>(other)] << " than its own shape";
        }
        return;
    }
    // Steps: runs of columns at one level, the level changing only by jumps.
    std::vector<double> steps;
    int flat = 0, drawn = 0;
    for (int x = line.left + 1; x <= line.right; ++x) {
        const auto& here = line.at[static_cast<std::size_t>(x)];
        const auto& before = line.at[static_cast<std::size_t>(x - 1)];
        if (!here || !before) continue;
        ++drawn;
        if (std::abs(*here - *before) > tolerance / 2) continue;
        ++flat;
        if (steps.empty() || std::abs(steps.back() - *here) > tolerance) steps.push_back(*here);
    }
    EXPECT_GE(flat * 2, drawn) << "the line is not held flat";
    std::vector<double> levels = steps;
    std::sort(levels.begin(), levels.end());
    levels.erase(
        std::unique(levels.begin(), levels.end(), [&](double a, double b) { return std::abs(a - b) <= tolerance; }),
        levels.end());
    EXPECT_GE(levels.size(), 4u) << "too few held levels";
    EXPECT_TRUE(!levels.empty() && levels.front() < -0.2 && levels.back() > 0.2) << "not above and below the middle";
}

}  // namespace corvane::test
