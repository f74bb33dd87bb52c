#include "interchange/icalparse.h"

#include "store/textcodec.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cstring>
#include <limits>

namespace corvane {

namespace {

// The physical lines of a text and their unfolding, as the library reads them: a line ends at LF (a CR
// before it is dropped), or at a lone CR where no LF follows any more; a line beginning with a space or a
// TAB continues the one before it.
class ContentLines {
public:
    ContentLines(QByteArrayView text, qsizetype limit) : m_text(text), m_limit(limit) {
        if (m_text.startsWith("\xEF\xBB\xBF"))
            m_position = 3;
    }

    // The next content line, unfolded and cut at the limit; false at the end of the text.
    bool next(QByteArray &line, bool &cut) {
        line.clear();
        cut = false;
        if (m_position >= m_text.size())
            return false;
        m_lineNumber = m_nextLineNumber;
        append(line, physicalLine(), cut);
        while (!line.isEmpty() && m_position < m_text.size() &&
               (m_text[m_position] == ' ' || m_text[m_position] == '\t'))
            append(line, physicalLine().sliced(1), cut);
        // The library trims blanks at the end of a line.
        while (line.size() > 1 && std::strchr(" \t\n\v\f\r", line.back()))
            line.chop(1);
        return true;
    }

    int lineNumber() const { return m_lineNumber; }
    int percentDone() const { return m_text.isEmpty() ? 100 : int(m_position * 100 / m_text.size()); }

private:
    QByteArrayView physicalLine() {
        qsizetype end = m_lfLeft ? m_text.indexOf('\n', m_position) : -1;
        m_lfLeft = end >= 0;
        if (end < 0)
            end = m_text.indexOf('\r', m_position);
        if (end < 0)
            end = m_text.size();
        QByteArrayView line = m_text.sliced(m_position, end - m_position);
        if (line.endsWith('\r'))
            line.chop(1);
        m_position = end + 1;
        ++m_nextLineNumber;
        return line;
    }

    // Appends what fits. A cut falls before a character whose UTF-8 bytes would not all fit, and before
    // a backslash that would lose the character it escapes.
    void append(QByteArray &line, QByteArrayView piece, bool &cut) const {
        if (cut)
            return;
        if (line.size() + piece.size() <= m_limit) {
            line += piece;
            return;
        }
        qsizetype fits = m_limit - line.size();
        while (fits > 0 && (uchar(piece[fits]) & 0xC0) == 0x80)
            --fits;
        line += piece.first(fits);
        qsizetype backslashes = 0;
        while (backslashes < line.size() && line[line.size() - 1 - backslashes] == '\\')
            ++backslashes;
        line.chop(backslashes % 2);
        cut = true;
    }

    QByteArrayView m_text;
    qsizetype m_limit;
    qsizetype m_position = 0;
    bool m_lfLeft = true;
    int m_lineNumber = 0;
    int m_nextLineNumber = 1;
};

// A line that is not valid UTF-8, as UTF-8. Decided line by line, so one damaged value leaves the others
// as they are: a line with UTF-8 characters in it is UTF-8 with bad bytes, which become U+FFFD; a line
// without any is Windows-1252, as older programs wrote.
QByteArray utf8Line(const QByteArray &line) {
    if (line.isValidUtf8())
        return line;
    const QString utf8 = QString::fromUtf8(line);
    const bool hasUtf8 = std::any_of(utf8.begin(), utf8.end(), [](QChar c) {
        return c.unicode() > 0x7f && c != QChar::ReplacementCharacter;
    });
    return hasUtf8 ? utf8.toUtf8() : decodeText(line).toUtf8();
}

// The library ignores lines of nothing but these.
bool isBlank(const QByteArray &line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

QByteArray nameOf(const QByteArray &line) {
    const qsizetype end = std::min(line.indexOf(':') < 0 ? line.size() : line.indexOf(':'),
                                   line.indexOf(';') < 0 ? line.size() : line.indexOf(';'));
    return line.left(std::min<qsizetype>(end, 40)).trimmed();
}

// Several components at the top of a text go into one XROOT, as the library's own reading puts them.
void adopt(IcalComponent &root, icalcomponent *component) {
    if (!root) {
        root.reset(component);
        return;
    }
    if (icalcomponent_isa(root.get()) != ICAL_XROOT_COMPONENT) {
        icalcomponent *all = icalcomponent_new(ICAL_XROOT_COMPONENT);
        icalcomponent_add_component(all, root.release());
        root.reset(all);
    }
    icalcomponent_add_component(root.get(), component);
}

// The library's parser and its error mode while it reads: a malformed line becomes an X-LIC-ERROR
// property, not an abort.
class LineParser {
public:
    LineParser()
        : m_parser(icalparser_new()), m_errorState(icalerror_get_error_state(ICAL_MALFORMEDDATA_ERROR)) {
        icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, ICAL_ERROR_NONFATAL);
    }
    ~LineParser() {
        icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, m_errorState);
        icalparser_free(m_parser);
    }
    LineParser(const LineParser &) = delete;
    LineParser &operator=(const LineParser &) = delete;

    // Adds a line; a component comes back when the line closed one at the top. `depth` follows the
    // nesting as the parser counts it.
    icalcomponent *add(QByteArray &line, int &depth) {
        icalcomponent *done = icalparser_add_line(m_parser, line.data());
        switch (icalparser_get_state(m_parser)) {
        case ICALPARSER_BEGIN_COMP:
            ++depth;
            break;
        case ICALPARSER_END_COMP:
            --depth;
            break;
        case ICALPARSER_SUCCESS:
            depth = 0;
            break;
        default:
            break;
        }
        return done;
    }

private:
    icalparser *m_parser;
    icalerrorstate m_errorState;
};

ParsedICalendar parse(const QByteArray &utf8, qsizetype lineLimit,
                      const std::function<bool(int percent)> &goOn) {
    ParsedICalendar parsed;
    ContentLines lines(QByteArrayView(utf8.constData(), qstrnlen(utf8.constData(), utf8.size())), lineLimit);
    LineParser parser;
    QByteArray line;
    bool cut = false;
    int depth = 0;
    int calendarsOpen = 0;
    for (int count = 1; lines.next(line, cut); ++count) {
        line = utf8Line(line);
        if (cut)
            parsed.cutLines << QCoreApplication::translate("ICalendar", "Line %1 (%2): cut at %3 bytes")
                                   .arg(lines.lineNumber())
                                   .arg(QString::fromUtf8(nameOf(line)),
                                        QLocale(QLocale::English).toString(lineLimit));
        if (line.compare("BEGIN:VCALENDAR", Qt::CaseInsensitive) == 0)
            ++calendarsOpen;
        else if (line.compare("END:VCALENDAR", Qt::CaseInsensitive) == 0)
            --calendarsOpen;
        if (goOn && count % 4096 == 0 && !goOn(lines.percentDone())) {
            parsed.root.reset();
            return parsed;
        }
        if (isBlank(line))
            continue;
        if (icalcomponent *done = parser.add(line, depth))
            adopt(parsed.root, done);
        if (depth > icalMaxDepth) {
            parsed.root.reset();
            parsed.tooDeep = true;
            return parsed;
        }
    }
    parsed.cutOff = calendarsOpen > 0;
    return parsed;
}

} // namespace

ParsedICalendar parseICalendar(const QByteArray &utf8, const std::function<bool(int percent)> &goOn) {
    return parse(utf8, icalMaxLineBytes, goOn);
}

ParsedICalendar parseICalendarWhole(const QByteArray &utf8) {
    return parse(utf8, std::numeric_limits<qsizetype>::max(), {});
}

} // namespace corvane
