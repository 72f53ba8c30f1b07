/*
 * A set key wins over the verbatim text.
 */
#include "views/account/AccountMessage.h"

#include "views/style/Tr.h"

namespace fw {

QString AccountMessage::text() const
{
    return key ? fw::tr(key) : fw::tr(verbatim);
}

} // namespace fw
