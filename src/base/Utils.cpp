/*
 * Builds the application's common alerts and supplies small text, date and resource helpers.
 * alert() and okAlert() only fill in a request, while present() and showAlert() hand one to
 * AlertPresenter and report the answer through a callback. alert() translates its texts but
 * okAlert() translates just the button, so the first takes localisation keys and the second
 * finished texts.
 */
#include "base/Utils.h"

#include "base/ClientIdentity.h"
#include "base/Clock.h"
#include "base/Keychain.h"
#include "base/Localization.h"
#include "base/Paths.h"
#include "base/StandardOutput.h"
#include "base/StrictUtf8.h"

#include <cstdio>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>

namespace fw {

namespace {

const QString kOk = QStringLiteral("OK");

} // namespace

Utils::AlertDescription Utils::alert(const QString& title, const QString& message,
                                     std::function<void()> action, const QString& language)
{
    const QString lang = language.isEmpty() ? Localization::systemLanguage() : language;
    AlertRequest request{Localization::localized(title, lang),
                         Localization::localized(message, lang),
                         {Localization::localized(kOk, lang)},
                         AlertStyle::warning};
    return AlertDescription{std::move(request), std::move(action)};
}

void Utils::present(const AlertDescription& alert)
{
    // The action is copied into the callback, so `alert` may go away while the alert is open. It
    // runs just for index 0, the position of the single "OK" button.
    AlertPresenter::show(alert.request, [action = alert.action](int buttonIndex) {
        if (buttonIndex == 0 && action)
            action();
    });
}

AlertRequest Utils::okAlert(const QString& message, const QString& informativeText, AlertStyle style)
{
    return AlertRequest{message, informativeText, {Localization::localizedForSystem(kOk)}, style};
}

void Utils::showAlert(const QString& message, std::function<void()> closed)
{
    AlertPresenter::show(okAlert(message, {}, AlertStyle::warning), [closed = std::move(closed)](int) {
        if (closed)
            closed();
    });
}

bool Utils::isValidEmail(const QString& text)
{
    // Without the anchors, an address in the middle of a longer text would match too. The last
    // part needs 2 to 64 letters, so an ending such as ".c" fails.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,64}")));
    return pattern.match(text.trimmed()).hasMatch();
}

std::optional<QString> Utils::clientID()
{
    return ClientIdentity::clientID(Keychain::shared());
}

QString Utils::currentDateTimeString()
{
    return Clock::now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Utils::mediumDateString(qint64 secondsSince1970)
{
    // The day is taken in local time: 0 gives 31 December 1969 in a zone five hours behind UTC and
    // 1 January 1970 in UTC itself.
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(secondsSince1970).toLocalTime().date(),
                              QLocale::ShortFormat);
}

QString Utils::bundlePath()
{
    return Paths::bundleFolderPath();
}

QString Utils::osVersionString()
{
    return QSysInfo::prettyProductName();
}

QString Utils::platformName()
{
    return QStringLiteral("Linux");
}

std::optional<QString> Utils::loadBundleText(const QString& name, const QString& extension)
{
    const auto path = Paths::bundleResourcePath(name, extension);
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        StandardOutput::printLine(QStringLiteral("加载失败: ") + file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // Strict decoding gives none for bytes that are not UTF-8, where QString::fromUtf8() would put
    // in replacement characters and hide the damage.
    const auto text = StrictUtf8::decode(bytes);
    if (!text) {
        StandardOutput::printLine(
            QStringLiteral("加载失败: ") +
            QStringLiteral("The file “%1” couldn’t be opened using text encoding Unicode (UTF-8).")
                .arg(QFileInfo(*path).fileName()));
        return std::nullopt;
    }
    StandardOutput::printLine(QStringLiteral("文件已加载: ") + *path);
    return *text;
}

} // namespace fw
