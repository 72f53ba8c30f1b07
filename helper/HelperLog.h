#pragma once

#include <QLoggingCategory>

// The helper's diagnostics go to the system log: its standard error, which the service manager keeps.
Q_DECLARE_LOGGING_CATEGORY(lcHelper)
