#pragma once

#include "backend/JsonAnswer.h"

namespace fw::shots {

// Backend answers for pictures of the pages that ask the backend, in the shapes the service sends.

// A plan catalogue of three plans, each with a light badge and a first bullet in the body's markup.
JsonAnswer planCatalogue();

} // namespace fw::shots
