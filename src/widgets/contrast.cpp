/*
 * Computes WCAG relative luminance and contrast ratio, and moves a colour towards black or white
 * until it reaches a required contrast with a background. readableOn returns the wanted colour
 * when it already suffices, else bisects the smallest blend towards the target; readableHighlight
 * applies this to a palette's highlight against its highlighted text.
 */
#include "widgets/contrast.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

double channelLight(double value) {
    // Linearises one sRGB channel in 0..1; for example 0.5 gives (0.555 / 1.055)^2.4, about 0.214.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * channelLight(rgb.redF()) + 0.7152 * channelLight(rgb.greenF()) +
           0.0722 * channelLight(rgb.blueF());
}

QColor mix(const QColor &from, const QColor &to, double share) {
    const auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace

double contrastRatio(const QColor &first, const QColor &second) {
    const double a = luminance(first);
    const double b = luminance(second);
    // The 0.05 offsets keep the ratio finite for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor &wanted, const QColor &background, double ratio) {
    const QColor from = wanted.toRgb();
    if (contrastRatio(from, background) >= ratio)
        return from;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor target = contrastRatio(background, white) > contrastRatio(background, black) ? white : black;
    // Moving towards the target only ever darkens (or lightens) the colour, so the contrast, once it is
    // reached, holds for every share above: search the smallest.
    double enough = 1.0;
    double tooLittle = 0.0;
    // Sixteen halvings narrow the share to within 1/65536; if no share reaches the ratio, enough
    // stays 1.0 and the result is the target itself.
    for (int step = 0; step < 16; ++step) {
        const double share = (enough + tooLittle) / 2;
        if (contrastRatio(mix(from, target, share), background) >= ratio)
            enough = share;
        else
            tooLittle = share;
    }
    return mix(from, target, enough);
}

QColor readableHighlight(const QPalette &palette, QPalette::ColorGroup group) {
    return readableOn(palette.color(group, QPalette::Highlight),
                      palette.color(group, QPalette::HighlightedText));
}

} // namespace corvane
