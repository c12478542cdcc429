#pragma once
// The logging category of the pages (krv.pages).
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPages)
