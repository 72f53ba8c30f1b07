#pragma once

namespace fw {

// The settings window's pages, in sidebar order. The window keeps its own table of titles and symbols.
enum class PageType
{
    setting,
    account,
    subscription,
    help,
    feedback,
    terms,
    privacy,
    about,
};

} // namespace fw
