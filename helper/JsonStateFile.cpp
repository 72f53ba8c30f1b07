#include "helper/JsonStateFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace fw {

QJsonObject JsonStateFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool JsonStateFile::write(const QString& path, const QJsonObject& object,
                          QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set on the new file before anything is written to it, so no content is ever readable by more
    // users than it should be, and an older file's looser or tighter mode is not carried over.
    if (!file.setPermissions(permissions))
        return false;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
    return file.commit();
}

} // namespace fw
