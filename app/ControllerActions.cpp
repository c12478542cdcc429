/*
 * Connects the window's controller actions and the system page's requests to the device
 * procedures, and does the follow-up work after each one. Read, program, reconfigure and factory
 * reset run through EditTools::RunProcedure. A successful run may record the configuration with
 * KeepHistory and then calls UnsavedEdits::MarkClean. Compare copies the controller's image into
 * the change marks, and may open a non-modal TFormCompare whose open requests lead to ShowField.
 * Also composes the support mail link from the identity shown in the window.
 */
#include "ControllerActions.h"

#include "AboutBox.h"
#include "CompareDialog.h"
#include "DeviceIdentity.h"
#include "DeviceProcedures.h"
#include "EditTools.h"
#include "FieldCaptions.h"
#include "FieldPlaces.h"
#include "History.h"
#include "Questions.h"
#include "SystemParametersPage.h"
#include "UiText.h"
#include "UnsavedEdits.h"
#include "WindowActions.h"
#include "WindowSide.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrlQuery>

namespace krv {

ControllerActions::ControllerActions(WindowSide& window, DeviceProcedures& procedures, EditTools& edits,
                                     UnsavedEdits& unsaved, QObject* parent)
    : QObject(parent), m_window(window), m_procedures(procedures), m_edits(edits), m_unsaved(unsaved)
{
}

void ControllerActions::Connect(const WindowActions& actions, SystemParametersPage* systemPage)
{
    connect(actions.ReadConf(), &QAction::triggered, this, &ControllerActions::ReadConfExecute);
    connect(actions.Programm(), &QAction::triggered, this, &ControllerActions::ProgrammExecute);
    connect(actions.CompareConf(), &QAction::triggered, this, &ControllerActions::CompareConfExecute);
    connect(actions.Reset(), &QAction::triggered, this, &ControllerActions::ResetExecute);
    connect(actions.FactoryConfig(), &QAction::triggered, this, &ControllerActions::FactoryConfigExecute);
    connect(actions.Reconfigurate(), &QAction::triggered, this, &ControllerActions::ReconfigurateExecute);
    connect(actions.ReadIMEICode(), &QAction::triggered, this, &ControllerActions::ReadIMEICodeExecute);
    // Without a system page, only the menu actions are connected.
    if (!systemPage)
        return;
    connect(systemPage, &SystemParametersPage::ReadRequested, this, [this] {
        // The flag is true after a read and false after programming.
        if (m_procedures.ReadSystemParameters() == Result::Ok)
            m_edits.SystemParametersTransferred(true);
    });
    connect(systemPage, &SystemParametersPage::ProgramRequested, this, [this] {
        if (m_procedures.ProgramSystemParameters() == Result::Ok)
            m_edits.SystemParametersTransferred(false);
    });
}

void ControllerActions::ReadConfExecute()
{
    // What the procedure's switch to the root page will leave in the store.
    const MainImageBytes before = m_unsaved.EncodedImage();
    // A successful read is saved to history tagged "read"; the returned value is not used.
    const Result result = m_edits.RunProcedure([this] { return m_procedures.ReadConf(); }, true);
    if (result == Result::Ok)
        (void)KeepHistory(m_window.Store(), m_window.ControllerImei(), QStringLiteral("read"));
    // Read, or replaced by the defaults for want of a valid image.
    if (result == Result::Ok || m_window.Store().MainImage != before)
        m_unsaved.MarkClean();
}

void ControllerActions::ProgrammExecute()
{
    if (m_edits.RunProcedure([this] { return m_procedures.Programm(); }, false) == Result::Ok) {
        (void)KeepHistory(m_window.Store(), m_window.ControllerImei(), QStringLiteral("program"));
        m_unsaved.MarkClean();
    }
}

void ControllerActions::ReconfigurateExecute()
{
    if (m_edits.RunProcedure([this] { return m_procedures.Reconfigurate(); }, false) == Result::Ok) {
        (void)KeepHistory(m_window.Store(), m_window.ControllerImei(), QStringLiteral("reconfigure"));
        m_unsaved.MarkClean();
    }
}

void ControllerActions::CompareConfExecute()
{
    // A complete read leaves the controller's image here; otherwise it stays
    // equal to ours and there is nothing to list.
    const MainImageBytes& ours = m_window.Store().MainImage;
    // Starts as a copy of ours; CompareConf overwrites it only when it reads the controller
    // completely.
    MainImageBytes controller = ours;
    const Result result = m_procedures.CompareConf(&controller);
    // The marks get the controller's image when the compare succeeded or when something was read
    // that differs.
    if (result == Result::Ok || controller != ours)
        m_edits.ControllerCompared(controller);
    // The list opens only when the result is not Ok and the two images differ.
    if (result == Result::Ok || controller == ours)
        return;
    QWidget* window = m_window.Widget();
    // "From" is the controller's image and "to" is ours, so each line reads controller value ->
    // current value.
    std::vector<DifferenceLine> lines = DifferenceLines(
        controller, ours, [window](const CatalogueField& f) { return ShownCaption(f, window); },
        [window](const CatalogueField& f) { return UnitBeside(f, window); },
        [window](const CatalogueField& f, std::span<const std::uint8_t> image) {
            return FieldShownValue(f, image, window);
        });
    if (lines.empty())
        return;
    // One list at a time; it stays open while the user visits the fields.
    if (auto* previous = window->findChild<TFormCompare*>(QStringLiteral("FormCompare")))
        previous->close();
    auto* dialog = new TFormCompare(
        std::move(lines), U("Параметры, которые отличаются (страница / параметр: контроллер -> текущая конфигурация):"),
        window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &TFormCompare::OpenFieldRequested, this, &ControllerActions::ShowField);
    dialog->show();
    // The keyboard goes to the list at once, as with any dialog the user asked for.
    dialog->activateWindow();
}

void ControllerActions::ShowField(const CatalogueField* field)
{
    // A field no page shows is ignored.
    if (TFormCompare::PageOfField(*field) < 0)
        return;
    // The list stays open beside the window; the keyboard goes to the field.
    m_window.Widget()->activateWindow();
    (void)GoToField(m_window, *field);
}

void ControllerActions::ResetExecute() { (void)m_procedures.Reset(); }

void ControllerActions::FactoryConfigExecute()
{
    QWidget* window = m_window.Widget();
    if (AskUser(window, QMessageBox::Question, U(kFactoryCaption), U(kFactoryQuestion),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No, "FactoryConfigQuestion") != QMessageBox::Yes)
        return;
    // Snapshot used after the procedure to tell whether the store was replaced.
    const MainImageBytes before = m_unsaved.EncodedImage();
    // The controller's configuration goes into its history first, so that it
    // can be put back; without it the user decides whether to go on.
    const auto keepFirst = [this, window](const MainImageBytes* controller) {
        if (controller) {
            ConfigStore old;
            old.MainImage = *controller;
            // A non-empty result of KeepHistory is taken as a successful save.
            if (!KeepHistory(old, m_window.ControllerImei(), QStringLiteral("before-factory")).isEmpty())
                return true;
        }
        return AskUser(window, QMessageBox::Warning, U(kFactoryCaption), U(kFactoryWithoutHistory),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                       "FactoryWithoutHistoryQuestion") == QMessageBox::Yes;
    };
    (void)m_edits.RunProcedure([&] { return m_procedures.FactoryConfig(keepFirst); }, true);
    // Marked clean only when the store actually changed, as in ReadConfExecute.
    if (m_window.Store().MainImage != before)
        m_unsaved.MarkClean();
}

void ControllerActions::ReadIMEICodeExecute()
{
    if (m_procedures.ReadIMEICode() == Result::Ok)
        QGuiApplication::clipboard()->setText(QStringLiteral("IMEI: ") + m_window.ShownIdentity().imei);
}

QString ControllerActions::SupportSubject() const
{
    const IdentityTexts& id = m_window.ShownIdentity();
    // A name of dashes means the device identity is unknown, so a fixed subject is used.
    if (id.name == QLatin1String("--------"))
        return U("KRV614, нет информации о версии устройства");
    // Name "N", modification "M", hardware "2" and software "5" start the subject as "N-M-h2-s5-",
    // followed by date, country, "d" + bootloader, "-IDi:" + unique and "-IMEI:" + imei.
    return id.name + QLatin1Char('-') + id.modification + QStringLiteral("-h") + id.hardware + QStringLiteral("-s") +
           id.software + QLatin1Char('-') + id.date + QLatin1Char('-') + id.country + QStringLiteral("-d") +
           id.bootloader + QStringLiteral("-IDi:") + id.unique + QStringLiteral("-IMEI:") + id.imei;
}

QUrl ControllerActions::SupportMailUrl() const
{
    // The subject's text is kept whole; only the URL form encodes what a link
    // cannot carry (blanks, Cyrillic, the identifier's line break).
    QUrl url(QStringLiteral("mailto:") + QLatin1String(kSupportMail));
    // QUrlQuery and QUrl percent-encode the subject text when the URL is formed.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), SupportSubject());
    url.setQuery(query);
    return url;
}

void ControllerActions::Button21Click() { QDesktopServices::openUrl(SupportMailUrl()); }

// The procedure's result is ignored here.
void ControllerActions::SendControlCommand(const std::array<std::uint8_t, 3>& payload)
{
    (void)m_procedures.SendControl(payload);
}

} // namespace krv
