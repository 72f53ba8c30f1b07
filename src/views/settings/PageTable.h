#pragma once

#include "models/PageType.h"

#include <array>
#include <QSize>

namespace fw {

// What the settings window's sidebar shows of each page: the group it stands under, its title and its
// symbol. The group headers and titles are keys of the translation tables; the symbols are names of the
// icon table.
class PageTable final
{
public:
    struct Row
    {
        PageType page;
        const char* group;
        const char* title;
        const char* symbol;
    };

    PageTable() = delete;

    // Every page, in sidebar order (the order of PageType).
    static const std::array<Row, 8>& rows();
    static const Row& row(PageType page);
    // The largest minimum any page asks for (the about page's frame): the window gives every page at
    // least this much, so that moving between pages never changes its size.
    static QSize largestPageMinimum();
};

} // namespace fw
