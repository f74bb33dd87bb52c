/*
 * Converts between the stored integer colour encoding and QColor, and supplies the names the
 * colour drop-downs show. Plain values are unpacked byte by byte. Values with the top bit set are
 * looked up by their low byte in the system-colour table and resolved against a palette at call
 * time, so they follow the current theme. colorFromValue and colorName both split the two cases
 * through isSystemColor and systemColor first.
 */
#include "settings/colorvalue.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace corvane {

namespace {

// As an int, this bit makes every system value negative: systemColorValue(5) is 0x80000005.
constexpr uint systemBit = 0x80000000u;

// A table row: an untranslated label, plus the palette group and role that resolve it.
struct SystemColor {
    const char *name;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The desktop's system colours in their index order, each matched to the palette role that plays its part.
constexpr std::array<SystemColor, 31> systemColors{{
    {QT_TRANSLATE_NOOP("Colors", "Scroll bar"), QPalette::Active, QPalette::Mid},
    {QT_TRANSLATE_NOOP("Colors", "Desktop"), QPalette::Active, QPalette::Dark},
    {QT_TRANSLATE_NOOP("Colors", "Active caption"), QPalette::Active, QPalette::Highlight},
    {QT_TRANSLATE_NOOP("Colors", "Inactive caption"), QPalette::Inactive, QPalette::Mid},
    {QT_TRANSLATE_NOOP("Colors", "Menu"), QPalette::Active, QPalette::Window},
    {QT_TRANSLATE_NOOP("Colors", "Window"), QPalette::Active, QPalette::Base},
    {QT_TRANSLATE_NOOP("Colors", "Window frame"), QPalette::Active, QPalette::Shadow},
    {QT_TRANSLATE_NOOP("Colors", "Menu text"), QPalette::Active, QPalette::WindowText},
    {QT_TRANSLATE_NOOP("Colors", "Window text"), QPalette::Active, QPalette::Text},
    {QT_TRANSLATE_NOOP("Colors", "Caption text"), QPalette::Active, QPalette::HighlightedText},
    {QT_TRANSLATE_NOOP("Colors", "Active border"), QPalette::Active, QPalette::Window},
    {QT_TRANSLATE_NOOP("Colors", "Inactive border"), QPalette::Inactive, QPalette::Window},
    {QT_TRANSLATE_NOOP("Colors", "Application workspace"), QPalette::Active, QPalette::Dark},
    {QT_TRANSLATE_NOOP("Colors", "Highlight"), QPalette::Active, QPalette::Highlight},
    {QT_TRANSLATE_NOOP("Colors", "Highlight text"), QPalette::Active, QPalette::HighlightedText},
    {QT_TRANSLATE_NOOP("Colors", "Button face"), QPalette::Active, QPalette::Button},
    {QT_TRANSLATE_NOOP("Colors", "Button shadow"), QPalette::Active, QPalette::Dark},
    {QT_TRANSLATE_NOOP("Colors", "Gray text"), QPalette::Disabled, QPalette::Text},
    {QT_TRANSLATE_NOOP("Colors", "Button text"), QPalette::Active, QPalette::ButtonText},
    {QT_TRANSLATE_NOOP("Colors", "Inactive caption text"), QPalette::Inactive, QPalette::HighlightedText},
    {QT_TRANSLATE_NOOP("Colors", "Button highlight"), QPalette::Active, QPalette::Light},
    {QT_TRANSLATE_NOOP("Colors", "3D dark shadow"), QPalette::Active, QPalette::Shadow},
    {QT_TRANSLATE_NOOP("Colors", "3D light"), QPalette::Active, QPalette::Midlight},
    {QT_TRANSLATE_NOOP("Colors", "Info text"), QPalette::Active, QPalette::ToolTipText},
    {QT_TRANSLATE_NOOP("Colors", "Info background"), QPalette::Active, QPalette::ToolTipBase},
    {"", QPalette::Active, QPalette::Window},
    {QT_TRANSLATE_NOOP("Colors", "Hot light"), QPalette::Active, QPalette::Link},
    {QT_TRANSLATE_NOOP("Colors", "Gradient active caption"), QPalette::Active, QPalette::Highlight},
    {QT_TRANSLATE_NOOP("Colors", "Gradient inactive caption"), QPalette::Inactive, QPalette::Mid},
    {QT_TRANSLATE_NOOP("Colors", "Menu highlight"), QPalette::Active, QPalette::Highlight},
    {QT_TRANSLATE_NOOP("Colors", "Menu bar"), QPalette::Active, QPalette::Window},
}};

// Uses the low byte alone, ignoring the flag and bits 8 to 30. A byte past the 31 rows, such as
// 200, gives nullptr, which both callers handle.
const SystemColor *systemColor(int value) {
    const uint index = uint(value) & 0xFFu;
    return index < systemColors.size() ? &systemColors[index] : nullptr;
}

} // namespace

// Tests only the flag, so 0x800000C8 counts as a system colour even though no row 200 exists.
bool isSystemColor(int value) {
    return (uint(value) & systemBit) != 0;
}

// Keeps only the low byte, so index 261 gives the same value as 5.
int systemColorValue(int index) {
    return int(systemBit | uint(index & 0xFF));
}

QColor colorFromValue(int value, const QPalette &palette) {
    if (isSystemColor(value)) {
        const SystemColor *system = systemColor(value);
        // A missing row falls back to the palette's Window colour.
        return system ? palette.color(system->group, system->role) : palette.color(QPalette::Window);
    }
    const uint bits = uint(value);
    // 0x0080FF unpacks to red 255, green 128, blue 0. Bits 24 to 30 are ignored and the colour is
    // fully opaque.
    return QColor(int(bits & 0xFFu), int((bits >> 8) & 0xFFu), int((bits >> 16) & 0xFFu));
}

QColor colorFromValue(int value) {
    return colorFromValue(value, QGuiApplication::palette());
}

int valueFromColor(const QColor &color) {
    // toRgb first converts HSV, HSL or CMYK colours. The result never exceeds 0xFFFFFF, so it is
    // never read as a system value; QColor(255, 128, 0) packs to 0x0080FF.
    const QColor rgb = color.toRgb();
    return int(uint(rgb.red()) | uint(rgb.green()) << 8 | uint(rgb.blue()) << 16);
}

const QList<NamedColor> &namedColors() {
    // A function-local static, built on first call and shared by reference. QT_TRANSLATE_NOOP only
    // marks names for extraction, so the English text is stored. Values follow 0x00BBGGRR, hence
    // Red is 0x0000FF.
    static const QList<NamedColor> colors{
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Black")), 0x000000},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Maroon")), 0x000080},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Green")), 0x008000},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Olive")), 0x008080},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Navy")), 0x800000},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Purple")), 0x800080},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Teal")), 0x808000},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Gray")), 0x808080},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Silver")), 0xC0C0C0},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Red")), 0x0000FF},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Lime")), 0x00FF00},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Yellow")), 0x00FFFF},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Blue")), 0xFF0000},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Fuchsia")), 0xFF00FF},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Aqua")), 0xFFFF00},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "White")), 0xFFFFFF},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Money green")), 0xC0DCC0},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Sky blue")), 0xF0CAA6},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Cream")), 0xF0FBFF},
        {QStringLiteral(QT_TRANSLATE_NOOP("Colors", "Medium gray")), 0xA4A0A0},
    };
    return colors;
}

QString colorName(int value) {
    if (isSystemColor(value)) {
        const SystemColor *system = systemColor(value);
        // The table label is returned untranslated; a missing row gives an empty string.
        return system ? QString::fromLatin1(system->name) : QString();
    }
    // Plain values need an exact match, and the first hit wins. 0x000001 has no name, though it
    // differs from Black by one step.
    for (const NamedColor &named : namedColors())
        if (named.value == value)
            return named.name;
    return QString();
}

} // namespace corvane
