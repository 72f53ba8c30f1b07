#include "base/Localization.h"

#include "base/Paths.h"

#include <memory>
#include <mutex>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <vector>

namespace fw {

namespace {

using Tables = std::vector<std::unique_ptr<QTranslator>>;

struct Cache
{
    std::mutex mutex;
    // By language folder path; an empty list for a folder without tables.
    QHash<QString, std::shared_ptr<const Tables>> tables;
};

Cache& cache()
{
    // Never destroyed: translators must not be torn down after the application object.
    static Cache* const instance = new Cache;
    return *instance;
}

bool isLanguageFolderName(const QString& language)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,64}")));
    return pattern.match(language).hasMatch();
}

QString languageFolderPath(const QString& language)
{
    return Localization::translationsFolderPath() + QLatin1Char('/') + language;
}

Tables loadFolder(const QString& folder)
{
    Tables tables;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(folder + QLatin1Char('/') + file))
            tables.push_back(std::move(translator));
    }
    return tables;
}

// The language's folder, when `language` may be looked up and has one.
QString existingLanguageFolder(const QString& language)
{
    // The language comes from the settings file: it must never lead outside the translations folder.
    if (!isLanguageFolderName(language))
        return {};
    const QString folder = languageFolderPath(language);
    return QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

QString Localization::translationsFolderPath()
{
    return Paths::bundleFolderPath() + QStringLiteral("/translations");
}

QString Localization::localized(const QString& key, const QString& language)
{
    const QString folder = existingLanguageFolder(language);
    if (folder.isEmpty())
        return key;

    Cache& shared = cache();
    std::lock_guard lock(shared.mutex);
    auto& tables = shared.tables[folder];
    if (!tables)
        tables = std::make_shared<const Tables>(loadFolder(folder));
    const QByteArray source = key.toUtf8();
    for (const auto& table : *tables) {
        const QString translated = table->translate(kContext, source.constData());
        if (!translated.isEmpty())
            return translated;
    }
    return key;
}

std::vector<std::unique_ptr<QTranslator>> Localization::loadTables(const QString& language)
{
    const QString folder = existingLanguageFolder(language);
    return folder.isEmpty() ? Tables() : loadFolder(folder);
}

QString Localization::localizedForSystem(const QString& key)
{
    return localized(key, systemLanguage());
}

QString Localization::systemLanguage()
{
    return languageFolderFor(QLocale::system().uiLanguages());
}

QString Localization::languageFolderFor(const QStringList& uiLanguages)
{
    // "de-DE" may be offered as de-DE, de_DE or de, and Chinese with its script ("zh-Hans-CN" has the
    // folder "zh-Hans"); the first existing folder wins.
    for (const QString& uiLanguage : uiLanguages) {
        QString underscored = uiLanguage;
        underscored.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString withScript = uiLanguage.section(QLatin1Char('-'), 0, 1);
        const QString base = uiLanguage.section(QLatin1Char('-'), 0, 0);
        for (const QString& candidate : {uiLanguage, underscored, withScript, base}) {
            if (!existingLanguageFolder(candidate).isEmpty())
                return candidate;
        }
    }
    return QLatin1String(kDevelopmentLanguage);
}

void Localization::resetCacheForTesting()
{
    Cache& shared = cache();
    std::lock_guard lock(shared.mutex);
    shared.tables.clear();
}

} // namespace fw
