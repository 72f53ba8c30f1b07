#pragma once

class QWidget;

namespace fw::test {

// Shows `window`, makes it the active window and waits until it is: the typed keys and the focus of a
// test then reach it. False when it did not become active in time.
[[nodiscard]] bool showActive(QWidget& window);

} // namespace fw::test
