/*
 * Defines the krv.config logging category, with info messages and above enabled by default.
 */
#include "ConfigLog.h"

Q_LOGGING_CATEGORY(lcConfig, "krv.config", QtInfoMsg)
