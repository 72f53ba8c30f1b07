/*
 * Reads GNOME's proxy settings through GIO functions that are looked up at run time, and signals
 * when one of them changes. isAvailable() has to answer true before an object is made, because the
 * constructor and everything after it use the function table without a null check. The constructor
 * opens four settings objects, read() turns them into one service's dictionary, and watch()
 * connects them to changed(). The objects and their signal handlers last until the source is
 * destroyed.
 */
#include "system/proxy/GSettingsProxySource.h"

#include "base/LoadedLibrary.h"
#include "system/helper/HelperProtocol.h"
#include "system/proxy/DesktopProxyValues.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <cstring>
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

namespace fw {

namespace {

constexpr auto kSchema = "org.gnome.system.proxy";
// GLib 2's stable name of GIO's library.
constexpr auto kGioLibrary = "libgio-2.0.so.0";

// GIO and GObject are loaded when the first GSettings source is asked for, not with the program: only a
// GNOME session needs them, and they are seven libraries to map and relocate at every start.
struct Gio
{
    // decltype takes only the type from GIO's headers, so the program is not linked to these
    // functions; each pointer stays null until gio() resolves it.
    decltype(&g_settings_schema_source_get_default) schemaSourceDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) schemaLookup = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_backend_get_default) backendDefault = nullptr;
    decltype(&g_settings_new) settingsNew = nullptr;
    decltype(&g_settings_get_string) getString = nullptr;
    decltype(&g_settings_get_int) getInt = nullptr;
    decltype(&g_settings_get_strv) getStrv = nullptr;
    decltype(&g_signal_connect_data) signalConnect = nullptr;
    decltype(&g_signal_handlers_disconnect_matched) signalDisconnect = nullptr;
    decltype(&g_type_name_from_instance) typeName = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_free) free = nullptr;
    decltype(&g_strfreev) strfreev = nullptr;

    // One missing function rules out the whole table, so a caller that got a table from gio() need
    // not test single pointers.
    bool isLoaded() const
    {
        return schemaSourceDefault && schemaLookup && schemaUnref && backendDefault && settingsNew &&
               getString && getInt && getStrv && signalConnect && signalDisconnect && typeName &&
               objectUnref && free && strfreev;
    }
};

// The loaded functions; none when GIO is not installed. GObject's and GLib's come with GIO's library.
const Gio* gio()
{
    // Runs once, on the first call, and the outcome is kept either way: after a failed load each
    // later call returns null without another try.
    static const Gio loaded = [] {
        Gio functions;
        // Kept for the process: GObject's types cannot be unloaded.
        const LoadedLibrary library(kGioLibrary);
        library.resolve("g_settings_schema_source_get_default", functions.schemaSourceDefault);
        library.resolve("g_settings_schema_source_lookup", functions.schemaLookup);
        library.resolve("g_settings_schema_unref", functions.schemaUnref);
        library.resolve("g_settings_backend_get_default", functions.backendDefault);
        library.resolve("g_settings_new", functions.settingsNew);
        library.resolve("g_settings_get_string", functions.getString);
        library.resolve("g_settings_get_int", functions.getInt);
        library.resolve("g_settings_get_strv", functions.getStrv);
        library.resolve("g_signal_connect_data", functions.signalConnect);
        library.resolve("g_signal_handlers_disconnect_matched", functions.signalDisconnect);
        library.resolve("g_type_name_from_instance", functions.typeName);
        library.resolve("g_object_unref", functions.objectUnref);
        library.resolve("g_free", functions.free);
        library.resolve("g_strfreev", functions.strfreev);
        return functions;
    }();
    return loaded.isLoaded() ? &loaded : nullptr;
}

// Takes ownership of a string GSettings allocated: the text is copied into the QString first, then
// released with GLib's own g_free. It needs a loaded table.
QString takeString(gchar* text)
{
    QString value = QString::fromUtf8(text);
    gio()->free(text);
    return value;
}

// Serves all four settings objects and ignores which key changed, since read() fetches everything
// again. The last argument is the source that watch() passed when connecting, so no handler may
// outlive that source.
void onChanged(GSettings*, gchar*, gpointer source)
{
    Q_EMIT static_cast<GSettingsProxySource*>(source)->changed();
}

} // namespace

// Owns one reference to each settings object. Being defined here, it keeps GIO's types out of the
// header.
struct GSettingsProxySource::Schemas
{
    GSettings* root = nullptr;
    GSettings* http = nullptr;
    GSettings* https = nullptr;
    GSettings* socks = nullptr;

    ~Schemas()
    {
        for (GSettings* settings : {root, http, https, socks}) {
            if (settings) {
                // Comes before the unref: if something else still held a reference, the object
                // would live on and call onChanged with a pointer to a destroyed source. Handlers
                // are matched by function alone, so this does no harm when watch() was never
                // called and nothing is connected.
                gio()->signalDisconnect(settings, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                        reinterpret_cast<gpointer>(&onChanged), nullptr);
                gio()->objectUnref(settings);
            }
        }
    }
};

bool GSettingsProxySource::isAvailable()
{
    // Tested first because it costs least: without a session bus GIO is not even loaded.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    const Gio* functions = gio();
    if (!functions)
        return false;
    GSettingsSchemaSource* source = functions->schemaSourceDefault();
    if (!source)
        return false;
    // g_settings_new ends the program when its schema is not installed, so the schema is looked up
    // before any settings object is made. TRUE searches the parent sources as well. The default
    // source is borrowed, while the schema found is a reference to give back.
    GSettingsSchema* schema = functions->schemaLookup(source, kSchema, TRUE);
    if (!schema)
        return false;
    functions->schemaUnref(schema);
    GSettingsBackend* backend = functions->backendDefault();
    // The in-memory backend has no public type to compare with, so it is recognised by its GObject
    // type name. The comparison is done before the backend's reference is given back.
    const char* type = functions->typeName(reinterpret_cast<GTypeInstance*>(backend));
    const bool memory = type && std::strcmp(type, "GMemorySettingsBackend") == 0;
    functions->objectUnref(backend);
    return !memory;
}

GSettingsProxySource::GSettingsProxySource(QObject* parent)
    : DesktopProxySource(parent)
    , m_schemas(std::make_unique<Schemas>())
{
    const QByteArray schema(kSchema);
    // Made only where isAvailable() said so, and so with GIO loaded.
    m_schemas->root = gio()->settingsNew(schema.constData());
    // The children are opened by their full schema names, such as "org.gnome.system.proxy.http".
    m_schemas->http = gio()->settingsNew((schema + ".http").constData());
    m_schemas->https = gio()->settingsNew((schema + ".https").constData());
    m_schemas->socks = gio()->settingsNew((schema + ".socks").constData());
}

// Defined where Schemas is complete, as std::unique_ptr needs to delete it. The handlers are
// disconnected there, before the base class is destroyed.
GSettingsProxySource::~GSettingsProxySource() = default;

std::optional<QJsonObject> GSettingsProxySource::read()
{
    DesktopProxyValues values;
    const Gio& functions = *gio();
    const QString mode = takeString(functions.getString(m_schemas->root, "mode"));
    // A mode other than "manual" and "auto" is taken as none, which leaves every entry of the
    // dictionary off.
    values.mode = mode == QLatin1String("manual") ? DesktopProxyValues::Mode::manual
                  : mode == QLatin1String("auto") ? DesktopProxyValues::Mode::automatic
                                                  : DesktopProxyValues::Mode::none;
    values.autoconfigUrl = takeString(functions.getString(m_schemas->root, "autoconfig-url"));
    gchar** hosts = functions.getStrv(m_schemas->root, "ignore-hosts");
    // The array ends with a null pointer. A null array gives an empty list, and g_strfreev accepts
    // null too.
    for (gchar** host = hosts; host && *host; ++host)
        values.ignoreHosts.append(QString::fromUtf8(*host));
    functions.strfreev(hosts);
    const std::pair<GSettings*, DesktopProxyValues::Endpoint*> endpoints[] = {
        {m_schemas->http, &values.http},
        {m_schemas->https, &values.https},
        {m_schemas->socks, &values.socks}};
    for (const auto& [settings, endpoint] : endpoints) {
        endpoint->host = takeString(functions.getString(settings, "host"));
        endpoint->port = functions.getInt(settings, "port");
    }
    return QJsonObject{{QLatin1String(HelperProtocol::kProxyServiceId), values.toDictionary().toJson()}};
}

void GSettingsProxySource::watch()
{
    // A second set of handlers would emit changed() twice for each change.
    if (m_watching)
        return;
    m_watching = true;
    // All four are connected before the read below, which touches keys of each of them. The result
    // of that read is dropped, so a caller that wants the current state calls read() itself.
    for (GSettings* settings : {m_schemas->root, m_schemas->http, m_schemas->https, m_schemas->socks})
        gio()->signalConnect(settings, "changed", G_CALLBACK(onChanged), this, nullptr, GConnectFlags(0));
    // GSettings tells of a change only for keys read since a handler was connected.
    read();
}

} // namespace fw
