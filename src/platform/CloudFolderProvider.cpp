/*
 * Keeps one process-wide provider pointer in an atomic, without owning it, and hands out a
 * built-in local provider while none is installed.
 */
#include "platform/CloudFolderProvider.h"

#include "platform/LocalCloudFolderProvider.h"

#include <atomic>

namespace fw {

namespace {
std::atomic<CloudFolderProvider*> g_installed{nullptr};
} // namespace

CloudFolderProvider::CloudFolderProvider(QObject* parent)
    : QObject(parent)
{}

CloudFolderProvider::~CloudFolderProvider()
{
    // Clears the slot only while it still points at this object, so destroying a replaced provider
    // leaves its successor installed.
    CloudFolderProvider* self = this;
    g_installed.compare_exchange_strong(self, nullptr);
}

CloudFolderProvider& CloudFolderProvider::shared()
{
    if (CloudFolderProvider* installed = g_installed.load())
        return *installed;
    static LocalCloudFolderProvider unavailable;
    return unavailable;
}

void CloudFolderProvider::setShared(CloudFolderProvider* provider)
{
    g_installed.store(provider);
}

} // namespace fw
