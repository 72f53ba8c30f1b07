#pragma once

#include <memory>
#include <optional>
#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QSvgRenderer;

namespace fw {

// An SVG picture in two layers that can be drawn apart: one group of it, found by its id, and the rest of
// the picture without that group. Drawn one over the other in the same place they give the whole picture;
// the group can be drawn moved. A picture without such a group is all "rest".
//
// The group is a <g> element with the id; when several have it, the last in the document is taken.
class SvgLayers final
{
public:
    // The name failure messages give this kind of picture.
    static constexpr auto kClassName = "SvgLayers";

    enum class Status
    {
        loaded,
        // The bytes are not an SVG picture.
        invalid,
        // An SVG picture that cannot be drawn in layers: it has no area, or is not UTF-8 text.
        unrenderable,
    };

    SvgLayers();
    ~SvgLayers();
    SvgLayers(const SvgLayers&) = delete;
    SvgLayers& operator=(const SvgLayers&) = delete;

    Status load(const QByteArray& bytes, const QString& groupId);

    bool isLoaded() const;
    bool hasGroup() const { return m_hasGroup; }
    // The picture's own size, in pixels.
    QSizeF size() const;
    // The picture's coordinate space.
    QRectF viewBox() const;

    // The picture without the group, scaled into `target`.
    void renderRest(QPainter& painter, const QRectF& target) const;
    // The group alone, where it lies in the picture scaled into `target`.
    void renderGroup(QPainter& painter, const QRectF& target) const;

    // The document without the last <g> with `id` (unchanged when it has none); none when the text
    // cannot be read as XML. Exposed for tests.
    static std::optional<QString> withoutGroup(const QString& document, const QString& id, bool* found);

private:
    std::unique_ptr<QSvgRenderer> m_picture;
    std::unique_ptr<QSvgRenderer> m_rest;
    QString m_groupId;
    bool m_hasGroup = false;
};

} // namespace fw
