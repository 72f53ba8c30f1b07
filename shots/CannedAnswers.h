#pragma once

#include "backend/JsonAnswer.h"

#include <QList>
#include <QString>

namespace fw::shots {

// Answers of requests that never settle: kept so their waiters stay valid for the program's life.
QList<JsonResolver>& heldResolvers();

// The backend's refusal with `code` and `message`.
JsonAnswer refused(int code, const QString& message);

} // namespace fw::shots
