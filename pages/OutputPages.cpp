/*
 * Builds the output pages and the list of the events that drive one output.
 * BuildOutputStimulusList walks the actions set on output k in the image. It names each action's
 * source from kSources, or for a task table row from its hour and minute cells, and sorts the
 * lines by source rank, then record, then event order. OutputsPage only shows a picture.
 * OutputPage declares the output's settings plus a group with a text box made in a Custom node;
 * its Decode fills that text before running the generic decode.
 */
#include "OutputPages.h"
#include "UiText.h"

#include "Captions.h"
#include "ItemLists.h"
#include "Picture.h"

#include <algorithm>
#include <tuple>

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace krv {
namespace {

using namespace form;

// Suggestion lists for the editable name lists, each ended by nullptr.
const char* const kOutputNames[] = {"РЕЛЕ", "ОБОГРЕВАТЕЛЬ", "ЛАМПА", "ЗАМОК", "НАСОС", "ДВИГАТЕЛЬ", nullptr};
const char* const kStateNames[] = {"ВКЛ", "ВЫКЛ", "ЗАКРЫТ", "ОТКРЫТ", "ON", "OFF", nullptr};

// The item text of the output action list for this code; a code the list lacks is shown with its
// number instead.
QString ActionText(unsigned code)
{
    if (const std::string* text = ItemText(ListId::OutputAction, long(code)))
        return U(*text);
    return QStringLiteral("код %1").arg(code);
}

// Where the reactions of a page group go in the list: its rank among the
// sources and, within one record, the order of its events.
struct Source {
    const char* stem; // the control name without the output number
    int rank;
    int order;
    const char* event;
};
// Rank orders the groups of lines, and 0 is left for task rows. Order separates events that share
// a rank and a record. Each stem has to equal a catalogue widget name with its output number
// removed.
const Source kSources[] = {
    {"ComboBoxTamperActScnN", 1, 0, "При вскрытии корпуса"},
    {"ComboBoxHiBorderScn", 2, 0, "При превышении температуры выше %1C"},
    {"ComboBoxLoBorderScn", 3, 0, "При падении температуры ниже %1C"},
    {"ComboBoxPCDtoRele", 4, 0, "При начале обратного отсчета"},
    {"ComboBoxPArmToRele", 4, 1, "При переходе в режим ОХРАНА"},
    {"ComboBoxPDisarmToRele", 4, 2, "При переходе в режим НАБЛЮДЕНИЕ"},
    {"ComboBoxActRele", 5, 0, "При активизации входа "},
    {"ComboBoxPassRele", 5, 1, "При деактивизации входа "},
    {"ComboBoxProfileToR", 6, 0, "При активизации профиля "},
};

const Source* SourceOf(const CatalogueField& f)
{
    std::string stem = f.Widget();
    // Only fields tied to an output lose their trailing digits, so ComboBoxActRele3 is matched as
    // ComboBoxActRele.
    if (f.output >= 0)
        stem.erase(stem.find_last_not_of("0123456789") + 1);
    for (const Source& s : kSources)
        if (stem == s.stem)
            return &s;
    return nullptr;
}

// A temperature level: its field's byte as signed degrees.
int Degrees(std::span<const std::uint8_t> image, const CatalogueField& action, const char* levelControl)
{
    const CatalogueField* level = FieldOfControl(BlockId::MainImage, action.pageIndex, levelControl);
    // The level's byte is read as signed: 246 shows as -10 degrees. A level field missing from the
    // action's page reads as 0.
    return level ? int(std::int8_t(std::uint8_t(GetBits(image, level->at)))) : 0;
}

} // namespace

// k is the output whose actions are listed; nodeText names a page the way the tree shows it.
QStringList BuildOutputStimulusList(std::span<const std::uint8_t> image, int k,
                                    const std::function<QString(int pageIndex)>& nodeText)
{
    struct Line {
        int rank, record, order;
        QString text;
    };
    std::vector<Line> lines;
    const QString tab = QStringLiteral("\t");
    for (const OutputActionField& a : ActionsOnOutput(image, k)) {
        const CatalogueField& f = *a.action;
        const QString action = ActionText(a.code);
        // Task rows get rank 0, so they come first in row order. The hour and minute cells of the
        // same row give the time, a missing cell reads 0, and the row is shown as record + 1.
        if (f.special == Special::TaskOutputAction) {
            const auto cell = [&](const char* column) {
                const CatalogueField* c = CellOfRow(f, column);
                return c ? GetBits(image, c->at) : 0u;
            };
            lines.push_back({0, f.record, 0,
                             QStringLiteral("[%1]\t\t%2\tВ %3:%4 в указанные дни недели, строка № %5")
                                 .arg(nodeText(f.pageIndex), action)
                                 .arg(cell("Час"))
                                 .arg(cell("Минута"))
                                 .arg(f.record + 1)});
            continue;
        }
        const Source* source = SourceOf(f);
        if (!source)
            continue; // a reaction the list names no event for
        const QString event = U(source->event);
        const QString node = nodeText(f.pageIndex);
        const QString number = QString::number(f.record + 1);
        QString text;
        // Ranks 1 to 3 are device-wide and use a fixed source in brackets; ranks 2 and 3 put the
        // level's degrees into %1. Rank 4 names the page without brackets. Ranks 5 and 6 append
        // the record number, so input record 2 is shown as 3.
        switch (source->rank) {
        case 1: text = U("[Питание, температура...]\t\t") + action + tab + event; break;
        case 2:
            text = U("[Питание, температура...]\t\t") + action + tab +
                   event.arg(Degrees(image, f, "ComboBoxHiBorderLevel"));
            break;
        case 3:
            text = U("[Питание, температура...]\t\t") + action + tab +
                   event.arg(Degrees(image, f, "ComboBoxLoBorderLevel"));
            break;
        case 4: text = node + QStringLiteral("\t\t\t") + action + tab + event; break;
        case 5: text = QStringLiteral("[%1]\t\t\t\t").arg(node) + action + tab + event + number; break;
        default: text = QStringLiteral("[%1]\t\t\t").arg(node) + action + tab + event + number; break;
        }
        lines.push_back({source->rank, f.record, source->order, text});
    }
    // stable_sort keeps the order that ActionsOnOutput gave to lines with equal keys.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return std::tie(a.rank, a.record, a.order) < std::tie(b.rank, b.record, b.order);
    });
    QStringList texts;
    for (const Line& l : lines)
        texts << l.text;
    return texts;
}

OutputsPage::OutputsPage(QObject* parent) : FormPage(PageGroup::Outputs, parent)
{
    Build(Column({Custom("ImageKRV614OutsBase", [](QWidget* p) -> QWidget* {
        return new TPicture(QLatin1String(kOutputsPictureResource), QLatin1String(kOutputsPictureFile), p);
    })}));
}

OutputPage::OutputPage(QObject* parent) : FormPage(PageGroup::Output, parent)
{
    const Look names{.width = 200, .suggestions = kOutputNames};
    const Look states{.width = 200, .suggestions = kStateNames};
    Build(Column({
        Group("GroupBoxRele", "",
              {
                  Check("CheckBoxReleEn", "Разрешено"),
                  Field("ComboBoxReleName", "Label7", "Название", names),
                  Field("ComboBoxReleNameAct", "Label92", "Название активного состояния", states),
                  Field("ComboBoxReleNameDeact", "Label104", "Название неактивного состояния", states),
                  Check("CheckBoxReleInversion", "Инверсия выхода"),
                  Check("CheckBoxRemoteControlEn", "Разрешено управлять дистанционно (DTMF, SMS, DATA)"),
                  Field("ComboBoxCommType", "Label90", "Тип коммутации для дистанционного управления (DTMF, SMS, DATA)"),
              }),
        Custom("GroupBoxRsOutsStimulus",
               [this](QWidget* p) -> QWidget* {
                   // The factory runs while Build() makes the form. It stores the group and the
                   // text box in members, so Decode can retitle the group and fill the text.
                   m_stimulusGroup = MakeGroup(QStringLiteral("GroupBoxRsOutsStimulus"), QString(), p);
                   auto* l = new QVBoxLayout(m_stimulusGroup);
                   l->setContentsMargins(6, 4, 6, 6);
                   m_stimulus = MakeMemo(QStringLiteral("MemoRsOutsStimulus"), {}, m_stimulusGroup);
                   // Without wrapping, each tab-separated line stays on a single row.
                   m_stimulus->setLineWrapMode(QPlainTextEdit::NoWrap);
                   l->addWidget(m_stimulus);
                   return m_stimulusGroup;
               }),
    }));
    // Looked up after Build(); Decode changes its caption for each record.
    m_enabled = Control<QCheckBox>("CheckBoxReleEn");
}

void OutputPage::Decode(int pageIndex, const ConfigStore& store)
{
    // Relays and outputs word their captions differently.
    const std::size_t kind = Record(pageIndex) < 2 ? 0 : 1;
    m_enabled->setText(U(Items(ListId::EnabledWordList)[kind]));
    m_stimulusGroup->setTitle(U(Items(ListId::EventGroupCaptionList)[kind]));
    // The sources are named by the tree's node texts as the window shows them.
    const auto nodeText = [this](int page) { return Host() ? Host()->NodeText(page) : U(PageAt(page).text); };
    // The list is filled before the generic decode sets the page's other controls.
    m_stimulus->setPlainText(
        BuildOutputStimulusList(store.MainImage, Record(pageIndex), nodeText).join(QLatin1Char('\n')));
    FormPage::Decode(pageIndex, store);
}

} // namespace krv
