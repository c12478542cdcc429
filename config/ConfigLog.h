#pragma once
// The logging category of the configuration files (krv.config).
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcConfig)
