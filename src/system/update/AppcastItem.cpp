/*
 * Reads one release out of an update feed in a single forward pass. firstItem() skips to the first
 * item, collects the version at any depth inside it and the other fields from its direct children,
 * and stops at the item's end tag. The element depth is tracked by hand, so each helper that
 * consumes an end tag has to be matched by a decrement in the loop. versionBySearch() works
 * without the XML reader, on the plain text.
 */
#include "system/update/AppcastItem.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace fw {

namespace {

bool named(const QXmlStreamReader& reader, QLatin1String name)
{
    return reader.qualifiedName().compare(name, Qt::CaseInsensitive) == 0;
}

// Leaves the reader on the element's end tag, nested elements included. Inner runs of white space
// become one space: " 1.2  beta " gives "1.2 beta".
QString elementText(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
}

// The item's direct children that the feed describes a release with; the first of each counts.
void readChild(QXmlStreamReader& reader, AppcastItem& item)
{
    const struct
    {
        QLatin1String name;
        QString AppcastItem::*field;
    } fields[] = {
        {QLatin1String("title"), &AppcastItem::title},
        {QLatin1String("link"), &AppcastItem::infoURL},
        {QLatin1String("sparkle:releaseNotesLink"), &AppcastItem::releaseNotesURL},
        {QLatin1String("pubDate"), &AppcastItem::date},
        {QLatin1String("sparkle:minimumSystemVersion"), &AppcastItem::minimumSystemVersion},
    };
    for (const auto& field : fields) {
        if (named(reader, field.name)) {
            QString& target = item.*field.field;
            // Read even when the field is already filled, so that the reader moves past the
            // element in either case.
            const QString text = elementText(reader);
            if (target.isEmpty())
                target = text;
            return;
        }
    }
}

} // namespace

AppcastReading AppcastReading::firstItem(const QString& text)
{
    AppcastReading reading;
    QXmlStreamReader reader(text);
    // Feeds use the "sparkle:" prefix, declared or not: names are taken as written.
    reader.setNamespaceProcessing(false);

    qint64 itemStart = -1;
    int depth = 0;
    int itemDepth = -1;
    bool versionFound = false;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (itemStart < 0) {
                if (named(reader, QLatin1String("item"))) {
                    // The offset is past the start tag: its "<" is the last one before it.
                    itemStart = text.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
                    itemDepth = depth;
                }
                continue;
            }
            // Tested before the depth, so a version nested deeper in the item counts too.
            if (named(reader, QLatin1String("sparkle:shortVersionString"))) {
                const QString version = elementText(reader);
                // The end tag was consumed with the text, so the loop will not see it. With the
                // item at depth 3, its child raised the depth to 4 and this brings it back to 3.
                --depth;
                // Text cut short by a fault is not taken as a version. The separate flag lets an
                // empty version element count as found.
                if (!versionFound && !reader.hasError()) {
                    reading.item.displayVersion = version;
                    versionFound = true;
                }
                continue;
            }
            if (depth == itemDepth + 1) {
                readChild(reader, reading.item);
                // A known child has been read up to its end tag; an unknown one is still at its
                // start tag, and its end tag comes round in the loop and lowers the depth there.
                if (reader.tokenType() == QXmlStreamReader::EndElement)
                    --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (itemStart >= 0 && depth == itemDepth) {
                reading.itemMarkup = text.mid(itemStart, reader.characterOffset() - itemStart);
                break;
            }
            --depth;
        }
    }

    // The order decides: a version already read outweighs a later fault in the item, and a fault
    // outweighs a missing item, since the rest of the document was never seen.
    if (versionFound) {
        reading.status = AppcastReading::Status::found;
    } else if (reader.hasError()) {
        reading.status = AppcastReading::Status::parseError;
        reading.error = reader.errorString();
    } else if (itemStart < 0) {
        reading.status = AppcastReading::Status::noItem;
    } else {
        reading.status = AppcastReading::Status::noVersion;
    }
    return reading;
}

std::optional<QString> AppcastReading::versionBySearch(const QString& text)
{
    // Matches only the exact spelling without attributes, and needs at least one character: an
    // empty element is passed over and the search goes on to the next.
    static const QRegularExpression pattern(
        QStringLiteral("<sparkle:shortVersionString>([^<]+)</sparkle:shortVersionString>"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

} // namespace fw
