#pragma once

#include <QString>

namespace fw::test {

// Everything the application has logged so far in this test.
QString loggedText();

} // namespace fw::test
