#pragma once

class QLineEdit;

namespace fw {

// How the account screens and sheets set up an input: no automatic capitals or suggestions, and for a
// secure one no character of what is typed shown and nothing offered to copy or drag.
class AccountInput final
{
public:
    AccountInput() = delete;

    static void prepare(QLineEdit* field, bool secure);
};

} // namespace fw
