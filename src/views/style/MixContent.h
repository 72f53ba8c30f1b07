#pragma once

#include <functional>
#include <QString>

namespace fw {

// One segment of a ResponsiveText paragraph: plain words, or words that run `onTapGesture` when clicked.
class MixContent final
{
public:
    enum Kind
    {
        staticText,
        responsiveText,
    };

    static MixContent makeStaticText(QString text);
    static MixContent makeResponsiveText(QString text, std::function<void()> onTapGesture);

    Kind kind() const { return m_kind; }
    bool isResponsive() const { return m_kind == responsiveText; }
    const QString& text() const { return m_text; }
    // Empty for plain segments.
    const std::function<void()>& onTapGesture() const { return m_onTapGesture; }

private:
    MixContent(Kind kind, QString text, std::function<void()> onTapGesture);

    Kind m_kind;
    QString m_text;
    std::function<void()> m_onTapGesture;
};

} // namespace fw
