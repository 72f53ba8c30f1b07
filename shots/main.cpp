// fernwick-shots: pictures of the views, in the light and the dark scheme and in English, Arabic and
// Simplified Chinese, named <output>/<scene>-<light|dark>-<language>.png.
//
//     fernwick-shots [OUTPUT [PREFIX]]            single views (ShotScene) on the offscreen platform
//     fernwick-shots --windows [OUTPUT [PREFIX]]  real windows (WindowScene) on the X display of $DISPLAY
//
// The output folder defaults to shots/ beside the build's bin/; a PREFIX renders only the scenes whose
// names start with it. The window pictures need an X server with a window manager (scripts/shots starts
// a private one): they are taken from the screen, frames and titles included, as a user sees them.
//
// The program runs with HOME and the XDG folders of its own below a temporary folder, so it never reads or
// writes the user's settings, without a session bus, and with the fonts the machine has (make shots
// installs Debian's Noto fonts for the Arabic and Chinese scripts). No URL opener is installed: a link
// that would open the browser shows the application's notice instead.

#include "app/ServiceWiring.h"
#include "backend/LumoStore.h"
#include "base/SettingsStore.h"
#include "platform/gui/MessageBoxAlertPresenter.h"
#include "ShotRegistry.h"
#include "views/style/InterfaceLanguage.h"
#include "views/style/Theme.h"
#include "WindowCamera.h"

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <unistd.h>
#include <utility>

namespace {

// The interface font of the pictures: a family with Latin, Cyrillic and Greek whose fallbacks cover the
// other scripts, at the size desktops use for body text.
constexpr auto kFontFamily = "Noto Sans";
constexpr int kFontPixelSize = 13;
constexpr auto kWindowsOption = "--windows";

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
    QFile::setPermissions(root + QLatin1String("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // No desktop session: the user's keyring and portal stay out of the pictures, and an address that
    // leads nowhere keeps the bus library from starting a bus of its own for the X display.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            QFile::encodeName(QStringLiteral("unix:path=%1/run/no-bus").arg(root)));
}

QSize shotSize(QWidget& widget, int width)
{
    const QSize hint = widget.sizeHint();
    const int w = width > 0 ? width : hint.width();
    const int h = widget.hasHeightForWidth() ? widget.heightForWidth(w) : hint.height();
    return QSize(w, h > 0 ? h : hint.height());
}

QString pictureFile(const QString& output, const QString& scene, const Variant& variant)
{
    return QStringLiteral("%1/%2-%3-%4.png")
        .arg(output, scene, QLatin1String(variant.schemeName), QLatin1String(variant.language));
}

// Where the list of pictures goes: standard output as the program found it. The views' own diagnostic
// lines, which they print on standard output too, go nowhere instead.
FILE* g_list = stdout;

void keepListApart()
{
    if (FILE* list = fdopen(dup(fileno(stdout)), "w")) {
        g_list = list;
        if (!std::freopen("/dev/null", "w", stdout))
            g_list = stdout;
    }
}

bool save(const QImage& picture, const QString& file)
{
    if (picture.isNull() || !picture.save(file)) {
        std::fprintf(stderr, "fernwick-shots: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::fprintf(g_list, "%s\n", qPrintable(QDir::cleanPath(file)));
    std::fflush(g_list);
    return true;
}

// Each scene built once and switched through the schemes and languages under it.
int renderViews(const QString& output, const QString& only)
{
    fw::LumoStore store;
    fw::Theme::shared().follow(store);
    fw::InterfaceLanguage::shared().follow(store);
    QObject scope;
    fw::shots::ShotContext context{store, &scope};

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
            if (!save(widget->grab().toImage(), pictureFile(output, scene.name, variant)))
                return -1;
            ++written;
        }
    }
    return written;
}

// Each picture opens its scene afresh, with a new store in the picture's scheme and language and nothing
// left in the settings by the picture before.
int renderWindows(const QString& output, const QString& only)
{
    fw::MessageBoxAlertPresenter alerts;
    fw::AlertPresenter::setShared(&alerts);
    // The pointer out of the way, so that nothing shows hovered.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen, screen->geometry().bottomLeft());

    int written = 0;
    for (const fw::shots::WindowScene& scene : fw::shots::ShotRegistry::windowScenes()) {
        if (!only.isEmpty() && !scene.name.startsWith(only))
            continue;
        for (const Variant& variant : kVariants) {
            fw::SettingsStore::standard().removePersistentDomain();
            auto store = std::make_unique<fw::LumoStore>();
            store->setColorScheme(variant.scheme);
            store->setLocaleIdentifier(QLatin1String(variant.language));
            fw::Theme::shared().follow(*store);
            fw::InterfaceLanguage::shared().follow(*store);
            QApplication::processEvents();

            fw::shots::WindowCamera camera;
            auto scope = std::make_unique<QObject>();
            fw::shots::ShotContext context{*store, scope.get()};
            QWidget* main = scene.open(context);
            const QImage picture = camera.take(main);
            camera.clear();
            scope.reset();
            if (!save(picture, pictureFile(output, scene.name, variant)))
                return -1;
            ++written;
        }
    }
    fw::AlertPresenter::setShared(nullptr);
    return written;
}

} // namespace

int main(int argc, char* argv[])
{
    fw::ServiceWiring::install();
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/fernwick-shots-XXXXXX"));
    if (!root.isValid()) {
        std::fprintf(stderr, "fernwick-shots: no temporary folder\n");
        return 1;
    }
    isolate(root.path());
    keepListApart();
    const bool windows = argc > 1 && qstrcmp(argv[1], kWindowsOption) == 0;
    qputenv("QT_QPA_PLATFORM", windows ? "xcb" : "offscreen");
    if (windows && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "fernwick-shots: %s needs an X display (scripts/shots starts one)\n",
                     kWindowsOption);
        return 1;
    }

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

    QStringList arguments = QApplication::arguments();
    if (windows)
        arguments.removeAt(1);
    const QString output = arguments.size() > 1
                               ? arguments.at(1)
                               : QApplication::applicationDirPath() + QStringLiteral("/../shots");
    const QString only = arguments.size() > 2 ? arguments.at(2) : QString();
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "fernwick-shots: cannot create %s\n", qPrintable(output));
        return 1;
    }

    const int written = windows ? renderWindows(output, only) : renderViews(output, only);
    if (written < 0)
        return 1;
    // A prefix may name scenes of the other kind only (scripts/shots runs both kinds with it).
    if (written == 0) {
        std::fprintf(stderr, "fernwick-shots: no %s scene matched\n", windows ? "window" : "view");
        return only.isEmpty() ? 1 : 0;
    }
    return 0;
}
