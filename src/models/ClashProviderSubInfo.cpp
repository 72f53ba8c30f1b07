/*
 * Reads and writes the four subscription figures under the same capitalised keys. The reader is
 * checked once after all four reads, and an error is returned in place of a partly filled record.
 */
#include "models/ClashProviderSubInfo.h"

#include "models/JsonObjectReader.h"

namespace fw {

using namespace Qt::StringLiterals;

JsonResult<ClashProviderSubInfo> ClashProviderSubInfo::decode(const QJsonValue& value)
{
    ClashProviderSubInfo info;
    JsonObjectReader reader(value);
    reader.read("Upload"_L1, info.upload);
    reader.read("Download"_L1, info.download);
    reader.read("Total"_L1, info.total);
    reader.read("Expire"_L1, info.expire);
    if (!reader)
        return reader.takeError();
    return info;
}

QJsonObject ClashProviderSubInfo::toJson() const
{
    return {{"Upload"_L1, upload}, {"Download"_L1, download}, {"Total"_L1, total}, {"Expire"_L1, expire}};
}

} // namespace fw
