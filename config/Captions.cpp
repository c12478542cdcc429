/*
 * Builds the caption a user sees for each catalogue field of the main image and system-parameter
 * blocks. Each caption is a list of parts, and each part names where its text comes from (a fixed
 * text, a widget, a grid header, a list entry or a shared text) and carries a built-in Russian
 * text. Build picks the parts from the field's page group and widget name, using tables of
 * controls and then per-group rules. Table runs Build once over both catalogues and keys the
 * results by field address. FieldCaption joins the trimmed built-in texts, and FieldOfControl maps
 * a block, page and control or widget name back to its field through a second index built once.
 */
#include "Captions.h"

#include "PageTable.h"
#include "Records.h"

#include <map>
#include <tuple>
#include <unordered_map>

namespace krv {
namespace {

using Parts = std::vector<CaptionPart>;

// Only builtIn is set; every other member keeps its default.
CaptionPart Fixed(std::string text) { return {.builtIn = std::move(text)}; }
// The text of widget `object`, with `text` as its built-in form.
CaptionPart Shown(std::string object, std::string text)
{
    return {.source = CaptionSource::Widget, .object = std::move(object), .builtIn = std::move(text)};
}
// Header column `column` of grid `grid`.
CaptionPart Header(std::string grid, int column, std::string text)
{
    return {.source = CaptionSource::GridHeader, .object = std::move(grid), .index = column, .builtIn = std::move(text)};
}
// Entry `index` of list `list`.
CaptionPart Entry(ListId list, int index, std::string text)
{
    return {.source = CaptionSource::ListEntry, .index = index, .list = list, .builtIn = std::move(text)};
}
// The built-in text is the shared text and the suffix joined by one space, so "Сценарий №" and "3"
// give "Сценарий № 3". The suffix is also kept on its own in `suffix`.
CaptionPart SharedPart(SharedTextId id, std::string text, std::string suffix)
{
    return {.source = CaptionSource::Shared, .text = id, .suffix = suffix, .builtIn = text + " " + suffix};
}

// The built-in output names, as OutputNameList holds them before a language file.
const char* const kOutputNames[] = {"Реле 1", "Реле 2", "Выход 1", "Выход 2", "Выход 3", "Выход 4", "Выход 5"};
// One built-in name per output record. The build fails if the two counts differ.
static_assert(std::size(kOutputNames) == kOutputRecords.count);
// `k` is 0-based: 0 and 1 give the relays, and 2 gives "Выход 1".
CaptionPart OutputName(int k) { return Entry(ListId::OutputNameList, k, kOutputNames[k]); }

// A caption made of a group title and the label (or box) within it.
Parts In(const char* group, const char* title, CaptionPart part) { return {Shown(group, title), std::move(part)}; }

// Controls captioned by one widget: control, captioning widget, its text.
struct Simple {
    // Matched against the field's widget name (f.Widget()), not its control name.
    const char* control;
    // The widget whose text captions the control. For most check boxes this is the box itself,
    // since it carries its own text.
    const char* object;
    const char* text;
};

// A control is searched only in the table of its page's group (see SimpleCaption), and the first
// row that matches wins.
const Simple kCommonConnections[] = {
    {"MaskEditDTMFPass", "Label72", "Пароль доступа для DTMF управления"},
    {"MaskEditPassword", "Label73", "Пароль доступа для SMS управления"},
    {"MaskEditPIN", "Label70", "PIN код"},
    {"MaskEditSMSCA", "Label8", "Номер телефона SMS центра"},
    {"MaskEditSysPassword", "Label84", "Административный пароль и пароль защиты конфигурации"},
    {"CheckBoxACK", "CheckBoxACK", "Всегда подтверждать выполнение SMS команды"},
    {"CheckBoxControlOnlyList", "CheckBoxControlOnlyList", "SMS управление только с телефонов из списка"},
    {"CheckBoxDTMFControlOnlyList", "CheckBoxDTMFControlOnlyList", "DTMF управление только с телефонов из списка"},
    {"ComboBoxOutdatedMsgTime", "Label131",
     "SMS команды полученные позднее указанного времени, с момента отправки, не выполнять"},
    {"ComboBoxDialPriority", "Label128", "Принцип чередования соединений при голосовом оповещении"},
    {"ComboBoxCall2CallPauseX10S", "Label129", "Пауза между окончанием одного соединения и началом нового, Сек."},
    {"MaskEditBalansReqCMD", "Label49", "USSD команда запроса"},
    {"MaskEditBalansIdWord", "Label50", "Ключевое слово для идентификации сообщения о балансе"},
    {"EditBalansMinVal", "Label41", "Формировать оповещение при значении равном или меньше (0 - 65535)"},
    {"EditReqPeriodH", "Label42", "Период запроса информации о балансе в часах (0 - 255)"},
    {"ComboBoxDATAProtocol", "GroupBoxDATAProtocol", "Тип модемного соединения для исходящих вызовов"},
    {"EditModBusAddress", "LabelModBusAddress", "Адрес устройства в сети Modbus"},
};

const Simple kConnection[] = {
    {"MaskEditPhone", "Label75", "Номер"},
    {"ComboBoxGroupNum", "Label161", "принадлежит группе"},
    {"ComboBoxTransportPriority", "Label85", "Приоритет транспорта"},
    {"ComboBoxIncomungCallAction", "Label32", "Реакция на входящий вызов"},
    {"ComboBoxOnLineTime", "Label81", "Продолжительность исходящего голосового соединения"},
    {"CheckBoxNotACK", "CheckBoxNotACK", "Отбой вызова, без соединения, считать успешной доставкой"},
    {"ComboBoxConnectionType", "LabelConnectionType", "Тип соединения"},
    {"ComboBoxLang", "LabelProtocolAlias", "Язык интерфейса"},
    {"ComboBoxUserId", "Label67", "В сообщении передавать"},
    {"CheckBoxDebugMode", "CheckBoxDebugMode", "Контроль ошибок управляющих сообщений"},
    {"CheckBoxJointUse", "CheckBoxJointUse", "Режим управления подчиненным контроллером"},
};

const Simple kClock[] = {
    {"ComboBoxTimeZone", "Label130", "Часовой пояс"},
    {"CheckBoxDSTEnable", "CheckBoxDSTEnable", "Автоматический переход на летнее время и обратно"},
};

// ComboBoxLoBorderLevel and ComboBoxHiBorderLevel share Label134 and Label135 with the
// output/action pairs of kPairs, so those controls read alike.
const Simple kPower[] = {
    {"ComboBoxPowerSignAverTime", "Label2", "Время усреднения сигнала"},
    {"CheckBoxExtPowerFault", "CheckBoxExtPowerFault", "Формировать сообщение при отключении"},
    {"CheckBoxExtPowerRec", "CheckBoxExtPowerRec", "Формировать сообщение при восстановлении"},
    {"ComboBoxRecoveryTime", "Label3", "Формировать сообщения не чаще"},
    {"CheckBoxAsFaultSendGPSPos", "CheckBoxAsFaultSendGPSPos", "Отправить GPS информацию при изменении питания"},
    {"CheckBoxTamperEnable", "CheckBoxTamperEnable", "Оповещать о вскрытии корпуса устройства"},
    {"CheckBoxTamperInversion", "CheckBoxTamperInversion", "Инверсия"},
    {"CheckBoxBatteryDischargeWarnEventEn", "CheckBoxBatteryDischargeWarnEventEn",
     "Формировать сообщение при разряде до первой границы"},
    {"CheckBoxBatteryDischargeAlarmEventEn", "CheckBoxBatteryDischargeAlarmEventEn",
     "Формировать сообщение при разряде до второй границы"},
    {"CheckBoxAsDischargeSendGPSPos", "CheckBoxAsDischargeSendGPSPos", "Отправить GPS информацию при разряде батареи"},
    {"CheckBoxTemperatureEvent", "CheckBoxTemperatureEvent", "Оповещать о выходе температуры за указанные пределы"},
    {"TrackBarTemperatLowBorder", "Label133", "Нижняя граница оповещения"},
    {"TrackBarTemperatHiBorder", "Label132", "Верхняя граница оповещения"},
    {"ComboBoxLoBorderLevel", "Label134", "При падении ниже"},
    {"ComboBoxHiBorderLevel", "Label135", "При превышении"},
    {"ComboBoxIndFunction", "GroupBox23", "Индикация"},
    {"CheckBoxAlarmBlinking", "CheckBoxAlarmBlinking", "Показывать прошедшую активность входов вспышками"},
    {"CheckBoxDisableLedsAtCoverClose", "CheckBoxDisableLedsAtCoverClose",
     "Выключить индикаторы In1-In8 при закрытом корпусе"},
    {"CheckBoxShowActiveInsToArmOut", "CheckBoxShowActiveInsToArmOut",
     "Показывать активность входов на ArmOut в реж. ОХРАНА"},
};

const Simple kPerimeter[] = {
    {"ComboBoxPerimetrName", "Label164", "Название периметра"},
    {"UpDownPerimDelayARM", "Label165", "Задержка взвода после поступления активного уровня, С"},
    {"GroupBox46", "GroupBox46", "Режим входа [Arm In]"},
};

const Simple kInputsCommon[] = {
    {"ComboBoxPortPwrSensAllOn", "GroupBox17", "Порт питания датчиков (10VS)"},
    {"ComboBoxNoScaningTimeAftArm", "Label82", "Время восстановления опроса входов после подачи питания"},
    {"ComboBoxLoopPwrResetTime", "Label96",
     "Время снятия питания в случае формирования тревоги от любого ассоциированного входа"},
    {"ComboBoxNoScaningTimeAftReset", "Label162",
     "Задержка опроса входов при включении или при выходе из режима пониженного потребления"},
};

const Simple kInput[] = {
    {"ComboBoxSensType", "Label87", "Тип входа"},
    {"ComboBoxSensName", "Label12", "Название входа"},
    {"ComboBoxSensActSt", "Label19", "Название активного состояния"},
    {"ComboBoxSensPassSt", "Label26", "Название пассивного состояния"},
    {"ComboBoxSensActLevel", "GroupBox2", "Активный уровень входа"},
    {"TrackBarHiBarrier", "Label152", "Верхняя граница"},
    {"TrackBarLoBarrier", "Label151", "Нижняя граница"},
    {"MaskEditMinVal", "Label93", "Минимальное значение"},
    {"MaskEditMaxVal", "Label94", "Максимальное значение"},
    {"ComboBoxAverageTime", "Label95", "Время усреднения"},
    {"ComboBoxSensorPwrSource", "Label80", "Питание датчиков"},
    {"CheckBox24HZone", "CheckBox24HZone", "Контролировать вход 24 часа в сутки"},
    {"ComboBoxDelayTime", "Label88", "Задержка тревоги"},
    {"ComboBoxReleToAlarm", "Label35", "Все реле/выходы управляются"},
    {"ComboBoxAlarmTry", "Label76", "В одной охранной сессии формировать тревожные события"},
    {"UpDownRecoveryTime", "Label89", "Восстановление опроса после тревоги"},
    {"ComboBoxListenNum", "StaticText2", "Прослушивание, соединение"},
    {"CheckBoxNotArmingAsActive", "CheckBoxNotArmingAsActive", "Не ставить на охрану при активном входе"},
    {"CheckBoxActiveToGPS", "CheckBoxActiveToGPS", "GPS"},
};

const Simple kOutput[] = {
    {"ComboBoxReleName", "Label7", "Название"},
    {"ComboBoxReleNameAct", "Label92", "Название активного состояния"},
    {"ComboBoxReleNameDeact", "Label104", "Название неактивного состояния"},
    {"CheckBoxReleInversion", "CheckBoxReleInversion", "Инверсия выхода"},
    {"CheckBoxRemoteControlEn", "CheckBoxRemoteControlEn", "Разрешено управлять дистанционно (DTMF, SMS, DATA)"},
    {"ComboBoxCommType", "Label90", "Тип коммутации для дистанционного управления (DTMF, SMS, DATA)"},
};

const Simple kProfile[] = {
    {"ComboBoxProfileName", "LabelProfileName", "Название профиля"},
};

const Simple kSystemParameters[] = {
    {"ComboBoxBatteryType", "GroupBox41", "Тип резервной батареи"},
    {"CheckBoxFWUpdateEnable", "CheckBoxFWUpdateEnable",
     "Разрешено входить в режим обновления микропрограммы GSM модуля"},
    {"CheckBoxCRCCheckDisable", "CheckBoxCRCCheckDisable", "Не проверять CRC при считывании ключей TouchMemory"},
};

// Controls given in pairs of an output and the action on it, under one caption.
struct Pair {
    // Both controls of a pair get the same group caption. They differ only in a fixed second part,
    // "реле/выход" or "действие".
    const char* output;
    const char* action;
    const char* object;
    const char* text;
};
const Pair kPairs[] = {
    {"ComboBoxICToOUOutN", "ComboBoxICToOUScnN", "GroupBoxInCallToOutsAction",
     "Воздействие на реле/выходы при входящем вызове"},
    {"ComboBoxFltBrdArriveOut", "ComboBoxFltBrdArriveScn", "GroupBox21", "При падении питания"},
    {"ComboBoxFltBrdRecoveryOut", "ComboBoxFltBrdRecoveryScn", "GroupBox29", "При восстановлении питания"},
    {"ComboBoxTamperActOutN", "ComboBoxTamperActScnN", "Label157", "При вскрытии устройства"},
    {"ComboBoxDischWarnBrdArrOut", "ComboBoxDischWarnBrdArrScn", "LabelDischWarnBrdArr", "При разряде до 1-й границы"},
    {"ComboBoxDischAlarmBrdArrOut", "ComboBoxDischAlarmBrdArrScn", "LabelDischAlarmBrdArr",
     "При разряде до 2-й границы"},
    {"ComboBoxLoBorderOut", "ComboBoxLoBorderScn", "Label134", "При падении ниже"},
    {"ComboBoxHiBorderOut", "ComboBoxHiBorderScn", "Label135", "При превышении"},
};

// Reactions on the seven outputs: control stem ("ComboBoxActRele" + 1..7), group, title.
struct Reaction {
    // The control name without its trailing output number, compared with the stem that
    // TrailingNumber returns.
    const char* stem;
    const char* group;
    const char* title;
};
// Build accepts these stems only with a number from 1 to the output count. The caption ends with
// that output's name from OutputNameList.
const Reaction kReactions[] = {
    {"ComboBoxActRele", "GroupBoxInActActions", "При переходе в акт. сост."},
    {"ComboBoxPassRele", "GroupBoxInPasActions", "При переходе в пасс. сост."},
    {"ComboBoxPArmToRele", "GroupBox49", "Переход в режим ОХРАНА"},
    {"ComboBoxPDisarmToRele", "GroupBox47", "Переход в НАБЛЮДЕНИЕ"},
    {"ComboBoxPCDtoRele", "GroupBox48", "Начат обратный отсчет"},
    {"ComboBoxProfileToR", "GroupBox26", "Воздействие на реле / выходы"},
};
// These controls carry no number, so the whole name is matched. The caption ends with the fixed
// word "профиль".
const Reaction kProfileReactions[] = {
    {"ComboBoxPArmToProfile", "GroupBox49", "Переход в режим ОХРАНА"},
    {"ComboBoxPDisarmToProfile", "GroupBox47", "Переход в НАБЛЮДЕНИЕ"},
    {"ComboBoxPCDtoProfile", "GroupBox48", "Начат обратный отсчет"},
};

// The number at the end of a control name ("CheckBoxMaskDInput12" -> 12), -1 without one.
int TrailingNumber(const std::string& name, std::string* stem = nullptr)
{
    // Walks back over the trailing digits, and `stem` receives everything before them. For
    // example, "ComboBoxActRele3" gives stem "ComboBoxActRele" and 3. A name without trailing
    // digits gives the whole name as its stem and -1.
    std::size_t i = name.size();
    while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9')
        --i;
    if (stem)
        *stem = name.substr(0, i);
    return i == name.size() ? -1 : std::stoi(name.substr(i));
}

// The voice and SMS channel boxes of a connection page.
Parts ChannelCaption(const std::string& w)
{
    // The SMS and voice boxes are told apart by a prefix test: rfind at position 0 matches only at
    // the start of the name.
    const bool sms = w.rfind("CheckBoxMaskS", 0) == 0 || w == "CheckBoxSMSEn" || w == "ComboBoxSMSTranspWaitTime";
    const bool voice = w.rfind("CheckBoxMaskD", 0) == 0 || w == "CheckBoxMaskCRestrictedArm" || w == "CheckBoxCallEn" ||
                       w == "ComboBoxDialTranspWaitTime";
    if (!sms && !voice)
        return {};
    const CaptionPart group = sms ? Shown("GroupBoxSMS", "SMS") : Shown("GroupBoxConSharD", "Голосовое оповещение");
    if (w == "CheckBoxCallEn" || w == "CheckBoxSMSEn")
        return {group, Shown(w, "Разрешено")};
    // Each group has its own label for the wait time: Label78 for SMS and Label77 for voice.
    if (w == "ComboBoxDialTranspWaitTime" || w == "ComboBoxSMSTranspWaitTime")
        return {group, Shown(sms ? "Label78" : "Label77", "Снять данные с передачи, если не переданны за")};
    // The kind is the text between a 13-character prefix and the number. CheckBoxMaskS,
    // CheckBoxMaskD and CheckBoxMaskC all have that length, so "CheckBoxMaskSInput3" gives "Input"
    // and 3, and "CheckBoxMaskCRestrictedArm" gives "RestrictedArm". Arm and Disarm without a
    // number are shown as number 1.
    std::string stem;
    const int n = TrailingNumber(w, &stem);
    const std::string kind = stem.substr(std::string("CheckBoxMaskD").size());
    std::string text;
    if (kind == "Input")
        text = "Вход " + std::to_string(n);
    else if (kind == "Arm")
        text = "ОХРАНА " + std::to_string(n < 0 ? 1 : n);
    else if (kind == "Disarm")
        text = "НАБЛЮДЕНИЕ " + std::to_string(n < 0 ? 1 : n);
    else if (kind == "Power")
        text = "Системные события";
    else if (kind == "Test")
        text = "Тестовое / инфо. сообщения";
    else if (kind == "RestrictedArm")
        text = "ЗАЩИТА";
    else if (kind == "GPS")
        text = "GPS";
    else if (kind == "Profile")
        text = "Профиль";
    else
        return {};
    // Any kind not listed gives no caption at all, not a group-only one.
    return {group, Shown(w, text)};
}

// The 1-based row a grid cell's control names ("StringGridPerimTouch[5].О" -> 5).
int RowOf(const CatalogueField& f) { return std::stoi(f.control.substr(f.control.find('[') + 1)); }

// Cells of the scheduler grid StringGrid3: the task row and the column heading.
Parts TaskCaption(const CatalogueField& f)
{
    // The column is whatever follows the first '.', which comes right after the row index. So
    // "Доп. параметр" keeps its own dot.
    const std::string column = f.control.substr(f.control.find('.') + 1);
    // Weekdays and Тест/Инфо map to header columns 3 to 11. Час and Минута both fall under the
    // "Время" header at 2, and Действие and Параметр both under column 12; fixed words tell each
    // pair apart.
    static const std::map<std::string, int> columns = {{"Пн", 3}, {"Вт", 4}, {"Ср", 5},    {"Чт", 6},   {"Пт", 7},
                                                       {"Сб", 8}, {"Вс", 9}, {"Тест", 10}, {"Инфо", 11}};
    // Every task caption starts with the row number. Row 2 with column "Час" gives "Задача 2",
    // header "Время" and "часы".
    Parts parts{Fixed("Задача " + std::to_string(RowOf(f)))};
    if (const auto it = columns.find(column); it != columns.end())
        parts.push_back(Header("StringGrid3", it->second, column));
    else if (column == "Вкл")
        parts.push_back(Fixed("Вкл."));
    else if (column == "Час" || column == "Минута")
        parts.insert(parts.end(), {Header("StringGrid3", 2, "Время"), Fixed(column == "Час" ? "часы" : "минуты")});
    else if (column == "Действие")
        parts.push_back(Header("StringGrid3", 12, "Действие"));
    else if (column == "Параметр")
        parts.insert(parts.end(), {Header("StringGrid3", 12, "Действие"), Fixed("параметр")});
    else if (column == "Доп. параметр")
        parts.push_back(Header("StringGrid3", 13, "Доп. параметр"));
    else
        return {};
    return parts;
}

// Cells of the key table StringGridPerimTouch: the key's row and the column heading.
Parts KeyCaption(const CatalogueField& f)
{
    const std::string column = f.control.substr(f.control.find('.') + 1);
    // Each heading text is both the lookup key and the built-in header text, for columns 1 to 5.
    static const std::map<std::string, std::pair<int, const char*>> columns = {{"Код ключа TOUCH",
                                                                                {1, "Код ключа TOUCH"}},
                                                                               {"Имя пользователя",
                                                                                {2, "Имя пользователя"}},
                                                                               {"О", {3, "О"}},
                                                                               {"Н", {4, "Н"}},
                                                                               {"Проф.", {5, "Проф."}}};
    const auto it = columns.find(column);
    // A column outside the table gives no caption.
    if (it == columns.end())
        return {};
    // The permission columns are fields of each perimeter page; their record is the perimeter.
    return {Fixed("Ключ " + std::to_string(RowOf(f))),
            Header("StringGridPerimTouch", it->second.first, it->second.second)};
}

// Cells of the scenario grid StringGrid2: the scenario's row and what the cell holds.
Parts ScenarioCaption(const CatalogueField& f)
{
    // Numbering starts from the 0-based record, so record 2 is shown as "Сценарий № 3". Steps are
    // numbered the same way from the instance.
    CaptionPart row = SharedPart(SharedTextId::ScenarioNumber, "Сценарий №", std::to_string(f.record + 1));
    // The repeat count is marked as a special field. Every other field of the grid is taken as a
    // step.
    if (f.special == Special::ScenarioCount)
        return {row, Fixed("число повторений")};
    return {row, Fixed("шаг " + std::to_string(f.instance + 1))};
}

// A linear search of the rows in order, returning the first row whose control equals `widget`, or
// nullptr.
template <std::size_t N> const Simple* FindSimple(const Simple (&rows)[N], const std::string& widget)
{
    for (const Simple& s : rows)
        if (widget == s.control)
            return &s;
    return nullptr;
}

// The rows of the one-widget captions of a page group.
const Simple* SimpleCaption(PageGroup group, const std::string& w)
{
    // Groups without a table, such as Scenarios, find nothing here and go on to the rules that
    // follow in Build.
    switch (group) {
    case PageGroup::ConnectionsCommon: return FindSimple(kCommonConnections, w);
    case PageGroup::Connection: return FindSimple(kConnection, w);
    case PageGroup::Clock: return FindSimple(kClock, w);
    case PageGroup::Power: return FindSimple(kPower, w);
    case PageGroup::Perimeter: return FindSimple(kPerimeter, w);
    case PageGroup::InputsCommon: return FindSimple(kInputsCommon, w);
    case PageGroup::Input: return FindSimple(kInput, w);
    case PageGroup::Output: return FindSimple(kOutput, w);
    case PageGroup::Profile: return FindSimple(kProfile, w);
    case PageGroup::SystemParameters: return FindSimple(kSystemParameters, w);
    default: return nullptr;
    }
}

// Reserved, kept and written-zero fields get no caption. The rest are tried in order: key-table
// fields of every perimeter page, the group's one-widget table, output/action pairs, numbered
// output reactions, profile reactions, then per-group rules. The first match wins, so an earlier
// table shadows a later rule for the same widget.
Parts Build(const CatalogueField& f)
{
    if (f.kind == FieldKind::Reserved || f.kind == FieldKind::Kept || f.kind == FieldKind::WrittenZero)
        return {};
    // Such a field carries kEveryPerimeterPage instead of one page's index. It is captioned as a
    // key-table cell before any page lookup.
    if (f.pageIndex == kEveryPerimeterPage)
        return KeyCaption(f);
    // PageAt is reached only with a valid page index. A field without one gets no caption.
    if (!IsPageIndex(f.pageIndex))
        return {};
    const PageGroup group = PageAt(f.pageIndex).group;
    const std::string w = f.Widget();
    if (const Simple* s = SimpleCaption(group, w))
        return {Shown(s->object, s->text)};
    // Pairs are matched on any page group, not just the one where the controls appear.
    for (const Pair& p : kPairs)
        if (w == p.output || w == p.action)
            return {Shown(p.object, p.text), Fixed(w == p.output ? "реле/выход" : "действие")};
    std::string stem;
    // `stem` and `n` are reused by the group rules below.
    const int n = TrailingNumber(w, &stem);
    // For example, "ComboBoxPassRele4" matches the second row with n = 4. Its caption is the group
    // title "При переходе в пасс. сост." followed by OutputName(3), "Выход 2".
    for (const Reaction& r : kReactions)
        if (stem == r.stem && n >= 1 && n <= kOutputRecords.count)
            return In(r.group, r.title, OutputName(n - 1));
    for (const Reaction& r : kProfileReactions)
        if (w == r.stem)
            return In(r.group, r.title, Fixed("профиль"));

    switch (group) {
    case PageGroup::Connection: return ChannelCaption(w);
    case PageGroup::Clock:
        // Grid cells on a clock page belong to the scheduler grid.
        if (f.IsCell())
            return TaskCaption(f);
        if (stem == "CheckBoxInfoIn")
            return In("GroupBoxInfoMsgContent", "Информационное сообщение", Shown(w, "Вх. " + std::to_string(n)));
        if (stem == "CheckBoxInfoR") {
            // Short output names, in the same order as kOutputNames, picked by the box's 1-based
            // number.
            static const char* const outputs[] = {"Р1", "Р2", "Вых.1", "Вых.2", "Вых.3", "Вых.4", "Вых.5"};
            return In("GroupBoxInfoMsgContent", "Информационное сообщение", Shown(w, outputs[n - 1]));
        }
        return {};
    case PageGroup::Power:
        if (w == "TrackBarDischargeWarn")
            return In("GroupBox1", "Аккумулятор", Fixed("Первая граница разряда"));
        if (w == "TrackBarDischargeAlarm")
            return In("GroupBox1", "Аккумулятор", Fixed("Вторая граница разряда"));
        return {};
    case PageGroup::Perimeter:
        if (w == "CheckBoxRedirectToOut")
            return {SharedPart(SharedTextId::MirrorCaptionPrefix, "Отображать режим (ОХРАНА/НАБЛЮДЕНИЕ) на выходе",
                               std::to_string(f.record))};
        if (stem == "CheckBoxInput" || w.find("LinkType") != std::string::npos) {
            // Drops the 8-character "LinkType" ending so the number before it is read;
            // "…3LinkType" gives input 3.
            const int input = TrailingNumber(w.substr(0, w.size() - std::string("LinkType").size()));
            return In("GroupBoxLinkedInsToPers", "Связанные с периметром входы",
                      Shown(w, "Вх. " + std::to_string(input)));
        }
        // Grid cells on a perimeter page are key-table cells.
        if (f.IsCell())
            return KeyCaption(f);
        return {};
    case PageGroup::Scenarios: return ScenarioCaption(f);
    case PageGroup::Output:
        if (w == "CheckBoxReleEn") {
            // Relays and outputs word it differently (EnabledWordList).
            const int kind = f.record < 2 ? 0 : 1;
            return {Entry(ListId::EnabledWordList, kind, kind == 0 ? "Разрешено" : "Разрешен")};
        }
        return {};
    case PageGroup::Profile: {
        // `n` is the control's trailing number, so "TrackBarProfHi2" gives "вход 2, верхняя
        // граница".
        const std::string input = "вход " + std::to_string(n);
        if (stem == "CheckBoxProfIn")
            return In("ProfInputsGroupBox", "Границы тревожной зоны", Fixed(input));
        if (stem == "TrackBarProfHi")
            return In("ProfInputsGroupBox", "Границы тревожной зоны", Fixed(input + ", верхняя граница"));
        if (stem == "TrackBarProfLo")
            return In("ProfInputsGroupBox", "Границы тревожной зоны", Fixed(input + ", нижняя граница"));
        return {};
    }
    case PageGroup::InputsCommon:
    // The common and per-input pages share these filter and mode-change rules.
    case PageGroup::Input:
        if (w == "ComboBoxActiveTriggerNum")
            return In("GroupBoxFiltr", "Фильтр ложных тревожных событий", Shown("Label103", "минимум"));
        if (w == "ComboBoxAlarmDelayTime")
            return In("GroupBoxFiltr", "Фильтр ложных тревожных событий", Shown("Label99", "активизации за время"));
        if (w == "ComboBoxActArmDisMode")
            return {Fixed("Смена режима при переходе в активное состояние")};
        if (w == "ComboBoxPassArmDisMode")
            return {Fixed("Смена режима при возврате в пассивное состояние")};
        return {};
    case PageGroup::SystemParameters:
        if (w == "EditCALVAL")
            return In("GroupBox24", "Калибровочное значение хода часов", Fixed("период коррекции, секунд"));
        if (w == "ComboBoxCALDIR")
            return In("GroupBox24", "Калибровочное значение хода часов", Fixed("направление коррекции"));
        return {};
    default: return {};
    }
}

// Built on first use. C++ static initialisation runs this once, even when several threads call at
// the same time. Fields whose Build result is empty are left out.
const std::unordered_map<const CatalogueField*, Parts>& Table()
{
    // Keyed by address, so only fields from Catalogue's own storage are ever found; a copy of a
    // field finds nothing.
    static const auto table = [] {
        std::unordered_map<const CatalogueField*, Parts> t;
        for (BlockId b : {BlockId::MainImage, BlockId::SystemParameters})
            for (const CatalogueField& f : Catalogue(b))
                if (Parts parts = Build(f); !parts.empty())
                    t.emplace(&f, std::move(parts));
        return t;
    }();
    return table;
}

} // namespace

const std::vector<CaptionPart>& CaptionParts(const CatalogueField& field)
{
    // A field without a caption gets a reference to one shared empty list, so the reference
    // returned is always valid.
    static const Parts none;
    const auto& table = Table();
    const auto it = table.find(&field);
    return it == table.end() ? none : it->second;
}

std::string CaptionText(const std::string& utf8)
{
    // Trims spaces at both ends, then trailing colons and spaces, so "  PIN код: " gives "PIN
    // код". Empty or all-space input gives an empty string. Only the space character is trimmed.
    std::size_t first = utf8.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    std::string t = utf8.substr(first, utf8.find_last_not_of(' ') - first + 1);
    while (!t.empty() && (t.back() == ':' || t.back() == ' '))
        t.pop_back();
    return t;
}

std::string FieldCaption(const CatalogueField& field)
{
    std::string caption;
    // A field without parts gives an empty string. The separator goes only between parts, never
    // before the first.
    for (const CaptionPart& part : CaptionParts(field)) {
        if (!caption.empty())
            caption += kCaptionSeparator;
        caption += CaptionText(part.builtIn);
    }
    return caption;
}

const CatalogueField* FieldOfControl(BlockId block, int pageIndex, const std::string& controlName)
{
    // Pages look their fields up on every encode and decode: one index, built once.
    using Key = std::tuple<int, int, std::string>;
    // Keys are (block, page, name) for every page below kNodeCount in both blocks.
    static const auto index = [] {
        std::map<Key, const CatalogueField*> m;
        for (BlockId b : {BlockId::MainImage, BlockId::SystemParameters})
            for (int page = 0; page < kNodeCount; ++page) {
                const std::vector<const CatalogueField*> fields = PageFields(b, page);
                // Control names first: a widget name only finds what no control name does.
                for (const CatalogueField* f : fields)
                    m.emplace(Key{int(b), page, f->control}, f);
                // emplace keeps the first entry for a key. So when two fields on one page share a
                // widget name, the one earlier in PageFields order is found.
                for (const CatalogueField* f : fields)
                    m.emplace(Key{int(b), page, f->Widget()}, f);
            }
        return m;
    }();
    // nullptr when no field of that block and page has this name.
    const auto it = index.find(Key{int(block), pageIndex, controlName});
    return it == index.end() ? nullptr : it->second;
}

} // namespace krv
