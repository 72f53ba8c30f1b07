/*
 * Keeps a segment of content together with its words, which are split once, at construction.
 */
#include "views/style/ContentText.h"

#include <utility>

namespace fw {

// The text is read from the member, as the parameter has been moved from by then; m_contentType
// must stay declared before m_splitText.
ContentText::ContentText(MixContent contentType, QChar separator)
    : m_contentType(std::move(contentType))
    , m_splitText(split(m_contentType.text(), separator))
{}

QStringList ContentText::split(const QString& text, QChar separator)
{
    QStringList words;
    if (text.startsWith(separator))
        words.append(QString(QLatin1Char(' ')));
    const QStringList pieces = text.split(separator, Qt::SkipEmptyParts);
    for (const QString& piece : pieces)
        words.append(piece + QLatin1Char(' '));
    return words;
}

} // namespace fw
