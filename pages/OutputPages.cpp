#include "OutputPages.h"
#include "UiText.h"

#include "ItemLists.h"
#include "Picture.h"
#include "Records.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace krv {
namespace {

using namespace form;


const char* const kOutputNames[] = {"РЕЛЕ", "ОБОГРЕВАТЕЛЬ", "ЛАМПА", "ЗАМОК", "НАСОС", "ДВИГАТЕЛЬ", nullptr};
const char* const kStateNames[] = {"ВКЛ", "ВЫКЛ", "ЗАКРЫТ", "ОТКРЫТ", "ON", "OFF", nullptr};

// Places of the sources outside the output records.
constexpr std::size_t kLowTemperatureLevel = 2845;
constexpr std::size_t kLowTemperatureAction = 2846;
constexpr std::size_t kHighTemperatureLevel = 2847;
constexpr std::size_t kHighTemperatureAction = 2848;
constexpr std::size_t kTamperAction = 2850;
constexpr int kTaskOutputControl = 3;

QString ActionText(unsigned code)
{
    if (const std::string* text = ItemText(ListId::OutputAction, long(code)))
        return U(*text);
    return QStringLiteral("код %1").arg(code);
}

} // namespace

QStringList BuildOutputStimulusList(std::span<const std::uint8_t> image, int k,
                                    const std::function<QString(int pageIndex)>& nodeText)
{
    const QString tab = QStringLiteral("\t");
    QStringList lines;

    const int clockPage = PageOf(PageGroup::Clock);
    for (int r = 0; r < kTaskRows.count; ++r) {
        const std::size_t row = kTaskRows.At(r);
        if ((image[row] & 0x01) && (image[row + 4] & 0x7F) && (image[row + 12] >> 2) == kTaskOutputControl &&
            (image[row + 13] & 0x0F) == k && image[row + 14] != 0)
            lines << QStringLiteral("[%1]\t\t%2\tВ %3:%4 в указанные дни недели, строка № %5")
                         .arg(nodeText(clockPage), ActionText(image[row + 14]))
                         .arg(image[row + 5] & 0x1F)
                         .arg(image[row + 6] & 0x3F)
                         .arg(r + 1);
    }

    // Power page reactions: bits 0-2 the output, bits 3-7 the action.
    const QString power = U("[Питание, температура...]\t\t");
    const auto reaction = [&](std::size_t at, const QString& event) {
        if ((image[at] & 0x07) == k && (image[at] >> 3) != 0)
            lines << power + ActionText(image[at] >> 3) + tab + event;
    };
    reaction(kTamperAction, U("При вскрытии корпуса"));
    reaction(kHighTemperatureAction,
             U("При превышении температуры выше %1C").arg(int(std::int8_t(image[kHighTemperatureLevel]))));
    reaction(kLowTemperatureAction,
             U("При падении температуры ниже %1C").arg(int(std::int8_t(image[kLowTemperatureLevel]))));

    const char* const perimeterEvents[] = {"При начале обратного отсчета", "При переходе в режим ОХРАНА",
                                           "При переходе в режим НАБЛЮДЕНИЕ"};
    const std::size_t perimeterBytes[] = {33, 19, 26};
    for (int p = 0; p < kPerimeterRecords.count; ++p)
        for (int e = 0; e < 3; ++e)
            if (const std::uint8_t code = image[kPerimeterRecords.At(p) + perimeterBytes[e] + std::size_t(k)])
                lines << nodeText(PageOf(PageGroup::Perimeter, p)) + QStringLiteral("\t\t\t") + ActionText(code) +
                             tab + U(perimeterEvents[e]);

    for (int n = 0; n < PageCount(PageGroup::Input); ++n) {
        const std::size_t input = kInputRecords.At(n);
        const QString source = QStringLiteral("[%1]\t\t\t\t").arg(nodeText(PageOf(PageGroup::Input, n)));
        if (const std::uint8_t code = image[input + 76 + std::size_t(k)])
            lines << source + ActionText(code) + tab + U("При активизации входа ") + QString::number(n + 1);
        if (const std::uint8_t code = image[input + 83 + std::size_t(k)])
            lines << source + ActionText(code) + tab + U("При деактивизации входа ") + QString::number(n + 1);
    }

    for (int q = 0; q < kProfileRecords.count; ++q)
        if (const std::uint8_t code = image[kProfileRecords.At(q) + 114 + std::size_t(k)])
            lines << QStringLiteral("[%1]\t\t\t").arg(nodeText(PageOf(PageGroup::Profile, q))) + ActionText(code) +
                         tab + U("При активизации профиля ") + QString::number(q + 1);
    return lines;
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
                  Field("ComboBoxCommType", "Label90",
                        "Тип коммутации для дистанционного управления (DTMF, SMS, DATA)"),
              }),
        Custom("GroupBoxRsOutsStimulus",
               [this](QWidget* p) -> QWidget* {
                   m_stimulusGroup = MakeGroup(QStringLiteral("GroupBoxRsOutsStimulus"), QString(), p);
                   auto* l = new QVBoxLayout(m_stimulusGroup);
                   l->setContentsMargins(6, 4, 6, 6);
                   m_stimulus = MakeMemo(QStringLiteral("MemoRsOutsStimulus"), {}, m_stimulusGroup);
                   m_stimulus->setLineWrapMode(QPlainTextEdit::NoWrap);
                   l->addWidget(m_stimulus);
                   return m_stimulusGroup;
               }),
    }));
    m_enabled = Control<QCheckBox>("CheckBoxReleEn");
}

void OutputPage::Decode(int pageIndex, const ConfigStore& store)
{
    // Relays and outputs word their captions differently.
    const std::size_t kind = Record(pageIndex) < 2 ? 0 : 1;
    m_enabled->setText(U(Items(ListId::EnabledWordList)[kind]));
    m_stimulusGroup->setTitle(U(Items(ListId::EventGroupCaptionList)[kind]));
    // The sources are named by the tree's node texts as the window shows them.
    const auto nodeText = [this](int page) {
        return Host() ? Host()->NodeText(page) : U(PageAt(page).text);
    };
    m_stimulus->setPlainText(
        BuildOutputStimulusList(store.MainImage, Record(pageIndex), nodeText).join(QLatin1Char('\n')));
    FormPage::Decode(pageIndex, store);
}

} // namespace krv
