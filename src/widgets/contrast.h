#pragma once

#include <QColor>
#include <QPalette>

namespace corvane {

// Text needs this contrast with its background to be readable (WCAG AA for normal text); marks and
// frames that are not text need the lower one.
constexpr double TextContrast = 4.5;
constexpr double MarkContrast = 3.0;

// The WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &first, const QColor &second);

// The colour the program wants, or, where it would not stand out enough on the background, the same
// colour moved just far enough towards black or white (whichever the background contrasts with more).
QColor readableOn(const QColor &wanted, const QColor &background, double ratio = TextContrast);

// The palette's highlight, darkened or lightened where its own highlighted text would not read on it: the
// background of whatever the program shows selected.
QColor readableHighlight(const QPalette &palette, QPalette::ColorGroup group = QPalette::Active);

} // namespace corvane
