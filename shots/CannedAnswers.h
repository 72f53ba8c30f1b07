#pragma once

#include "backend/JsonAnswer.h"

#include <QList>
#include <QString>

namespace fw::shots {

// Backend answers for pictures of the pages that ask the backend, in the shapes the service sends.

// Answers of requests that never settle: kept so their waiters stay valid for the program's life.
QList<JsonResolver>& heldResolvers();

// The backend's refusal with `code` and `message`.
JsonAnswer refused(int code, const QString& message);

// A plan catalogue of three plans, each with a light badge and a first bullet in the body's markup.
JsonAnswer planCatalogue();

} // namespace fw::shots
