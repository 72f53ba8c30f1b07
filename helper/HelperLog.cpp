/*
 * Defines the category under which the helper logs its messages.
 */
#include "helper/HelperLog.h"

Q_LOGGING_CATEGORY(lcHelper, "com.fernwick.desktop.proxyconfighelper")
