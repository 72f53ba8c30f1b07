#include "system/proxy/GSettingsProxySource.h"

#include "system/helper/HelperProtocol.h"
#include "system/proxy/DesktopProxyValues.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <cstring>
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

namespace fw {

namespace {

constexpr auto kSchema = "org.gnome.system.proxy";

QString takeString(gchar* text)
{
    QString value = QString::fromUtf8(text);
    g_free(text);
    return value;
}

void onChanged(GSettings*, gchar*, gpointer source)
{
    Q_EMIT static_cast<GSettingsProxySource*>(source)->changed();
}

} // namespace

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
                g_signal_handlers_disconnect_matched(settings, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                                     reinterpret_cast<gpointer>(&onChanged), nullptr);
                g_object_unref(settings);
            }
        }
    }
};

bool GSettingsProxySource::isAvailable()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return false;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kSchema, TRUE);
    if (!schema)
        return false;
    g_settings_schema_unref(schema);
    GSettingsBackend* backend = g_settings_backend_get_default();
    const bool memory = std::strcmp(G_OBJECT_TYPE_NAME(backend), "GMemorySettingsBackend") == 0;
    g_object_unref(backend);
    return !memory;
}

GSettingsProxySource::GSettingsProxySource(QObject* parent)
    : DesktopProxySource(parent)
    , m_schemas(std::make_unique<Schemas>())
{
    const QByteArray schema(kSchema);
    m_schemas->root = g_settings_new(schema.constData());
    m_schemas->http = g_settings_new((schema + ".http").constData());
    m_schemas->https = g_settings_new((schema + ".https").constData());
    m_schemas->socks = g_settings_new((schema + ".socks").constData());
}

GSettingsProxySource::~GSettingsProxySource() = default;

std::optional<QJsonObject> GSettingsProxySource::read()
{
    DesktopProxyValues values;
    const QString mode = takeString(g_settings_get_string(m_schemas->root, "mode"));
    values.mode = mode == QLatin1String("manual") ? DesktopProxyValues::Mode::manual
                  : mode == QLatin1String("auto") ? DesktopProxyValues::Mode::automatic
                                                  : DesktopProxyValues::Mode::none;
    values.autoconfigUrl = takeString(g_settings_get_string(m_schemas->root, "autoconfig-url"));
    gchar** hosts = g_settings_get_strv(m_schemas->root, "ignore-hosts");
    for (gchar** host = hosts; host && *host; ++host)
        values.ignoreHosts.append(QString::fromUtf8(*host));
    g_strfreev(hosts);
    const std::pair<GSettings*, DesktopProxyValues::Endpoint*> endpoints[] = {
        {m_schemas->http, &values.http},
        {m_schemas->https, &values.https},
        {m_schemas->socks, &values.socks}};
    for (const auto& [settings, endpoint] : endpoints) {
        endpoint->host = takeString(g_settings_get_string(settings, "host"));
        endpoint->port = g_settings_get_int(settings, "port");
    }
    return QJsonObject{{QLatin1String(HelperProtocol::kProxyServiceId), values.toDictionary().toJson()}};
}

void GSettingsProxySource::watch()
{
    if (m_watching)
        return;
    m_watching = true;
    for (GSettings* settings : {m_schemas->root, m_schemas->http, m_schemas->https, m_schemas->socks})
        g_signal_connect(settings, "changed", G_CALLBACK(onChanged), this);
    // GSettings tells of a change only for keys read since a handler was connected.
    read();
}

} // namespace fw
