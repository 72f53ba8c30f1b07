#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace fw::test {

// Where a secret a test typed or received was left behind: the shared log, and every file below the test's
// root (its HOME and XDG folders) apart from `allowed` and the set-up's own files. Each finding reads
// "<place> holds <secret>"; `scanned` receives the number of files read.
QStringList placesHolding(const QList<QByteArray>& secrets, const QStringList& allowed = {},
                          int* scanned = nullptr);

} // namespace fw::test
