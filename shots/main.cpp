// fernwick-shots: renders every registered scene (shots/*Shots.cpp) on the offscreen platform, in the
// light and the dark scheme and in English, Arabic and Simplified Chinese, to
// <output>/<scene>-<light|dark>-<language>.png. The output folder is the first argument (default: shots/
// beside the build's bin/). A scene name as further argument renders only the scenes whose names start
// with it.
//
// The program runs with HOME and the XDG folders of its own below a temporary folder, so it never reads or
// writes the user's settings, and with the fonts the machine has (make shots installs Debian's Noto fonts
// for the Arabic and Chinese scripts).

#include "backend/LumoStore.h"
#include "ShotRegistry.h"
#include "views/style/InterfaceLanguage.h"
#include "views/style/Theme.h"

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QWidget>
#include <utility>

namespace {

// The interface font of the pictures: a family with Latin, Cyrillic and Greek whose fallbacks cover the
// other scripts, at the size desktops use for body text.
constexpr auto kFontFamily = "Noto Sans";
constexpr int kFontPixelSize = 13;

struct Variant
{
    fw::ColorScheme scheme;
    const char* schemeName;
    const char* language;
};

constexpr Variant kVariants[] = {
    {fw::ColorScheme::light, "light", "en"},      {fw::ColorScheme::light, "light", "ar"},
    {fw::ColorScheme::light, "light", "zh-Hans"}, {fw::ColorScheme::dark, "dark", "en"},
    {fw::ColorScheme::dark, "dark", "ar"},        {fw::ColorScheme::dark, "dark", "zh-Hans"},
};

void isolate(const QString& root)
{
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "/home"},
        {"XDG_CONFIG_HOME", "/home/.config"},
        {"XDG_DATA_HOME", "/home/.local/share"},
        {"XDG_CACHE_HOME", "/home/.cache"},
        {"XDG_STATE_HOME", "/home/.local/state"},
        {"XDG_RUNTIME_DIR", "/run"},
    };
    for (const auto& [variable, path] : folders) {
        QDir().mkpath(root + QLatin1String(path));
        qputenv(variable, QFile::encodeName(root + QLatin1String(path)));
    }
    // No desktop session: the user's keyring and portal stay out of the pictures.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

QSize shotSize(QWidget& widget, int width)
{
    const QSize hint = widget.sizeHint();
    const int w = width > 0 ? width : hint.width();
    const int h = widget.hasHeightForWidth() ? widget.heightForWidth(w) : hint.height();
    return QSize(w, h > 0 ? h : hint.height());
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/fernwick-shots-XXXXXX"));
    if (!root.isValid()) {
        std::fprintf(stderr, "fernwick-shots: no temporary folder\n");
        return 1;
    }
    isolate(root.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fernwick"));
    if (QFontDatabase::hasFamily(QLatin1String(kFontFamily))) {
        QFont font{QString::fromLatin1(kFontFamily)};
        font.setPixelSize(kFontPixelSize);
        QApplication::setFont(font);
    } else {
        std::fprintf(stderr, "fernwick-shots: the font \"%s\" is missing; run make shots to install it\n",
                     kFontFamily);
    }

    const QStringList arguments = QApplication::arguments();
    const QString output = arguments.size() > 1
                               ? arguments.at(1)
                               : QApplication::applicationDirPath() + QStringLiteral("/../shots");
    const QString only = arguments.size() > 2 ? arguments.at(2) : QString();
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "fernwick-shots: cannot create %s\n", qPrintable(output));
        return 1;
    }

    fw::LumoStore store;
    fw::Theme::shared().follow(store);
    fw::InterfaceLanguage::shared().follow(store);
    fw::shots::ShotContext context{store};

    int written = 0;
    for (const fw::shots::ShotScene& scene : fw::shots::ShotRegistry::scenes()) {
        if (!only.isEmpty() && !scene.name.startsWith(only))
            continue;
        store.setColorScheme(kVariants[0].scheme);
        store.setLocaleIdentifier(QLatin1String(kVariants[0].language));
        std::unique_ptr<QWidget> widget(scene.make(context));
        widget->setAttribute(Qt::WA_DontShowOnScreen);
        widget->show();
        for (const Variant& variant : kVariants) {
            store.setColorScheme(variant.scheme);
            store.setLocaleIdentifier(QLatin1String(variant.language));
            // Language, direction and palette changes arrive as posted events; layouts settle after them.
            QApplication::processEvents();
            QApplication::processEvents();
            widget->resize(shotSize(*widget, scene.width));
            QApplication::processEvents();
            const QString file = QStringLiteral("%1/%2-%3-%4.png")
                                     .arg(output, scene.name, QLatin1String(variant.schemeName),
                                          QLatin1String(variant.language));
            if (!widget->grab().save(file)) {
                std::fprintf(stderr, "fernwick-shots: cannot write %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s\n", qPrintable(QDir::cleanPath(file)));
            ++written;
        }
    }
    if (written == 0) {
        std::fprintf(stderr, "fernwick-shots: no scene matched\n");
        return 1;
    }
    return 0;
}
