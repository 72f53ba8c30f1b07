#pragma once

#include "base/AlertPresenter.h"

#include <functional>
#include <optional>
#include <QString>

namespace fw {

// Small class-level operations that several subsystems share. The core's dates are read by
// CoreDateParser (RFC 3339 with 0 to 9 fraction digits and "Z" or an offset); the conversion of a JSON
// profile into YAML lives with the YAML writer.
class Utils final
{
public:
    Utils() = delete;

    // An alert with one default button "OK" that runs `action` when pressed.
    struct AlertDescription
    {
        AlertRequest request;
        std::function<void()> action;
    };

    // The alert of the account and settings screens, which tell with it what went wrong (a warning):
    // `title` and `message` are localisation keys, looked up in `language` (a language folder name such as
    // the language setting; empty: the system's).
    static AlertDescription alert(const QString& title, const QString& message, std::function<void()> action,
                                  const QString& language = {});
    // Shows `alert` through the installed AlertPresenter; the action runs once the user pressed "OK".
    static void present(const AlertDescription& alert);

    // An alert with `message`, `informativeText` (both shown as given) and the one button "OK" in the
    // system's language.
    static AlertRequest okAlert(const QString& message, const QString& informativeText, AlertStyle style);
    // A warning alert with `message` and the one button "OK"; returns at once, `closed` runs on the
    // main thread after the user closed it.
    static void showAlert(const QString& message, std::function<void()> closed = {});

    // Whether `text`, trimmed of white space and line breaks at both ends, is entirely an address of the
    // form "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,64}".
    static bool isValidEmail(const QString& text);

    // The installation's client ID from the Keychain (created on first use); see ClientIdentity.
    static std::optional<QString> clientID();

    // Now as "yyyy-MM-dd HH:mm:ss" in the local time zone.
    static QString currentDateTimeString();
    // The date at `secondsSince1970` in the locale's short date form, without time.
    static QString mediumDateString(qint64 secondsSince1970);
    // The bundle folder (share/fernwick next to the binary, or $FERNWICK_BUNDLE_DIR).
    static QString bundlePath();
    // The operating system's name and version, e.g. "Debian GNU/Linux 12 (bookworm)".
    static QString osVersionString();
    // "Linux".
    static QString platformName();
    // The UTF-8 text of the bundle resource `name`.`extension`; none when it is missing (silently) or
    // cannot be read as UTF-8 (with a line on the standard output).
    static std::optional<QString> loadBundleText(const QString& name, const QString& extension);
};

} // namespace fw
