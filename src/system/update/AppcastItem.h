#pragma once

#include <optional>
#include <QString>

namespace fw {

// What the update feed says of one release, read from an item of the feed (an RSS document with
// Sparkle's elements). Texts are empty when the item lacks the element.
struct AppcastItem
{
    // "sparkle:shortVersionString": the version users see.
    QString displayVersion;
    QString title;
    // "link": the release page.
    QString infoURL;
    // "sparkle:releaseNotesLink"
    QString releaseNotesURL;
    // "pubDate", as written.
    QString date;
    // "sparkle:minimumSystemVersion"
    QString minimumSystemVersion;
};

// The outcome of reading the feed's first item.
struct AppcastReading
{
    enum class Status
    {
        found,
        // The document holds no "item" element.
        noItem,
        // The first item holds no version element; `itemMarkup` is the item's text.
        noVersion,
        // The text is not a readable document before the first item's version; `error` says why.
        parseError,
    };

    Status status = Status::parseError;
    AppcastItem item;
    QString itemMarkup;
    QString error;

    // Reads the first "item" element in document order (the feed's first item, not its highest
    // version) and, within it, the first "sparkle:shortVersionString" element, whose text with white
    // space trimmed and collapsed is the version. Element names compare without regard to case. Reading
    // stops at the end of that item, so a fault later in the document does not matter.
    static AppcastReading firstItem(const QString& text);

    // The fallback for a document that cannot be read: the first
    // "<sparkle:shortVersionString>([^<]+)</sparkle:shortVersionString>" in the whole text, untrimmed.
    static std::optional<QString> versionBySearch(const QString& text);
};

} // namespace fw
