// krv-configurator: the configuration window of the KRV614 controller.
#include "LanguageApply.h"
#include "MainWindow.h"
#include "SingleInstance.h"
#include "Startup.h"
#include "UiText.h"
#include "Version.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char* argv[])
{
    // Answered before any window or display is needed.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts(KRV_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    QApplication app(argc, argv);
    krv::PrepareApplication();
    // The translation goes with the language file the window will apply, and
    // is in place before any text is built.
    krv::InstallTranslations(QDir::currentPath());

    krv::SingleInstance instance;
    if (!instance.Acquire()) {
        // The running copy shows the refusal over its window; if it cannot
        // answer (it is busy or hung), this copy shows it instead.
        if (!instance.NotifyRunningCopy()) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("KRV Configurator"), krv::U("Программа уже запущена"),
                            QMessageBox::Ok);
            box.exec();
        }
        return 0;
    }
    try {
        krv::TForm1 window;
        QObject::connect(&instance, &krv::SingleInstance::AnotherCopyStarted, &window,
                         &krv::TForm1::ShowAlreadyRunning);
        window.show();
        return app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("KRV Configurator"), QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
