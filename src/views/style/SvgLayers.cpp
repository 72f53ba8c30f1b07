#include "views/style/SvgLayers.h"

#include "base/StrictUtf8.h"

#include <QList>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace fw {

namespace {

// Where `inner` lies in `target` when `space` is scaled into it.
QRectF mapped(const QRectF& inner, const QRectF& space, const QRectF& target)
{
    const double sx = target.width() / space.width();
    const double sy = target.height() / space.height();
    return QRectF(target.x() + (inner.x() - space.x()) * sx, target.y() + (inner.y() - space.y()) * sy,
                  inner.width() * sx, inner.height() * sy);
}

} // namespace

SvgLayers::SvgLayers() = default;

SvgLayers::~SvgLayers() = default;

SvgLayers::Status SvgLayers::load(const QByteArray& bytes, const QString& groupId)
{
    m_picture.reset();
    m_rest.reset();
    m_hasGroup = false;
    m_groupId = groupId;

    auto picture = std::make_unique<QSvgRenderer>();
    if (!picture->load(bytes) || !picture->isValid())
        return Status::invalid;
    if (picture->viewBoxF().isEmpty() || picture->defaultSize().isEmpty())
        return Status::unrenderable;

    // The rest is a copy of the document without the group's element, so whatever the group covers is
    // drawn by the group alone.
    const std::optional<QString> text = StrictUtf8::decode(bytes);
    if (!text)
        return Status::unrenderable;
    bool found = false;
    const std::optional<QString> rest = withoutGroup(*text, groupId, &found);
    if (!rest)
        return Status::unrenderable;
    auto restRenderer = std::make_unique<QSvgRenderer>();
    if (!restRenderer->load(rest->toUtf8()) || !restRenderer->isValid())
        return Status::unrenderable;
    // Both copies must draw into the same space, or the group would land elsewhere.
    restRenderer->setViewBox(picture->viewBoxF());

    m_picture = std::move(picture);
    m_rest = std::move(restRenderer);
    m_hasGroup = found && m_picture->elementExists(groupId);
    return Status::loaded;
}

bool SvgLayers::isLoaded() const
{
    return m_picture != nullptr;
}

QSizeF SvgLayers::size() const
{
    return m_picture ? QSizeF(m_picture->defaultSize()) : QSizeF();
}

QRectF SvgLayers::viewBox() const
{
    return m_picture ? m_picture->viewBoxF() : QRectF();
}

void SvgLayers::renderRest(QPainter& painter, const QRectF& target) const
{
    if (m_rest)
        m_rest->render(&painter, target);
}

void SvgLayers::renderGroup(QPainter& painter, const QRectF& target) const
{
    if (!m_hasGroup)
        return;
    // The element's bounds leave out the transforms of the groups around it; its transform adds them.
    const QRectF inPicture =
        m_picture->transformForElement(m_groupId).mapRect(m_picture->boundsOnElement(m_groupId));
    if (inPicture.isEmpty())
        return;
    m_picture->render(&painter, m_groupId, mapped(inPicture, m_picture->viewBoxF(), target));
}

std::optional<QString> SvgLayers::withoutGroup(const QString& document, const QString& id, bool* found)
{
    *found = false;
    QXmlStreamReader reader(document);
    // The start of every open element that is a group with the id, or -1 for other elements.
    QList<qsizetype> open;
    qsizetype cutFrom = -1;
    qsizetype cutTo = -1;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            const bool match =
                reader.name() == QLatin1String("g") && reader.attributes().value(QLatin1String("id")) == id;
            // The offset lies just past the start tag, whose "<" no attribute value may hold.
            open.append(match ? document.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1) : -1);
            break;
        }
        case QXmlStreamReader::EndElement: {
            const qsizetype start = open.isEmpty() ? -1 : open.takeLast();
            if (start >= 0 && start > cutFrom) {
                cutFrom = start;
                cutTo = reader.characterOffset();
            }
            break;
        }
        default:
            break;
        }
    }
    if (reader.hasError())
        return std::nullopt;
    if (cutFrom < 0)
        return document;
    *found = true;
    QString rest = document;
    rest.remove(cutFrom, cutTo - cutFrom);
    return rest;
}

} // namespace fw
