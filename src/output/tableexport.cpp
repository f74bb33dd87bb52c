#include "output/tableexport.h"

#include <QCoreApplication>

#include "store/atomicfile.h"

namespace corvane {

namespace {

const QString crLf = QStringLiteral("\r\n");
// The title cells' colour: the active window border colour where the platform has one; light grey here.
const QString titleColor = QStringLiteral("C0C0C0");

// Appends the text with & < > " as entities and, with `lineBreaks`, each CR as <br>.
void appendHtmlText(QString &html, QStringView text, bool lineBreaks) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            html += QLatin1String("&amp;");
            break;
        case u'<':
            html += QLatin1String("&lt;");
            break;
        case u'>':
            html += QLatin1String("&gt;");
            break;
        case u'"':
            html += QLatin1String("&quot;");
            break;
        case u'\r':
            html += lineBreaks ? QLatin1String("<br>") : QLatin1String("\r");
            break;
        default:
            html += c;
        }
    }
}

// Appends a cell's text escaped, its line breaks as <br>; an empty cell shows as <br>.
void appendHtmlCell(QString &html, const QString &text) {
    if (text.isEmpty())
        html += QLatin1String("<br>");
    else
        appendHtmlText(html, text, true);
}

// A spreadsheet takes a cell beginning with one of these for a formula and runs it.
bool startsLikeAFormula(const QString &text) {
    return text.startsWith(u'=') || text.startsWith(u'+') || text.startsWith(u'-') || text.startsWith(u'@');
}

QString csvCell(const QString &text) {
    if (text.isEmpty())
        return QStringLiteral("\"\"");
    // The leading apostrophe makes it text again, as spreadsheets read a typed one.
    QString cell = startsLikeAFormula(text) ? u'\'' + text : text;
    // A lone CR or LF is quoted too, or a spreadsheet would end the row there.
    const bool quoted =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
    if (!quoted)
        return cell;
    cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + cell + u'"';
}

} // namespace

QString escapeHtml(const QString &text) {
    if (!text.contains(u'&') && !text.contains(u'<') && !text.contains(u'>') && !text.contains(u'"'))
        return text;
    QString escaped;
    escaped.reserve(text.size() + 16);
    appendHtmlText(escaped, text, false);
    return escaped;
}

QString escapeHtmlLines(const QString &text) {
    QString escaped;
    escaped.reserve(text.size() + 16);
    appendHtmlText(escaped, text, true);
    return escaped;
}

QString htmlTable(const TaskTable &table) {
    // Each piece is appended in place, into room for a typical row: a whole store makes tens of
    // megabytes of markup.
    QString html;
    html.reserve(qsizetype(table.rowCount()) * (table.columnCount() * 32 + 16));
    html += QLatin1String("<meta charset=\"utf-8\">\r\n<table border=1>\r\n");
    for (int row = 0; row < table.rowCount(); ++row) {
        html += QLatin1String("<tr>\r\n");
        for (int column = 0; column < table.columnCount(); ++column) {
            if (row == 0) {
                html += QLatin1String("<td nowrap BGCOLOR=\"#") + titleColor + QLatin1String("\"><B>");
                appendHtmlCell(html, table.cell(column, row));
                html += QLatin1String("</B></td>\r\n");
            } else {
                html += QLatin1String("<td nowrap>");
                appendHtmlCell(html, table.cell(column, row));
                html += QLatin1String("</td>\r\n");
            }
        }
        html += QLatin1String("</tr>\r\n");
    }
    html += QLatin1String("</table><p>\r\n");
    return html;
}

QString commaDelimitedText(const TaskTable &table) {
    QString text;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            if (column > 0)
                text += u',';
            text += csvCell(table.cell(column, row));
        }
        text += crLf;
    }
    return text;
}

bool exportHtml(const TaskTable &table, const QString &fileName, QString *error) {
    return writeOutputFile(fileName, htmlTable(table), error);
}

bool exportCommaDelimited(const TaskTable &table, const QString &fileName, QString *error) {
    return writeOutputFile(fileName, commaDelimitedText(table), error);
}

bool writeOutputFile(const QString &fileName, const QString &text, QString *error) {
    QString reason;
    if (writeFileAtomically(fileName, text.toUtf8(), &reason))
        return true;
    if (error)
        *error = QCoreApplication::translate("TableExport", "Could not write %1: %2").arg(fileName, reason);
    return false;
}

} // namespace corvane
