/*
 * Pairs a text with an optional action; the private constructor leaves the two factories as the
 * way in, so a plain segment cannot carry an action.
 */
#include "views/style/MixContent.h"

#include <utility>

namespace fw {

MixContent::MixContent(Kind kind, QString text, std::function<void()> onTapGesture)
    : m_kind(kind)
    , m_text(std::move(text))
    , m_onTapGesture(std::move(onTapGesture))
{}

MixContent MixContent::makeStaticText(QString text)
{
    return MixContent(staticText, std::move(text), {});
}

MixContent MixContent::makeResponsiveText(QString text, std::function<void()> onTapGesture)
{
    return MixContent(responsiveText, std::move(text), std::move(onTapGesture));
}

} // namespace fw
