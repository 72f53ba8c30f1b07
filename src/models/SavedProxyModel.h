#pragma once

#include "models/JsonResult.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace fw {

class SettingsStore;

// A remembered selection: in configuration `config`, group `group` had member `selected` chosen. The
// list lives in the settings store under "SavedProxyModels" as the bytes of a JSON array.
struct SavedProxyModel
{
    static constexpr auto kSettingsKey = "SavedProxyModels";

    QString group;
    QString selected;
    QString config;

    // All three keys are required strings.
    static JsonResult<SavedProxyModel> decode(const QJsonValue& value);
    QJsonObject toJson() const;

    // The stored form. Decoding fails as a whole on any bad element and keeps duplicates.
    static JsonResult<QList<SavedProxyModel>> decodeList(const QByteArray& bytes);
    static QByteArray encodeList(const QList<SavedProxyModel>& list);
    // Keeps the first record of each (group, config) pair, in order.
    static QList<SavedProxyModel> removingDuplicates(const QList<SavedProxyModel>& list);

    // The remembered list: a missing, foreign or damaged stored value gives the empty list, silently.
    static QList<SavedProxyModel> load(const SettingsStore& store);
    static QList<SavedProxyModel> load();
    // Replaces the stored list with `list` as given (duplicates included).
    static void save(const QList<SavedProxyModel>& list, SettingsStore& store);
    static void save(const QList<SavedProxyModel>& list);

    bool operator==(const SavedProxyModel&) const = default;
};

} // namespace fw
