/*
 * Reads WebDAV multistatus answers into DavMultiStatus and writes the XML bodies the sync sends.
 * Element names are compared as namespace URI followed directly by the local name, the same form
 * as the dav:: constants. parseMultiStatus walks the responses through readResponse and
 * readPropstat, which keeps properties only from a propstat with status 200; readProperty flattens
 * each property into text, hrefs and element names. Body starts every request, declares the d, c
 * and cs prefixes and takes property names in that joined form.
 */
#include "sync/davxml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <utility>

namespace corvane {

namespace {

const QString davNs = QStringLiteral("DAV:");
const QString caldavNs = QStringLiteral("urn:ietf:params:xml:ns:caldav");
const QString calendarServerNs = QStringLiteral("http://calendarserver.org/ns/");

QString nameOf(const QXmlStreamReader &xml) {
    // No separator: the CalDAV namespace and "calendar-data" join to
    // "urn:ietf:params:xml:ns:caldavcalendar-data", exactly as dav::calendarData is spelled.
    return xml.namespaceUri().toString() + xml.name().toString();
}

// Reads the element the reader stands on, to its end, into a property.
DavProperty readProperty(QXmlStreamReader &xml) {
    DavProperty property;
    // Depth 1 is the property element itself; its end tag brings depth to 0 and ends the loop.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (nameOf(xml) == QLatin1String("DAV:href")) {
                property.hrefs << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                // readElementText consumes the href through its end tag, so no EndElement arrives
                // for it and its increment is undone here.
                --depth;
                break;
            }
            property.elements << nameOf(xml);
            // Example: <c:comp name="VTODO"/> adds "urn:ietf:params:xml:ns:caldavcomp", then
            // "VTODO".
            if (const QStringView comp = xml.attributes().value(QLatin1String("name")); !comp.isEmpty())
                property.elements << comp.toString();
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Text of nested elements is joined as it comes and trimmed once at the end.
            property.text += xml.text();
            break;
        default:
            break;
        }
    }
    property.text = property.text.trimmed();
    return property;
}

int statusCode(const QString &statusLine) {
    // "HTTP/1.1 404 Not Found"
    return statusLine.section(u' ', 1, 1).toInt();
}

void readPropstat(QXmlStreamReader &xml, DavResponse &response) {
    QHash<QString, DavProperty> found;
    // Stays 0 when no status element comes, so such a propstat is dropped like a 404 one.
    int status = 0;
    while (xml.readNextStartElement()) {
        const QString name = nameOf(xml);
        if (name == QLatin1String("DAV:prop")) {
            while (xml.readNextStartElement())
                found.insert(nameOf(xml), readProperty(xml));
        } else if (name == QLatin1String("DAV:status")) {
            status = statusCode(xml.readElementText());
        } else {
            xml.skipCurrentElement();
        }
    }
    if (status == 200)
        response.properties.insert(found);
}

DavResponse readResponse(QXmlStreamReader &xml) {
    DavResponse response;
    while (xml.readNextStartElement()) {
        const QString name = nameOf(xml);
        if (name == QLatin1String("DAV:href"))
            response.href = xml.readElementText().trimmed();
        else if (name == QLatin1String("DAV:status"))
            response.status = statusCode(xml.readElementText());
        else if (name == QLatin1String("DAV:propstat"))
            readPropstat(xml, response);
        else
            xml.skipCurrentElement();
    }
    return response;
}

class Body {
public:
    // m_bytes is declared before m_xml, so the buffer exists before the writer is pointed at it.
    explicit Body(const QString &root, const QString &ns = davNs) : m_xml(&m_bytes) {
        m_xml.writeStartDocument();
        m_xml.writeNamespace(davNs, QStringLiteral("d"));
        m_xml.writeNamespace(caldavNs, QStringLiteral("c"));
        m_xml.writeNamespace(calendarServerNs, QStringLiteral("cs"));
        m_xml.writeStartElement(ns, root);
    }
    QXmlStreamWriter &xml() { return m_xml; }
    // Empty elements for the properties, each named by namespace and local name as the parser names them.
    void properties(const QStringList &names) {
        m_xml.writeStartElement(davNs, QStringLiteral("prop"));
        for (const QString &name : names) {
            // A name that starts with none of the three namespaces is written as nothing.
            for (const QString &ns : {caldavNs, calendarServerNs, davNs}) {
                if (name.startsWith(ns)) {
                    m_xml.writeEmptyElement(ns, name.mid(ns.size()));
                    break;
                }
            }
        }
        m_xml.writeEndElement();
    }
    QByteArray finish() {
        m_xml.writeEndDocument();
        // The bytes are moved out; the Body is not to be written after this.
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes;
    QXmlStreamWriter m_xml;
};

} // namespace

bool parseMultiStatus(const QByteArray &bytes, DavMultiStatus &result) {
    // Reset first; on a false return from the root check it is empty, but after an XML error later
    // it holds what was read before the error.
    result = DavMultiStatus();
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || nameOf(xml) != QLatin1String("DAV:multistatus"))
        return false;
    while (xml.readNextStartElement()) {
        const QString name = nameOf(xml);
        if (name == QLatin1String("DAV:response"))
            result.responses.append(readResponse(xml));
        else if (name == QLatin1String("DAV:sync-token"))
            result.syncToken = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    return !xml.hasError();
}

QByteArray propfindBody(const QStringList &properties) {
    Body body(QStringLiteral("propfind"));
    body.properties(properties);
    return body.finish();
}

QByteArray syncCollectionBody(const QString &syncToken) {
    Body body(QStringLiteral("sync-collection"));
    body.xml().writeTextElement(davNs, QStringLiteral("sync-token"), syncToken);
    // Level 1 asks for the collection's members only.
    body.xml().writeTextElement(davNs, QStringLiteral("sync-level"), QStringLiteral("1"));
    body.properties({dav::etag});
    return body.finish();
}

QByteArray multigetBody(const QStringList &hrefs) {
    Body body(QStringLiteral("calendar-multiget"), caldavNs);
    body.properties({dav::etag, dav::calendarData});
    for (const QString &href : hrefs)
        body.xml().writeTextElement(davNs, QStringLiteral("href"), href);
    return body.finish();
}

QByteArray calendarQueryBody() {
    Body body(QStringLiteral("calendar-query"), caldavNs);
    body.properties({dav::etag, dav::calendarData});
    // Every resource of the calendar, whatever it holds.
    QXmlStreamWriter &xml = body.xml();
    xml.writeStartElement(caldavNs, QStringLiteral("filter"));
    xml.writeEmptyElement(caldavNs, QStringLiteral("comp-filter"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("VCALENDAR"));
    // Closes the filter; the comp-filter was written empty, so it needs no end of its own.
    xml.writeEndElement();
    return body.finish();
}

QByteArray mkcalendarBody(const QString &displayName) {
    Body body(QStringLiteral("mkcalendar"), caldavNs);
    QXmlStreamWriter &xml = body.xml();
    xml.writeStartElement(davNs, QStringLiteral("set"));
    xml.writeStartElement(davNs, QStringLiteral("prop"));
    xml.writeTextElement(davNs, QStringLiteral("displayname"), displayName);
    xml.writeStartElement(caldavNs, QStringLiteral("supported-calendar-component-set"));
    for (const QString &kind : {QStringLiteral("VEVENT"), QStringLiteral("VTODO")}) {
        xml.writeEmptyElement(caldavNs, QStringLiteral("comp"));
        xml.writeAttribute(QStringLiteral("name"), kind);
    }
    // The set, prop and component-set elements are left open here; writeEndDocument closes every
    // open element.
    return body.finish();
}

} // namespace corvane
