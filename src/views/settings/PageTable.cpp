/*
 * Keeps the pages in a compile-time array that serves both as the sidebar's order and as a lookup
 * by page. row() uses the numeric value of the page as the index, which a static_assert keeps
 * valid. Groups and titles are stored as untranslated keys for the caller to translate.
 */
#include "views/settings/PageTable.h"

#include "views/settings/AboutView.h"
#include "views/style/Tr.h"

namespace fw {

namespace {

constexpr auto kGeneral = trNoop("General");
constexpr auto kAccount = trNoop("Account");
constexpr auto kOther = trNoop("Other");

// clang-format off
constexpr std::array<PageTable::Row, 8> kRows{{
    {PageType::setting,      kGeneral, trNoop("Setting"),         "gearshape"},
    {PageType::account,      kAccount, trNoop("Account"),         "person.circle"},
    {PageType::subscription, kAccount, trNoop("Subscription"),    "plus.arrow.trianglehead.clockwise"},
    {PageType::help,         kOther,   trNoop("How to use"),      "questionmark.circle"},
    {PageType::feedback,     kOther,   trNoop("Submit Feedback"), "text.bubble"},
    {PageType::terms,        kOther,   trNoop("Terms of Use"),    "doc.text"},
    {PageType::privacy,      kOther,   trNoop("Privacy Policy"),  "lock.shield"},
    {PageType::about,        kOther,   trNoop("About Fernwick"),  "info.circle"},
}};
// clang-format on

// row() finds a page's row by its place in PageType.
constexpr bool isInPageOrder()
{
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // The first row must hold the page with value 0, the next the one with value 1, and so on;
        // swapping two rows stops the build.
        if (static_cast<std::size_t>(kRows[i].page) != i)
            return false;
    }
    return true;
}
static_assert(isInPageOrder());

} // namespace

const std::array<PageTable::Row, 8>& PageTable::rows()
{
    return kRows;
}

const PageTable::Row& PageTable::row(PageType page)
{
    // The index is not range-checked, so the page must be one of those in the table.
    return kRows[static_cast<std::size_t>(page)];
}

QSize PageTable::largestPageMinimum()
{
    return {AboutView::kMinimumWidth, AboutView::kMinimumHeight};
}

} // namespace fw
