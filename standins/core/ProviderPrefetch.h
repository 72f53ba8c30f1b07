#pragma once

#include "CoreConfig.h"

#include <future>
#include <optional>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

namespace fw::standin {

// Reads the local copies of a configuration's proxy providers on threads of their own while the
// configuration itself is parsed, as the core loads its providers side by side: a provider's file is
// often as long as the configuration. Which files to read comes from a look at the configuration's
// text, the `path:` lines of its top-level "proxy-providers" block; the parse takes a file's proxies
// from here when its provider names the same file and reads any other file itself, so a wrong guess
// costs nothing but the thread's work.
class ProviderPrefetch final
{
public:
    // At most this many files are read ahead.
    static constexpr int kMaximumFiles = 8;

    ProviderPrefetch(QByteArrayView yaml, const QString& homeDir);
    // Waits for reads still running.
    ~ProviderPrefetch();
    ProviderPrefetch(const ProviderPrefetch&) = delete;
    ProviderPrefetch& operator=(const ProviderPrefetch&) = delete;

    // The proxies of the file at the resolved `path`, as CoreConfig::readProviderFile() reads them for
    // `providerName`; none when that file was not read ahead (or was taken already).
    std::optional<std::vector<ProxyEntry>> take(const QString& path, const QString& providerName);

private:
    // The `path:` values written plainly (or quoted without escapes) in the top-level "proxy-providers"
    // block of a block-style configuration, unresolved, each once, in the order they appear.
    static QList<QString> guessPaths(QByteArrayView yaml);

    std::vector<std::pair<QString, std::future<std::vector<ProxyEntry>>>> m_reads;
};

} // namespace fw::standin
