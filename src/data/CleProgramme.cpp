/*
 * Defines the shared registry key text under the current user's hive.
 */
#include "data/CleProgramme.h"

const QString CléProgramme = QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\torvane");
