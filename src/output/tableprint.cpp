/*
 * Builds the print settings of each printed list, lays a task table out into pages and paints
 * them. layoutTable measures the fonts on the target device and fixes the column widths, the scale
 * and the origin. It then wraps row 0's titles and every data row into lines and fills the pages
 * top down, repeating the titles at the top of each page. After that it adds the header and footer
 * bands with the title, print date, time and "Page n of m". printTable orients the device, lays
 * out against its paint rectangle, and draws each page: the bands first without a transform, then
 * the table's lines and cells translated and scaled.
 */
#include "output/tableprint.h"

#include "store/dateformats.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <map>

namespace corvane {

QFont printFont(const QString &family, double pointSize) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    return font;
}

namespace {

// Fonts given as a character height in screen pixels.
QFont pixelFont(const QString &family, int pixels, bool bold = false) {
    // Screen pixels at 96 per inch become points at 72 per inch; for example, 12 pixels give 9
    // points.
    QFont font = printFont(family, pixels * 72.0 / 96.0);
    font.setBold(bold);
    return font;
}

// Used by the day list and the non-date list: the grid's own font for every text, the grid's
// widths, the print date at the bottom left, and every other setting left at PrintSettings'
// defaults.
PrintSettings listSettings(const QString &title, const QFont &gridFont, const QList<int> &widths) {
    PrintSettings settings;
    settings.title = title;
    settings.datePosition = PrintPosition::BottomLeft;
    settings.bodyFont = settings.headerFont = settings.footerFont = gridFont;
    settings.columnWidths = widths;
    return settings;
}

} // namespace

PrintSettings selectionPrintSettings() {
    PrintSettings settings;
    settings.title = QCoreApplication::translate("TablePrint", "Tasks for ALL dates");
    settings.datePosition = PrintPosition::TopLeft;
    settings.timePosition = PrintPosition::TopRight;
    settings.bodyFont = settings.headerFont = settings.footerFont = printFont(QStringLiteral("Arial"), 10);
    // The table is shrunk only when its natural width is wider than the page width.
    settings.fit = FitToPage::WhenTooWide;
    // These widths are in screen pixels and are multiplied by unit in layoutTable; a column past
    // the end of this list takes the table's own width.
    settings.columnWidths = {59, 63, 68, 350, 48, 54};
    // The widest date and time of the formats in use never wrap.
    const QDateTime widest(QDate(2000, 12, 28), QTime(12, 58));
    // oneLineTexts is indexed by column, so the date sets a minimum width for column 0 and the
    // time for column 1.
    settings.oneLineTexts = {formatWithLocalePattern(formats().shortDate, widest),
                             formatWithLocalePattern(formats().shortTime, widest)};
    return settings;
}

PrintSettings dayListPrintSettings(const QString &title, const QFont &gridFont, const QList<int> &widths) {
    return listSettings(title, gridFont, widths);
}

PrintSettings nondayPrintSettings(const QFont &gridFont, const QList<int> &widths) {
    return listSettings(QCoreApplication::translate("TablePrint", "Non Date Oriented Tasks"), gridFont,
                        widths);
}

PrintSettings completedPrintSettings() {
    PrintSettings settings;
    settings.title = QCoreApplication::translate("TablePrint", "Completed Tasks");
    settings.datePosition = PrintPosition::TopLeft;
    settings.timePosition = PrintPosition::TopRight;
    settings.bodyFont = pixelFont(QStringLiteral("Arial"), 12);
    settings.headerFont = pixelFont(QStringLiteral("Arial"), 12, true);
    settings.footerFont = pixelFont(QStringLiteral("Arial"), 11);
    settings.landscape = true;
    // Always scales the table to the page width, which can also enlarge a narrow table.
    settings.fit = FitToPage::Always;
    // With no spacing, layoutTable widens each column by one blank instead.
    settings.columnSpacing = 0;
    settings.footerHeight = 10;
    // The dates and times of the records never wrap.
    const QDateTime widest(QDate(2000, 12, 27), QTime(12, 58, 58));
    // The empty third entry puts no minimum on column 2; the fourth widens column 3 to this date
    // in that pattern.
    settings.oneLineTexts = {formatWithLocalePattern(formats().shortDate, widest),
                             formatWithLocalePattern(formats().longTime, widest), QString(),
                             formatDateTime(QStringLiteral("ddd ddddd"), widest)};
    return settings;
}

PrintSettings holidayPrintSettings() {
    PrintSettings settings;
    settings.title = QCoreApplication::translate("TablePrint", "Holidays");
    settings.bodyFont = settings.headerFont = settings.footerFont = printFont(QStringLiteral("Arial"), 10);
    // Borders also add 2 units of side padding to each cell; centering shifts a table narrower
    // than the page to the middle.
    settings.borders = true;
    settings.centered = true;
    return settings;
}

namespace {

// Single-line drawing, because CellLines has already broken every text into the lines it prints
// as.
constexpr int lineFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;

bool isTop(PrintPosition position) {
    return position == PrintPosition::TopLeft || position == PrintPosition::TopCenter ||
           position == PrintPosition::TopRight;
}

// Top and bottom positions share an alignment; any centre position, or anything else, is centred.
int alignment(PrintPosition position) {
    switch (position) {
    case PrintPosition::TopLeft:
    case PrintPosition::BottomLeft:
        return Qt::AlignLeft;
    case PrintPosition::TopRight:
    case PrintPosition::BottomRight:
        return Qt::AlignRight;
    default:
        return Qt::AlignHCenter;
    }
}

// Breaks cell texts into the lines they print as: at their own line breaks (CR LF, CR or LF), between
// words where a line is full, and inside a word (a web address) wider than the column.
class CellLines {
public:
    CellLines(const QFont &font, const QPaintDevice &device)
        : m_font(font), m_device(device), m_metrics(font, &device), m_line(m_metrics.height()) {}
    double lineHeight() const { return m_line; }

    QStringList lines(const QString &text, double width) const {
        if (text.isEmpty())
            return {};
        const bool plain = !text.contains(u'\r') && !text.contains(u'\n');
        // Fast path: a single-paragraph text that fits the width is one line, with no text layout.
        if (plain && m_metrics.horizontalAdvance(text) <= width)
            return {text};
        QStringList lines;
        // CR LF is matched before a lone CR or LF, so "a\r\nb" gives "a" and "b" and no empty line
        // between them.
        for (const QString &paragraph : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n"))))
            lines << wrapped(paragraph, width);
        return lines;
    }

private:
    QStringList wrapped(const QString &paragraph, double width) const {
        // An empty paragraph, such as one between two breaks in a row, still takes one blank line.
        if (paragraph.isEmpty())
            return {QString()};
        QTextLayout layout(paragraph, m_font, &m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before textStart and textLength are read, since setting it
            // fixes where the line ends.
            line.setLineWidth(width);
            QString text = paragraph.mid(line.textStart(), line.textLength());
            while (!text.isEmpty() && text.back().isSpace()) // the blank where the line breaks
                text.chop(1);
            lines << text;
        }
        layout.endLayout();
        return lines;
    }

    QFont m_font;
    const QPaintDevice &m_device;
    QFontMetricsF m_metrics;
    double m_line;
};

// The title, date, time and page number items of one band (top or bottom), joined per position.
QList<PrintedText> bandItems(const PrintSettings &settings, bool top, const QDateTime &printedAt,
                             const QString &pageNumber, const QRectF &band, PrintedText::Font font) {
    // Keyed by alignment, so texts of one band on the same side join with a blank in the order
    // added: title, date, time, page number.
    std::map<int, QStringList> texts;
    const auto add = [&](PrintPosition position, const QString &text) {
        if (position != PrintPosition::None && isTop(position) == top)
            texts[alignment(position)] << text;
    };
    add(settings.titlePosition, settings.title);
    add(settings.datePosition, formatWithLocalePattern(formats().shortDate, printedAt));
    add(settings.timePosition, formatWithLocalePattern(formats().shortTime, printedAt));
    // The page number is only added to the bottom band, at the centre.
    add(PrintPosition::BottomCenter, pageNumber);
    QList<PrintedText> items;
    for (const auto &[align, parts] : texts)
        items.append({band, parts.join(u' '), font, align | Qt::AlignVCenter});
    return items;
}

bool hasTopItems(const PrintSettings &settings) {
    // The page number is not checked, as it never goes in the header.
    for (PrintPosition position : {settings.titlePosition, settings.datePosition, settings.timePosition})
        if (position != PrintPosition::None && isTop(position))
            return true;
    return false;
}

} // namespace

PrintedTable layoutTable(const TaskTable &table, const PrintSettings &settings, const QRectF &page,
                         const QPaintDevice &metrics, const QDateTime &printedAt) {
    // Device pixels per screen pixel at 96 dpi; a 600 dpi printer gives 6.25.
    const double unit = metrics.logicalDpiX() / 96.0;
    const CellLines body(settings.bodyFont, metrics);
    QFont titleFont = settings.bodyFont;
    titleFont.setBold(true);
    const CellLines titles(titleFont, metrics);
    const QFontMetricsF titleMetrics(titleFont, &metrics);
    const QFontMetricsF bodyMetrics(settings.bodyFont, &metrics);
    const double headerLine = QFontMetricsF(settings.headerFont, &metrics).height();
    const double footerLine = QFontMetricsF(settings.footerFont, &metrics).height();

    const double left = page.left() + settings.leftMargin * unit;
    // At least 1, so the scale below stays above zero and pageHeight can divide by it.
    const double width = std::max(1.0, page.width() - (settings.leftMargin + settings.rightMargin) * unit);
    const double headerHeight =
        std::max(settings.headerHeight * unit, hasTopItems(settings) ? headerLine : 0);
    // Every page carries its number at the bottom.
    const double footerHeight = std::max(settings.footerHeight * unit, footerLine);
    const double gap = 4 * unit;
    const QRectF header(left, page.top(), width, headerHeight);
    const QRectF footer(left, page.bottom() - footerHeight, width, footerHeight);

    // Column lefts and widths in the table's own (unscaled) coordinates.
    const int columns = table.columnCount();
    const double padX = settings.borders ? 2 * unit : 0;
    const double padY = unit;
    const double spacing = settings.columnSpacing * unit;
    QList<double> lefts, widths;
    double natural = 0;
    for (int column = 0; column < columns; ++column) {
        const int pixels =
            column < settings.columnWidths.size() ? settings.columnWidths[column] : table.columnWidth(column);
        if (column > 0)
            natural += spacing;
        lefts << natural;
        // A column is at least as wide as its title, and as the text it must print on one line; without
        // spacing between the columns, a blank keeps those texts apart from the next column's.
        const double room = 2 * padX + (spacing > 0 ? 0 : titleMetrics.horizontalAdvance(QLatin1Char(' ')));
        const double title = titleMetrics.horizontalAdvance(table.cell(column, 0)) + room;
        const double oneLine = bodyMetrics.horizontalAdvance(settings.oneLineTexts.value(column)) + room;
        // Example: a 59-pixel column at unit 6.25 is 368.75 device pixels, unless its title or
        // one-line text plus room is wider.
        widths << std::max({1.0, pixels * unit, title, oneLine});
        natural += widths.last();
    }
    double scale = 1;
    // Example: a natural width of 5000 on a page 4000 wide with WhenTooWide gives a scale of 0.8.
    if (settings.fit == FitToPage::Always || (settings.fit == FitToPage::WhenTooWide && natural > width))
        scale = width / std::max(1.0, natural);

    PrintedTable printed;
    printed.tableScale = scale;
    // Half the leftover width moves a narrow table to the middle; a table that fills the page is
    // not shifted.
    const double shift = settings.centered && natural * scale < width ? (width - natural * scale) / 2 : 0;
    const double top = header.bottom() + gap;
    printed.tableOrigin = QPointF(left + shift, top);
    // Cells are laid out unscaled and painted scaled, so the room between the header gap and the
    // footer gap is divided by the scale.
    const double pageHeight = std::max(1.0, (footer.top() - gap - top) / scale);

    // The lines of each cell of a row, and how many lines the row has.
    using RowLines = QList<QStringList>;
    const auto rowLines = [&](int row, const CellLines &cells) {
        RowLines lines;
        for (int column = 0; column < columns; ++column)
            lines << cells.lines(table.cell(column, row), widths[column] - 2 * padX);
        return lines;
    };
    const auto lineCount = [](const RowLines &lines) {
        // A row whose cells are all empty still takes one line.
        qsizetype count = 1;
        for (const QStringList &cell : lines)
            count = std::max(count, cell.size());
        return int(count);
    };

    double y = 0;
    // Lines first to first + count - 1 of a row, as one band of the page.
    const auto placeLines = [&](const RowLines &lines, int first, int count, const CellLines &cells,
                                PrintedText::Font font) {
        PrintedPage &current = printed.pages.last();
        const double line = cells.lineHeight();
        const double height = count * line + 2 * padY;
        for (int column = 0; column < columns; ++column) {
            const QStringList &cell = lines[column];
            // A cell with fewer lines than the band stops early; empty lines leave no text item
            // and only take vertical space.
            for (int index = first; index < first + count && index < cell.size(); ++index)
                if (!cell[index].isEmpty())
                    current.cells.append({QRectF(lefts[column] + padX, y + padY + (index - first) * line,
                                                 widths[column] - 2 * padX, line),
                                          cell[index], font, lineFlags});
        }
        if (settings.borders) {
            current.lines << QLineF(0, y, natural, y) << QLineF(0, y + height, natural, y + height);
            current.lines << QLineF(0, y, 0, y + height);
            for (int column = 0; column < columns; ++column) {
                // Each inner edge sits halfway into the spacing before the next column; the last
                // edge is the table's right end.
                const double edge = column + 1 < columns ? lefts[column + 1] - spacing / 2 : natural;
                current.lines << QLineF(edge, y, edge, y + height);
            }
        }
        y += height;
    };
    // Each page starts with the column titles.
    const RowLines titleLines = rowLines(0, titles);
    const auto newPage = [&] {
        printed.pages.append(PrintedPage());
        y = 0;
        placeLines(titleLines, 0, lineCount(titleLines), titles, PrintedText::ColumnTitle);
    };
    // Whole body lines left below y, after the row's padding; 1e-6 keeps an exact fit from
    // rounding down.
    const auto linesThatFit = [&] { return int((pageHeight - y - 2 * padY) / body.lineHeight() + 1e-6); };

    newPage();
    // y just below the titles marks a page that has no rows yet; pageLines is how many lines such
    // a page holds.
    const double titlesBottom = y;
    const int pageLines = linesThatFit();
    for (int row = 1; row < table.rowCount(); ++row) {
        const RowLines lines = rowLines(row, body);
        const int total = lineCount(lines);
        int first = 0;
        while (first < total) {
            const bool freshPage = y <= titlesBottom;
            const int rest = total - first;
            int room = linesThatFit();
            if (rest <= room) {
                placeLines(lines, first, rest, body, PrintedText::Body);
                break;
            }
            // A row that fits a page starts on the next one; a taller row fills this page and goes on.
            if (!freshPage && (room < 1 || (first == 0 && rest <= pageLines))) {
                newPage();
                continue;
            }
            // A page with no rows takes at least one line even when the padding leaves no room, so
            // every pass moves forward.
            room = std::max(room, 1);
            placeLines(lines, first, room, body, PrintedText::Body);
            first += room;
            // The rest of the row did not fit here, so the new page always receives it.
            newPage();
        }
    }

    // Page numbers are added after layout, since the total page count is known only then.
    const qsizetype count = printed.pages.size();
    for (qsizetype index = 0; index < count; ++index) {
        const QString number =
            QCoreApplication::translate("TablePrint", "Page %1 of %2").arg(index + 1).arg(count);
        printed.pages[index].items =
            bandItems(settings, true, printedAt, number, header, PrintedText::Header) +
            bandItems(settings, false, printedAt, number, footer, PrintedText::Footer);
    }
    return printed;
}

bool printTable(QPagedPaintDevice &device, const TaskTable &table, const PrintSettings &settings,
                const QDateTime &printedAt) {
    // Set before the paint rectangle is read, because that rectangle depends on the orientation.
    device.setPageOrientation(settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The printable area in device pixels, placed at the origin; band and table coordinates are
    // relative to it.
    const QRectF page(QPointF(), device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    const PrintedTable printed = layoutTable(table, settings, page, device, printedAt);
    QFont columnTitle = settings.bodyFont;
    columnTitle.setBold(true);
    // fonts[text.font] indexes this array, so the PrintedText::Font values have to follow this
    // order: body, column title, header, footer.
    const QFont fonts[] = {settings.bodyFont, columnTitle, settings.headerFont, settings.footerFont};
    const auto draw = [&](const PrintedText &text) {
        // The font is changed only when it differs from the current one.
        if (painter.font() != fonts[text.font])
            painter.setFont(fonts[text.font]);
        painter.drawText(text.rect, text.flags, text.text);
    };
    for (qsizetype index = 0; index < printed.pages.size(); ++index) {
        // The first page is the one the device starts on, so newPage is called only between pages.
        if (index > 0)
            device.newPage();
        const PrintedPage &current = printed.pages[index];
        // Clears the previous page's table transform, so the bands draw in page coordinates.
        painter.resetTransform();
        for (const PrintedText &item : current.items)
            draw(item);
        painter.translate(printed.tableOrigin);
        painter.scale(printed.tableScale, printed.tableScale);
        painter.drawLines(current.lines);
        for (const PrintedText &cell : current.cells)
            draw(cell);
    }
    // Printing counts as successful only if the painter also ends without failure.
    return painter.end();
}

} // namespace corvane
