/*
 * Defines the krv.pages logging category, with info messages and above enabled.
 */
#include "PagesLog.h"

Q_LOGGING_CATEGORY(lcPages, "krv.pages", QtInfoMsg)
