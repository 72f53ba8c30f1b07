/*
 * Keeps remembered proxy selections in the settings store as JSON. Loading fetches the bytes,
 * decodes them and then drops duplicates, while saving encodes the list unchanged. The overloads
 * without a store forward to the standard one.
 */
#include "models/SavedProxyModel.h"

#include "base/SettingsStore.h"
#include "models/JsonObjectReader.h"

#include <set>
#include <utility>

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kGroup = "group"_L1;
constexpr auto kSelected = "selected"_L1;
constexpr auto kConfig = "config"_L1;

} // namespace

JsonResult<SavedProxyModel> SavedProxyModel::decode(const QJsonValue& value)
{
    SavedProxyModel model;
    JsonObjectReader reader(value);
    reader.read(kGroup, model.group);
    reader.read(kSelected, model.selected);
    reader.read(kConfig, model.config);
    if (!reader)
        return reader.takeError();
    return model;
}

QJsonObject SavedProxyModel::toJson() const
{
    return {{kGroup, group}, {kSelected, selected}, {kConfig, config}};
}

JsonResult<QList<SavedProxyModel>> SavedProxyModel::decodeList(const QByteArray& bytes)
{
    return json::decodeArrayDocument(bytes, decode);
}

QByteArray SavedProxyModel::encodeList(const QList<SavedProxyModel>& list)
{
    return json::toBytes(json::encodeArray(list));
}

// The selected member is not part of the key, so the earlier record wins even when the choices
// differ: with (G, x, C) followed by (G, y, C), written as group, selected, config, only the one
// selecting x stays.
QList<SavedProxyModel> SavedProxyModel::removingDuplicates(const QList<SavedProxyModel>& list)
{
    // The pair itself is the key: joining the two names with "_" would let group "A_B" in "C" and
    // group "A" in "B_C" pass for the same selection and drop one of them.
    std::set<std::pair<QString, QString>> seen;
    QList<SavedProxyModel> unique;
    for (const auto& model : list) {
        // The second part of emplace's result is true only when the pair was new, so one call both
        // tests and records it.
        if (seen.emplace(model.group, model.config).second)
            unique.append(model);
    }
    return unique;
}

QList<SavedProxyModel> SavedProxyModel::load(const SettingsStore& store)
{
    const auto bytes = store.dataValue(QLatin1StringView(kSettingsKey));
    if (!bytes)
        return {};
    // A decoding failure is treated like a missing value. Nothing is written here, so the stored
    // bytes stay as they are until a save replaces them.
    auto decoded = decodeList(*bytes);
    if (!decoded)
        return {};
    return removingDuplicates(*decoded);
}

QList<SavedProxyModel> SavedProxyModel::load()
{
    return load(SettingsStore::standard());
}

void SavedProxyModel::save(const QList<SavedProxyModel>& list, SettingsStore& store)
{
    store.set(QLatin1StringView(kSettingsKey), encodeList(list));
}

void SavedProxyModel::save(const QList<SavedProxyModel>& list)
{
    save(list, SettingsStore::standard());
}

} // namespace fw
