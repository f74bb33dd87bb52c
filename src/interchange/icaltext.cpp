#include "interchange/icaltext.h"

#include "store/routines.h"

#include <QStringList>

#include <algorithm>

namespace corvane {

namespace {

const QString crLf = QStringLiteral("\r\n");

// Line ends as another program may write them (CR LF, LF or a lone CR) become LF.
QString lfLines(const QString &text) {
    QString lines = text;
    lines.replace(crLf, QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

QString withoutLineCodes(QString text) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\b'), QLatin1Char(' '));
    return text;
}

// Control characters are dropped or changed on the way.
bool hasControl(const QString &text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A value as every reader and server keeps it, to tell another program's edit from what happens on the way:
// its letters and signs only, since blanks, line breaks and other control characters are trimmed, dropped
// or changed by some of them.
QString looseForm(const QString &value) {
    QString kept;
    for (const QChar c : value)
        if (!c.isSpace() && c.category() != QChar::Other_Control)
            kept += c;
    return kept;
}

} // namespace

QString summaryOfText(const QString &what) {
    const auto end = std::find_if(what.begin(), what.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return what.left(end - what.begin());
}

QString descriptionOfText(const QString &what) {
    const QStringList lines = splitMemoText(what);
    if (lines.size() < 2)
        return QString();
    return lines.join(QLatin1Char('\n'));
}

QString textOfSummary(const QString &summary, const QString &description) {
    QStringList lines = lfLines(description).split(QLatin1Char('\n'));
    const QString title = lfLines(summary);
    if (description.isEmpty())
        lines = title.split(QLatin1Char('\n'));
    else if (!title.isEmpty() && lines.first().trimmed() != title.trimmed())
        lines.prepend(title);
    return withoutLineCodes(joinMemoLines(lines));
}

QString categoryOfList(const QString &categories) {
    return withoutLineCodes(categories);
}

bool textChangedByReaders(const QString &what) {
    QString rest = what;
    rest.remove(crLf); // the CR LF of a line break travels as a line break
    return hasControl(rest) ||
           textOfSummary(summaryOfText(what).trimmed(), descriptionOfText(what).trimmed()) != what;
}

bool categoryChangedByReaders(const QString &category) {
    return hasControl(category) || category.contains(QLatin1Char(',')) || category.trimmed() != category;
}

bool exactTextStands(const QString &exact, const QString &summary, const QString &description) {
    return looseForm(summary) == looseForm(summaryOfText(exact)) &&
           looseForm(description) == looseForm(descriptionOfText(exact));
}

// CATEGORIES is a list: readers split it at commas and drop its empty names.
bool exactCategoryStands(const QString &exact, const QString &categories) {
    return looseForm(categories).remove(QLatin1Char(',')) == looseForm(exact).remove(QLatin1Char(','));
}

} // namespace corvane
