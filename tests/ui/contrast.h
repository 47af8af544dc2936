// Contrast as WCAG 2.1 measures it, read from pictures of the window.
#pragma once

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace nalvic::testing {

inline double relativeLuminance(QColor colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// From 1 (the same) to 21 (black on white).
inline double contrastRatio(QColor a, QColor b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Of the pixels that differ between two pictures of the same place, the
// greatest contrast between a pixel's two colours: with a caption drawn and
// without it, that of the caption's strokes against what lies behind them.
inline double strongestChange(const QImage& before, const QImage& after) {
    double strongest = 1;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            strongest = std::max(strongest,
                                 contrastRatio(before.pixelColor(x, y), after.pixelColor(x, y)));
    return strongest;
}

}  // namespace nalvic::testing
