#pragma once

#include "views/style/MixContent.h"

#include <QStringList>

namespace fw {

// The words of one segment of a ResponsiveText: the text split at every separator with the empty pieces
// dropped, each piece followed by one blank (the last one too), and a lone blank in front when the text
// begins with the separator. "Privacy Policy" gives "Privacy ", "Policy "; " Privacy Policy " gives " ",
// "Privacy ", "Policy "; an empty text gives no words.
class ContentText final
{
public:
    static constexpr QChar kSeparator{u' '};

    explicit ContentText(MixContent contentType, QChar separator = kSeparator);

    const QStringList& splitText() const { return m_splitText; }
    int count() const { return int(m_splitText.size()); }
    const MixContent& contentType() const { return m_contentType; }

    static QStringList split(const QString& text, QChar separator = kSeparator);

private:
    MixContent m_contentType;
    QStringList m_splitText;
};

} // namespace fw
