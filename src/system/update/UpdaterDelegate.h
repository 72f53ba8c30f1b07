#pragma once

#include <QString>

namespace fw {

// Answers the updater's questions; above all, where the update feed is.
class UpdaterDelegate final
{
public:
    UpdaterDelegate() = delete;

    static constexpr auto kFeedPath = "/client/v1/update/macos/appcast.xml";

    // The first stored backend server ("apiServer") followed by kFeedPath, with every "*" of the entry
    // replaced by the client ID (an entry with "*" is no address yet); the deployment's update feed when
    // no server is stored. Prints the lookup and the answer on the standard output.
    static QString feedURLString();
};

} // namespace fw
