#pragma once
// Applies an accepted language file to the window: every line of the line
// table into its control, shared list or text, then the steps that follow the
// line (copies, fills, emptied name boxes, hidden controls). Main thread only,
// while the window is created and before any worker runs.
#include "LanguageFile.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

class QMenu;
class QTreeWidget;
class QWidget;

Q_DECLARE_LOGGING_CATEGORY(krvLang)

namespace krv {

struct LanguageTargets {
    QWidget* window = nullptr;             // caption; every named control is found under it
    QTreeWidget* tree = nullptr;           // node texts; items carry their PageIndex as Qt::UserRole
    QStringList* statusMessages = nullptr; // the 20 operation texts
    QStringList* gsmStateTexts = nullptr;  // the 12 GSM state texts
    QString rootExtension;                 // appended to node 0 with a blank: "KRV614-TQ.01.02"
};

// Applies `file` when it was accepted; returns whether it was. A target the
// window does not have is skipped (and logged at debug level).
bool ApplyLanguage(const LanguageFile& file, const LanguageTargets& targets);

// The translation that goes with the language file of `directory`, installed
// before the window is built: when its "lng.txt" can be applied, "lng.qm"
// beside it carries the texts the file has no line for, and Qt's own texts stay
// English; otherwise the window is Russian and Qt's own Russian translation is
// loaded. A translation installed by an earlier call is removed first. Returns
// whether the language file will be applied. Main thread only.
bool InstallTranslations(const QString& directory);

// The folder holding the English language file and translation shipped with
// the program: share/krv-configurator/lang/en beside the program's bin folder
// when installed, lang/en of the build tree otherwise; "" when neither has both.
QString ShippedEnglishFolder();
// Puts the files of a language into `directory` for the next start: English
// copies "lng.txt" and "lng.qm" from ShippedEnglishFolder() (replacing what is
// there), Russian removes them. Returns "" on success, otherwise the reason.
QString ChooseLanguage(const QString& directory, bool english);
// Adds "Язык" (Русский / English) to `menu`: the choice is put in place in the
// working directory and applies at the next start, as a message says.
void AddLanguageMenu(QMenu* menu, QWidget* window);

} // namespace krv
