/*
 * Builds the flat catalogue of every field in the two configuration blocks and answers lookups on
 * it. Record layouts are declared as FieldDef tables with record-relative offsets (or absolute
 * ones when placed at base 0). Builder expands each table's repeated groups at the bases given by
 * the record lists, resolving names, byte offsets and bit positions into CatalogueField entries.
 * BuildMainImage adds layouts in a fixed order, so the vector's order is significant:
 * OutputFieldOf looks at the entry just before an action field, and FindField keeps the first
 * entry of a duplicate key. Catalogue builds each vector once, and the other functions either
 * search it or read an image through the fields' places.
 */
#include "Catalogue.h"

#include "ConfigStore.h"
#include "PageTable.h"
#include "Records.h"

#include <map>
#include <stdexcept>

namespace krv {
namespace {

// One declared field of a record layout. Offsets are relative to the record.
// A field with repeat > 1 stands for a group: instance i sits at
// offset + i * offsetStep and shift + i * shiftStep, and "{}" in its name
// becomes first + i. "{r}" becomes the 1-based record number.
struct FieldDef {
    // Name pattern of the control; "{}" and "{r}" are filled in by Builder::Add. Reserved and
    // written-zero fields get a generated name instead.
    const char* control = "";
    // Byte offset within the record; the layout's base is added by Builder::Add.
    std::uint16_t offset = 0;
    // Number of bytes the field's bits are taken from.
    std::uint8_t width = 1;
    // Lowest bit of the field within its `width` bytes.
    std::uint8_t shift = 0;
    std::uint8_t bits = 8; // 0: whole bytes
    // Reserved unless a helper below sets another kind.
    FieldKind kind = FieldKind::Reserved;
    Special special = Special::None;
    ListId list = ListId::None;
    Trim trim = Trim::Both;
    RangeRule range{};
    Display display = Display::Auto;
    // Instances this entry expands to; Builder::Record loops 0..repeat-1.
    std::uint8_t repeat = 1;
    // Number substituted for "{}" in instance 0. For example, 9 for the profile entries of inputs
    // 9-16.
    std::uint8_t first = 1;
    // Bytes added to the offset per instance.
    std::uint8_t offsetStep = 0;
    // Bits added to the shift per instance.
    std::uint8_t shiftStep = 0;

    // Returns a copy, so a helper's result can be chained in a constant table. For example,
    // SpecialRule(..., 22, 2, 0, 1).Repeat(8, 0, 1) gives eight one-bit fields at bits 0..7 of the
    // same two bytes. All arguments are narrowed to 8 bits.
    constexpr FieldDef Repeat(int count, int offStep, int bitStep, int firstNumber = 1) const
    {
        FieldDef f = *this;
        f.repeat = std::uint8_t(count);
        f.offsetStep = std::uint8_t(offStep);
        f.shiftStep = std::uint8_t(bitStep);
        f.first = std::uint8_t(firstNumber);
        return f;
    }
    // Overrides only how the value is displayed. The temperature borders use it so that the range
    // -40..90 is shown as signed.
    constexpr FieldDef Show(Display d) const
    {
        FieldDef f = *this;
        f.display = d;
        return f;
    }
};

// A byte string of `width` bytes; bits 0 marks whole-byte access, and `trim` tells how padding is
// treated.
constexpr FieldDef Text(const char* c, int off, int width, Trim trim = Trim::Both)
{
    return {.control = c,
            .offset = std::uint16_t(off),
            .width = std::uint8_t(width),
            .bits = 0,
            .kind = FieldKind::Text,
            .trim = trim};
}
// Phone numbers always occupy 16 whole bytes.
constexpr FieldDef Phone(const char* c, int off)
{
    return {.control = c, .offset = std::uint16_t(off), .width = 16, .bits = 0, .kind = FieldKind::Phone};
}
// An index into list `list`, `bits` wide starting at bit `shift`. `width` lets the bits lie beyond
// the first byte, as ComboBoxCALDIR does at bit 17 of a four-byte word.
constexpr FieldDef Item(const char* c, int off, int shift, int bits, ListId list, int width = 1)
{
    return {.control = c,
            .offset = std::uint16_t(off),
            .width = std::uint8_t(width),
            .shift = std::uint8_t(shift),
            .bits = std::uint8_t(bits),
            .kind = FieldKind::Item,
            .list = list};
}
// A single bit. A width above 1 lets a repeated flag run past bit 7: CheckBoxInfoIn{} covers bits
// 0..15 of bytes 2676-2677.
constexpr FieldDef Flag(const char* c, int off, int bit, int width = 1)
{
    return {.control = c,
            .offset = std::uint16_t(off),
            .width = std::uint8_t(width),
            .shift = std::uint8_t(bit),
            .bits = 1,
            .kind = FieldKind::Flag};
}
// `bits` may exceed 8: EditCALVAL takes 17 bits of a four-byte word, leaving bit 17 to
// ComboBoxCALDIR.
constexpr FieldDef Number(const char* c, int off, int width, int bits, RangeRule range)
{
    return {.control = c,
            .offset = std::uint16_t(off),
            .width = std::uint8_t(width),
            .bits = std::uint8_t(bits),
            .kind = FieldKind::Number,
            .range = range};
}
// A field whose value is handled by the rule `s` rather than a generic kind. The defaults describe
// one whole byte.
constexpr FieldDef SpecialRule(const char* c, Special s, int off, int width = 1, int shift = 0, int bits = 8,
                               ListId list = ListId::None)
{
    return {.control = c,
            .offset = std::uint16_t(off),
            .width = std::uint8_t(width),
            .shift = std::uint8_t(shift),
            .bits = std::uint8_t(bits),
            .kind = FieldKind::Special,
            .special = s,
            .list = list};
}
// Replaces any range rule with plain limits, with nonNumber 0 and wrapLow off.
constexpr FieldDef Ranged(FieldDef f, int min, int max)
{
    f.range = {.min = min, .max = max, .nonNumber = 0, .wrapLow = false};
    return f;
}
// Reserved whole bytes.
constexpr FieldDef Reserved(int off, int width)
{
    // The empty control is replaced in Builder::Add by a name built from the absolute offset.
    return {.control = "",
            .offset = std::uint16_t(off),
            .width = std::uint8_t(width),
            .bits = 0,
            .kind = FieldKind::Reserved};
}
// Reserved bits of one byte.
constexpr FieldDef ReservedBits(int off, int shift, int bits, int width = 1)
{
    return {.control = "",
            .offset = std::uint16_t(off),
            .width = std::uint8_t(width),
            .shift = std::uint8_t(shift),
            .bits = std::uint8_t(bits),
            .kind = FieldKind::Reserved};
}
// Declared like reserved bits but with kind WrittenZero, which gives it the "zero@" name prefix.
constexpr FieldDef ZeroBits(int off, int shift, int bits, int width = 1)
{
    FieldDef f = ReservedBits(off, shift, bits, width);
    f.kind = FieldKind::WrittenZero;
    return f;
}
// A whole-byte field that carries a name and display form but no edit kind.
constexpr FieldDef Kept(const char* c, int off, int width, Display d)
{
    return {.control = c,
            .offset = std::uint16_t(off),
            .width = std::uint8_t(width),
            .bits = 0,
            .kind = FieldKind::Kept,
            .display = d};
}

// Range rules of the typed numbers.
constexpr RangeRule kBalansMin{.min = 0, .max = 65535, .nonNumber = 0, .wrapLow = true};
// These rules hold only limits and flags; how min, max and wrapLow are applied is left to their
// users.
constexpr RangeRule kReqPeriod{.min = 0, .max = 255, .nonNumber = 0, .wrapLow = true};
constexpr RangeRule kModBus{.min = 1, .max = 247, .nonNumber = 0, .wrapLow = false};
constexpr RangeRule kCalVal{.min = 0, .max = 131071, .nonNumber = 0, .wrapLow = true};

// ---- layouts ------------------------------------------------------------------

const FieldDef kHeader[] = {
    Kept("ImageFormat", 0, 1, Display::Number),
    Kept("VersionMarker", 1, 8, Display::Text),
    Reserved(9, 3),
    ReservedBits(13, 5, 3),
    Reserved(15, 5),
};

// Fields of the page "Общие параметры соединений", absolute offsets.
const FieldDef kCommonConnections[] = {
    Item("ComboBoxCall2CallPauseX10S", 12, 0, 3, ListId::Call2CallPause),
    Flag("CheckBoxACK", 12, 3),
    Flag("CheckBoxControlOnlyList", 12, 4),
    Flag("CheckBoxDTMFControlOnlyList", 12, 5),
    Item("ComboBoxDialPriority", 12, 6, 2, ListId::DialPriority),
    Item("ComboBoxOutdatedMsgTime", 13, 0, 4, ListId::OutdatedMsgTime),
    Item("ComboBoxDATAProtocol", 13, 4, 1, ListId::DataProtocol),
    Number("EditModBusAddress", 14, 1, 8, kModBus),
    Text("MaskEditSysPassword", 20, 9),
    Text("MaskEditPIN", 29, 9),
    Text("MaskEditDTMFPass", 38, 5),
    Text("MaskEditPassword", 43, 9),
    Phone("MaskEditSMSCA", 52),
    Text("MaskEditBalansReqCMD", 2820, 9),
    Text("MaskEditBalansIdWord", 2829, 9, Trim::Leading),
    Number("EditBalansMinVal", 2838, 2, 16, kBalansMin),
    Number("EditReqPeriodH", 2840, 1, 8, kReqPeriod),
};

// Offsets are relative to each connection record. Each three-state box is split into two masks: a
// first mask at byte 22 or 30 and a ".checked" second mask two bytes further. PairThreeStateMasks
// joins them by name, so renaming one side alone makes the build throw. ComboBoxICToOUOutN sits
// just before ComboBoxICToOUScnN in byte 18, which is the order OutputFieldOf needs.
const FieldDef kConnection[] = {
    Phone("MaskEditPhone", 0),
    Item("ComboBoxTransportPriority", 16, 0, 2, ListId::TransportPriority),
    Item("ComboBoxGroupNum", 16, 2, 4, ListId::GroupNum),
    ReservedBits(16, 6, 2),
    Item("ComboBoxDialTranspWaitTime", 17, 0, 4, ListId::TranspWaitTime),
    Item("ComboBoxIncomungCallAction", 17, 4, 2, ListId::IncomingCallAction),
    ReservedBits(17, 6, 2),
    Item("ComboBoxICToOUOutN", 18, 0, 3, ListId::OutputNameList),
    Item("ComboBoxICToOUScnN", 18, 3, 5, ListId::OutputAction),
    Flag("CheckBoxNotACK", 19, 0),
    Flag("CheckBoxCallEn", 19, 1),
    Item("ComboBoxOnLineTime", 19, 2, 6, ListId::OnLineTime),
    Item("ComboBoxConnectionType", 20, 0, 2, ListId::ConnectionType),
    ReservedBits(20, 2, 6),
    Reserved(21, 1),
    SpecialRule("CheckBoxMaskDInput{}", Special::ThreeStateFirst, 22, 2, 0, 1).Repeat(8, 0, 1),
    ZeroBits(22, 8, 8, 2),
    SpecialRule("CheckBoxMaskDInput{}.checked", Special::ThreeStateSecond, 24, 2, 0, 1).Repeat(8, 0, 1),
    ZeroBits(24, 8, 8, 2),
    Flag("CheckBoxMaskDArm", 26, 0),
    Flag("CheckBoxMaskDArm2", 26, 1),
    Flag("CheckBoxMaskDArm3", 26, 2),
    Flag("CheckBoxMaskDArm4", 26, 3),
    Flag("CheckBoxMaskDDisarm", 26, 4),
    Flag("CheckBoxMaskDDisarm2", 26, 5),
    Flag("CheckBoxMaskDDisarm3", 26, 6),
    Flag("CheckBoxMaskDDisarm4", 26, 7),
    Flag("CheckBoxMaskCRestrictedArm", 27, 0),
    Flag("CheckBoxMaskDPower", 27, 1),
    Flag("CheckBoxMaskDTest", 27, 2),
    Flag("CheckBoxMaskDGPS", 27, 3),
    ReservedBits(27, 4, 4),
    Item("ComboBoxSMSTranspWaitTime", 28, 0, 4, ListId::TranspWaitTime),
    ReservedBits(28, 4, 4),
    SpecialRule("ComboBoxLang", Special::MessageLanguage, 29, 1, 0, 2, ListId::MessageLanguage),
    Item("ComboBoxUserId", 29, 2, 1, ListId::UserId),
    Flag("CheckBoxDebugMode", 29, 3),
    Flag("CheckBoxSMSEn", 29, 4),
    Flag("CheckBoxJointUse", 29, 5),
    ReservedBits(29, 6, 2),
    SpecialRule("CheckBoxMaskSInput{}", Special::ThreeStateFirst, 30, 2, 0, 1).Repeat(8, 0, 1),
    ZeroBits(30, 8, 8, 2),
    SpecialRule("CheckBoxMaskSInput{}.checked", Special::ThreeStateSecond, 32, 2, 0, 1).Repeat(8, 0, 1),
    ZeroBits(32, 8, 8, 2),
    Flag("CheckBoxMaskSArm", 34, 0),
    Flag("CheckBoxMaskSArm2", 34, 1),
    Flag("CheckBoxMaskSArm3", 34, 2),
    Flag("CheckBoxMaskSArm4", 34, 3),
    Flag("CheckBoxMaskSDisarm", 34, 4),
    Flag("CheckBoxMaskSDisarm2", 34, 5),
    Flag("CheckBoxMaskSDisarm3", 34, 6),
    Flag("CheckBoxMaskSDisarm4", 34, 7),
    Flag("CheckBoxMaskSRestrictedArm", 35, 0),
    Flag("CheckBoxMaskSPower", 35, 1),
    Flag("CheckBoxMaskSTest", 35, 2),
    Flag("CheckBoxMaskSGPS", 35, 3),
    Flag("CheckBoxMaskSProfile", 35, 4),
    ReservedBits(35, 5, 3),
};

// Absolute offsets, placed at base 0.
const FieldDef kInputsCommon[] = {
    Item("ComboBoxPortPwrSensAllOn", 356, 0, 1, ListId::PortPwrSensAllOn),
    Item("ComboBoxLoopPwrResetTime", 356, 1, 3, ListId::LoopPwrResetTime),
    Item("ComboBoxNoScaningTimeAftArm", 356, 4, 4, ListId::NoScaningTimeAftArm),
    Item("ComboBoxNoScaningTimeAftReset", 357, 0, 3, ListId::NoScaningTimeAftReset),
    ReservedBits(357, 3, 5),
    Reserved(358, 2),
};

// Byte 56 (perimeter links) is declared with the perimeter pages.
const FieldDef kInput[] = {
    Text("ComboBoxSensName", 0, 17, Trim::None),
    Text("ComboBoxSensActSt", 17, 17, Trim::None),
    Text("ComboBoxSensPassSt", 34, 17, Trim::None),
    Reserved(51, 1),
    Item("ComboBoxAverageTime", 52, 0, 4, ListId::AverageTime),
    Item("ComboBoxSensActLevel", 52, 4, 3, ListId::SensActLevel),
    Flag("CheckBox24HZone", 52, 7),
    Ranged(SpecialRule("UpDownRecoveryTime", Special::Spinner, 53, 1, 0, 6), 0, 63),
    ReservedBits(53, 6, 2),
    Item("ComboBoxDelayTime", 54, 0, 6, ListId::DelayTime),
    Item("ComboBoxReleToAlarm", 54, 6, 2, ListId::ReleToAlarm),
    ReservedBits(55, 0, 1),
    Item("ComboBoxSensType", 55, 1, 3, ListId::SensType),
    ReservedBits(55, 4, 4),
    Reserved(57, 1),
    Ranged(SpecialRule("TrackBarLoBarrier", Special::Threshold, 58, 2, 0, 16), 0, 4095),
    Ranged(SpecialRule("TrackBarHiBarrier", Special::Threshold, 60, 2, 0, 16), 0, 4095),
    Item("ComboBoxActiveTriggerNum", 62, 0, 2, ListId::ActiveTriggerNum),
    Flag("CheckBoxNotArmingAsActive", 62, 2),
    ReservedBits(62, 3, 1),
    Item("ComboBoxListenNum", 62, 4, 4, ListId::ListenNum),
    Item("ComboBoxSensorPwrSource", 63, 0, 2, ListId::SensorPwrSource),
    Item("ComboBoxAlarmTry", 63, 2, 2, ListId::AlarmTry),
    Item("ComboBoxActArmDisMode", 63, 4, 2, ListId::ArmDisMode),
    Item("ComboBoxPassArmDisMode", 63, 6, 2, ListId::ArmDisMode),
    Item("ComboBoxAlarmDelayTime", 64, 0, 4, ListId::AlarmDelayTime),
    Flag("CheckBoxActiveToGPS", 64, 4),
    ReservedBits(64, 5, 3),
    Reserved(65, 3),
    SpecialRule("MaskEditMinVal", Special::ScaleFloat, 68, 4, 0, 0),
    SpecialRule("MaskEditMaxVal", Special::ScaleFloat, 72, 4, 0, 0),
    Item("ComboBoxActRele{}", 76, 0, 8, ListId::OutputAction).Repeat(7, 1, 0),
    Item("ComboBoxPassRele{}", 83, 0, 8, ListId::OutputAction).Repeat(7, 1, 0),
    Reserved(90, 2),
};

// Offsets are relative to each output record.
const FieldDef kOutput[] = {
    Text("ComboBoxReleName", 0, 17, Trim::None),
    Text("ComboBoxReleNameAct", 17, 17, Trim::None),
    Text("ComboBoxReleNameDeact", 34, 17, Trim::None),
    Item("ComboBoxCommType", 51, 0, 5, ListId::CommType),
    Flag("CheckBoxReleEn", 51, 5),
    Flag("CheckBoxReleInversion", 51, 6),
    Flag("CheckBoxRemoteControlEn", 51, 7),
};

// One record per scenario row: a 16-bit count at 0, then 16 steps at 2, 4, …, 32. For row 0, step
// instance 2 becomes "StringGrid2[1].step3" at offset 6.
const FieldDef kScenario[] = {
    SpecialRule("StringGrid2[{r}].count", Special::ScenarioCount, 0, 2, 0, 16),
    SpecialRule("StringGrid2[{r}].step{}", Special::ScenarioStep, 2, 2, 0, 16).Repeat(16, 2, 0),
};

// Absolute offsets.
const FieldDef kClock[] = {
    SpecialRule("ComboBoxTimeZone", Special::TimeZone, 2672, 1, 0, 8, ListId::TimeZone),
    Flag("CheckBoxDSTEnable", 2673, 0),
    ReservedBits(2673, 1, 7),
    Reserved(2674, 2),
    Flag("CheckBoxInfoIn{}", 2676, 0, 2).Repeat(16, 0, 1),
    Flag("CheckBoxInfoR{}", 2678, 0).Repeat(7, 0, 1),
    ZeroBits(2678, 7, 1),
    Reserved(2679, 1),
};

// Each grid column is named after its heading. CellOfRow and TaskControls look up "Вкл", the
// weekdays, "Действие" and "Параметр" by these exact names. A renamed column reads as 0 there, so
// its row would never count as controlling an output.
const FieldDef kTaskRow[] = {
    SpecialRule("StringGrid3[{r}].Вкл", Special::TaskEnabled, 0, 1, 0, 1),
    ZeroBits(0, 1, 7),
    Reserved(1, 3),
    Flag("StringGrid3[{r}].Пн", 4, 0),
    Flag("StringGrid3[{r}].Вт", 4, 1),
    Flag("StringGrid3[{r}].Ср", 4, 2),
    Flag("StringGrid3[{r}].Чт", 4, 3),
    Flag("StringGrid3[{r}].Пт", 4, 4),
    Flag("StringGrid3[{r}].Сб", 4, 5),
    Flag("StringGrid3[{r}].Вс", 4, 6),
    ReservedBits(4, 7, 1),
    SpecialRule("StringGrid3[{r}].Час", Special::TaskHour, 5, 1, 0, 5),
    ReservedBits(5, 5, 3),
    SpecialRule("StringGrid3[{r}].Минута", Special::TaskMinute, 6, 1, 0, 6),
    ReservedBits(6, 6, 2),
    Reserved(7, 5),
    Flag("StringGrid3[{r}].Тест", 12, 0),
    Flag("StringGrid3[{r}].Инфо", 12, 1),
    SpecialRule("StringGrid3[{r}].Действие", Special::TaskAction, 12, 1, 2, 6),
    SpecialRule("StringGrid3[{r}].Параметр", Special::TaskParameter, 13),
    SpecialRule("StringGrid3[{r}].Доп. параметр", Special::TaskOutputAction, 14, 1, 0, 8, ListId::OutputAction),
    Reserved(15, 1),
};

// Page "Питание, температура, индикация, контроль вскрытия", absolute offsets.
// Bits 4-6 of byte 2817 are declared with the perimeter pages.
const FieldDef kPower[] = {
    Item("ComboBoxPowerSignAverTime", 2808, 0, 3, ListId::PowerSignAverTime),
    Flag("CheckBoxExtPowerFault", 2808, 3),
    Item("ComboBoxRecoveryTime", 2808, 4, 3, ListId::RecoveryTime),
    Flag("CheckBoxExtPowerRec", 2808, 7),
    Flag("CheckBoxAsFaultSendGPSPos", 2809, 0),
    ReservedBits(2809, 1, 7),
    Item("ComboBoxFltBrdArriveOut", 2810, 0, 3, ListId::OutputNameList),
    Item("ComboBoxFltBrdArriveScn", 2810, 3, 5, ListId::OutputAction),
    Item("ComboBoxFltBrdRecoveryOut", 2811, 0, 3, ListId::OutputNameList),
    Item("ComboBoxFltBrdRecoveryScn", 2811, 3, 5, ListId::OutputAction),
    Ranged(SpecialRule("TrackBarDischargeAlarm", Special::DischargeBorder, 2812, 1, 0, 7), 0, 100),
    Flag("CheckBoxBatteryDischargeAlarmEventEn", 2812, 7),
    Ranged(SpecialRule("TrackBarDischargeWarn", Special::DischargeBorder, 2813, 1, 0, 7), 0, 100),
    Flag("CheckBoxBatteryDischargeWarnEventEn", 2813, 7),
    Flag("CheckBoxAsDischargeSendGPSPos", 2814, 0),
    ReservedBits(2814, 1, 7),
    Item("ComboBoxDischAlarmBrdArrOut", 2815, 0, 3, ListId::OutputNameList),
    Item("ComboBoxDischAlarmBrdArrScn", 2815, 3, 5, ListId::OutputAction),
    Item("ComboBoxDischWarnBrdArrOut", 2816, 0, 3, ListId::OutputNameList),
    Item("ComboBoxDischWarnBrdArrScn", 2816, 3, 5, ListId::OutputAction),
    Item("ComboBoxIndFunction", 2817, 0, 2, ListId::IndFunction),
    Flag("CheckBoxAlarmBlinking", 2817, 2),
    Flag("CheckBoxDisableLedsAtCoverClose", 2817, 3),
    Flag("CheckBoxShowActiveInsToArmOut", 2817, 7),
    Flag("CheckBoxTemperatureEvent", 2842, 0),
    ReservedBits(2842, 1, 7),
    Ranged(SpecialRule("TrackBarTemperatLowBorder", Special::TemperatureBorder, 2843), -40, 90).Show(Display::Signed),
    Ranged(SpecialRule("TrackBarTemperatHiBorder", Special::TemperatureBorder, 2844), -40, 90).Show(Display::Signed),
    SpecialRule("ComboBoxLoBorderLevel", Special::TemperatureLevel, 2845, 1, 0, 8, ListId::TemperatureLevel),
    Item("ComboBoxLoBorderOut", 2846, 0, 3, ListId::OutputNameList),
    Item("ComboBoxLoBorderScn", 2846, 3, 5, ListId::OutputAction),
    SpecialRule("ComboBoxHiBorderLevel", Special::TemperatureLevel, 2847, 1, 0, 8, ListId::TemperatureLevel),
    Item("ComboBoxHiBorderOut", 2848, 0, 3, ListId::OutputNameList),
    Item("ComboBoxHiBorderScn", 2848, 3, 5, ListId::OutputAction),
    Flag("CheckBoxTamperEnable", 2849, 0),
    Flag("CheckBoxTamperInversion", 2849, 1),
    ReservedBits(2849, 2, 6),
    Item("ComboBoxTamperActOutN", 2850, 0, 3, ListId::OutputNameList),
    Item("ComboBoxTamperActScnN", 2850, 3, 5, ListId::OutputAction),
};

// Bytes no page reads or writes, absolute offsets.
const FieldDef kLooseReserved[] = {
    Reserved(2818, 2), Reserved(2841, 1), Reserved(2851, 1), Reserved(3080, 7), Reserved(3291, 1),
};

// Kept byte blocks at absolute offsets that no page reads or writes; they are catalogued with
// kNoPage.
const FieldDef kGprs[] = {
    Kept("GprsAccessPoint", 2852, 33, Display::Text),
    Kept("GprsLogin", 2885, 17, Display::Text),
    Kept("GprsPassword", 2902, 17, Display::Text),
    Kept("GprsParameters", 2919, 161, Display::Hex),
};

// Offsets are relative to each perimeter record. Bits in other records that belong to a perimeter
// are added per perimeter in BuildMainImage.
const FieldDef kPerimeter[] = {
    Text("ComboBoxPerimetrName", 0, 17, Trim::None),
    Ranged(SpecialRule("UpDownPerimDelayARM", Special::Spinner, 17), 0, 240),
    SpecialRule("GroupBox46", Special::PerimeterMode, 18),
    Item("ComboBoxPArmToRele{}", 19, 0, 8, ListId::OutputAction).Repeat(7, 1, 0),
    Item("ComboBoxPDisarmToRele{}", 26, 0, 8, ListId::OutputAction).Repeat(7, 1, 0),
    Item("ComboBoxPCDtoRele{}", 33, 0, 8, ListId::OutputAction).Repeat(7, 1, 0),
    Reserved(40, 7),
    Item("ComboBoxPArmToProfile", 47, 0, 8, ListId::ProfileAction),
    Item("ComboBoxPDisarmToProfile", 48, 0, 8, ListId::ProfileAction),
    Item("ComboBoxPCDtoProfile", 49, 0, 8, ListId::ProfileAction),
    ZeroBits(50, 0, 8),
};

// The parts of a key slot every perimeter page writes; the permission bits of
// byte 25 are declared per perimeter page.
const FieldDef kKeySlot[] = {
    SpecialRule("StringGridPerimTouch[{r}].Код ключа TOUCH", Special::KeyCode, 0, 8, 0, 0),
    Text("StringGridPerimTouch[{r}].Имя пользователя", 8, 17, Trim::None),
    SpecialRule("StringGridPerimTouch[{r}].Проф.", Special::KeyProfile, 26, 1, 0, 4),
    ReservedBits(26, 4, 4),
    Reserved(27, 5),
};

// Eight input entries of 6 bytes each start at 18, so instance i of CheckBoxProfIn{} is at byte 18
// + 6i. The kept entries for inputs 9-16 continue the same stride from 66.
const FieldDef kProfile[] = {
    Text("ComboBoxProfileName", 0, 17, Trim::None),
    Reserved(17, 1),
    Flag("CheckBoxProfIn{}", 18, 0).Repeat(8, 6, 0),
    ReservedBits(18, 1, 7).Repeat(8, 6, 0),
    Reserved(19, 1).Repeat(8, 6, 0),
    Ranged(SpecialRule("TrackBarProfLo{}", Special::Threshold, 20, 2, 0, 16), 0, 4095).Repeat(8, 6, 0),
    Ranged(SpecialRule("TrackBarProfHi{}", Special::Threshold, 22, 2, 0, 16), 0, 4095).Repeat(8, 6, 0),
    // Entries of inputs 9-16 have no controls; they travel unchanged.
    Kept("ProfileInput{}.flags", 66, 1, Display::Hex).Repeat(8, 6, 0, 9),
    Kept("ProfileInput{}.reserved", 67, 1, Display::Hex).Repeat(8, 6, 0, 9),
    Kept("ProfileInput{}.low", 68, 2, Display::Number).Repeat(8, 6, 0, 9),
    Kept("ProfileInput{}.high", 70, 2, Display::Number).Repeat(8, 6, 0, 9),
    Item("ComboBoxProfileToR{}", 114, 0, 8, ListId::OutputAction).Repeat(7, 1, 0),
    Reserved(121, 1),
};

// The second block's layout; offsets are relative to its start.
const FieldDef kSystemParameters[] = {
    Number("EditCALVAL", 0, 4, 17, kCalVal),
    Item("ComboBoxCALDIR", 0, 17, 1, ListId::CalDir, 4),
    ReservedBits(0, 18, 14, 4),
    Item("ComboBoxBatteryType", 4, 0, 1, ListId::BatteryType),
    ReservedBits(4, 1, 7),
    Flag("CheckBoxFWUpdateEnable", 5, 0),
    ReservedBits(5, 1, 7),
    Flag("CheckBoxCRCCheckDisable", 6, 0),
    ReservedBits(6, 1, 7),
    Reserved(7, 17),
};

// ---- flattening -----------------------------------------------------------------

std::string Replace(std::string s, const std::string& what, const std::string& with)
{
    // Searching resumes after the inserted text, so a replacement that itself contains `what` is
    // not expanded again.
    for (auto pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + with.size()))
        s.replace(pos, what.size(), with);
    return s;
}

// Appends expanded fields to a vector the caller owns; the vector must outlive the Builder.
class Builder {
public:
    explicit Builder(std::vector<CatalogueField>& out) : m_out(out) {}

    // Adds every field of `layout` for a record at `base`.
    template <std::size_t N>
    void Record(const FieldDef (&layout)[N], int base, const std::string& page, int pageIndex, int record = 0)
    {
        // Every layout entry produces `repeat` fields, in declaration order, instance by instance.
        for (const FieldDef& def : layout)
            for (int i = 0; i < def.repeat; ++i)
                Add(def, base, page, pageIndex, record, i);
    }

    // `extraShift` moves a field's bits without changing its name, as the perimeter fields do with
    // 2 * p. `controlOverride` replaces def.control and is copied at once, so a temporary string's
    // c_str() is enough.
    void Add(const FieldDef& def, int base, const std::string& page, int pageIndex, int record, int instance,
             int extraShift = 0, const char* controlOverride = nullptr)
    {
        CatalogueField f;
        f.page = page;
        f.pageIndex = pageIndex;
        f.record = record;
        f.instance = instance;
        std::string control = controlOverride ? controlOverride : def.control;
        if (def.kind == FieldKind::Reserved || def.kind == FieldKind::WrittenZero) {
            const int at = base + def.offset + instance * def.offsetStep;
            control = (def.kind == FieldKind::Reserved ? "reserved@" : "zero@") + std::to_string(at);
            if (def.bits != 0)
                control += "." + std::to_string(def.shift) + "-" + std::to_string(def.shift + def.bits - 1);
        }
        // "{r}" is the 1-based record number and "{}" is first + instance. For example,
        // ComboBoxPArmToRele{} of perimeter 0, instance 6, becomes "ComboBoxPArmToRele7".
        control = Replace(control, "{r}", std::to_string(record + 1));
        control = Replace(control, "{}", std::to_string(def.first + instance));
        f.control = control;
        // Example: ComboBoxActRele{} of an input record at base B, instance 2, sits at byte B + 76
        // + 2 = B + 78. The sum is narrowed to 16 bits.
        f.at.offset = std::uint16_t(base + def.offset + instance * def.offsetStep);
        f.at.width = def.width;
        // Example: the link field of perimeter 3 has shift 0 and extraShift 6, so it reads bits
        // 6-7 of the input's byte 56.
        f.at.shift = std::uint8_t(def.shift + instance * def.shiftStep + extraShift);
        f.at.bits = def.bits;
        // The remaining attributes are copied unchanged from the definition. An output-action
        // group that repeats once per output record acts on the output whose number is its
        // instance; other fields keep the `output` default.
        f.kind = def.kind;
        f.special = def.special;
        f.list = def.list;
        f.trim = def.trim;
        f.range = def.range;
        f.display = def.display;
        // A reaction declared once per output acts on the output of its instance.
        if (def.list == ListId::OutputAction && def.repeat == kOutputRecords.count)
            f.output = instance;
        m_out.push_back(std::move(f));
    }

private:
    std::vector<CatalogueField>& m_out;
};

// A three-state box's first-mask field carries the place of its second-mask bit.
void PairThreeStateMasks(std::vector<CatalogueField>& fields)
{
    // Pointers into `fields` stay valid because the vector is not resized while the map is used.
    std::map<std::string, CatalogueField*> first;
    for (CatalogueField& f : fields)
        if (f.special == Special::ThreeStateFirst)
            first[f.Key()] = &f;
    for (const CatalogueField& f : fields)
        if (f.special == Special::ThreeStateSecond) {
            // The second mask's page and widget must equal the first mask's key. When several
            // second masks match one first mask, the last one's place is kept.
            const auto it = first.find(f.page + " / " + f.Widget());
            // Thrown during the first Catalogue call, so a mismatched pair in kConnection stops
            // every lookup.
            if (it == first.end())
                throw std::logic_error("three-state mask without its first mask: " + f.Key());
            it->second->paired = f.at;
        }
}

// The node text of a group's page, which names the page its fields are shown under.
std::string GroupPageName(PageGroup group, int record = 0) { return PageName(PageOf(group, record)); }

// The order of these calls fixes the catalogue order. FindField keeps the first of equal keys, and
// OutputFieldOf relies on neighbours, so moving blocks around can change lookups.
std::vector<CatalogueField> BuildMainImage()
{
    using G = PageGroup;
    std::vector<CatalogueField> out;
    Builder b(out);
    // The header belongs to no page.
    b.Record(kHeader, 0, "Заголовок", kNoPage);
    b.Record(kCommonConnections, 0, GroupPageName(G::ConnectionsCommon), PageOf(G::ConnectionsCommon));
    for (int r = 0; r < kConnectionRecords.count; ++r)
        b.Record(kConnection, int(kConnectionRecords.At(r)), GroupPageName(G::Connection, r), PageOf(G::Connection, r),
                 r);
    b.Record(kInputsCommon, 0, GroupPageName(G::InputsCommon), PageOf(G::InputsCommon));
    // Inputs 9-16 have no page; their records travel unchanged.
    for (int r = 0; r < kInputRecords.count; ++r) {
        // Inputs without a page get a "Вход N" name and kNoPage, so ActionsOnOutput skips their
        // reactions.
        const int page = PageOf(G::Input, r);
        b.Record(kInput, int(kInputRecords.At(r)),
                 page >= 0 ? GroupPageName(G::Input, r) : "Вход " + std::to_string(r + 1), page >= 0 ? page : kNoPage,
                 r);
    }
    for (int r = 0; r < kOutputRecords.count; ++r)
        b.Record(kOutput, int(kOutputRecords.At(r)), GroupPageName(G::Output, r), PageOf(G::Output, r), r);
    // All scenario rows share one page and differ only by record number.
    for (int r = 0; r < kScenarioRecords.count; ++r)
        b.Record(kScenario, int(kScenarioRecords.At(r)), GroupPageName(G::Scenarios), PageOf(G::Scenarios), r);
    b.Record(kClock, 0, GroupPageName(G::Clock), PageOf(G::Clock));
    // The scheduler rows are shown on the clock page as grid rows.
    for (int r = 0; r < kTaskRows.count; ++r)
        b.Record(kTaskRow, int(kTaskRows.At(r)), GroupPageName(G::Clock), PageOf(G::Clock), r);
    b.Record(kPower, 0, GroupPageName(G::Power), PageOf(G::Power));
    b.Record(kLooseReserved, 0, "Резерв", kNoPage);
    b.Record(kGprs, 0, "GPRS", kNoPage);

    for (int p = 0; p < kPerimeterRecords.count; ++p) {
        const std::string page = GroupPageName(G::Perimeter, p);
        const int pageIndex = PageOf(G::Perimeter, p);
        b.Record(kPerimeter, int(kPerimeterRecords.At(p)), page, pageIndex, p);
        // The mode mirror bit of perimeters 2-4 in byte 2817.
        if (p > 0) {
            // Perimeter p uses bit 3 + p of byte 2817: p = 1 gives bit 4 and p = 3 gives bit 6,
            // which are the bits kPower leaves out.
            const FieldDef mirror = Flag("CheckBoxRedirectToOut", 2817, 3 + p);
            b.Add(mirror, 0, page, pageIndex, p, 0);
        }
        // The link of each input to this perimeter: two bits of input byte 56.
        for (int n = 0; n < kInputRecords.count; ++n) {
            // Each input's byte 56 holds two bits per perimeter. For perimeter p the field is
            // shifted by 2 * p; `first` is set to n + 1 so that instance 0 is named after input n
            // + 1.
            FieldDef link = SpecialRule("CheckBoxInput{}LinkType", Special::PerimeterLink, 56, 1, 0, 2);
            link.first = std::uint8_t(n + 1);
            b.Add(link, int(kInputRecords.At(n)), page, pageIndex, p, 0, 2 * p);
        }
        // The permission bits of each key slot for this perimeter.
        for (int k = 0; k < kKeySlots.count; ++k) {
            const std::string row = "StringGridPerimTouch[" + std::to_string(k + 1) + "]";
            // Byte 25 of each key slot holds two bits per perimeter: bit 2p for column "О" and bit
            // 2p + 1 for column "Н".
            b.Add(Flag("", 25, 0), int(kKeySlots.At(k)), page, pageIndex, p, 0, 2 * p, (row + ".О").c_str());
            b.Add(Flag("", 25, 1), int(kKeySlots.At(k)), page, pageIndex, p, 0, 2 * p, (row + ".Н").c_str());
        }
    }
    // The shared key columns are tagged kEveryPerimeterPage, so PageFields adds them to each
    // perimeter page.
    for (int k = 0; k < kKeySlots.count; ++k)
        b.Record(kKeySlot, int(kKeySlots.At(k)), "Ключи TouchMemory", kEveryPerimeterPage, k);
    for (int r = 0; r < kProfileRecords.count; ++r)
        b.Record(kProfile, int(kProfileRecords.At(r)), GroupPageName(G::Profile, r), PageOf(G::Profile, r), r);
    // Pairing must come after every three-state field has been added.
    PairThreeStateMasks(out);
    return out;
}

std::vector<CatalogueField> BuildSystemParameters()
{
    std::vector<CatalogueField> out;
    Builder b(out);
    b.Record(kSystemParameters, 0, GroupPageName(PageGroup::SystemParameters), kSystemParametersPage);
    return out;
}

} // namespace

// Both vectors are built on the first call and live for the whole program. Field addresses
// therefore stay fixed, which BlockOf and OutputFieldOf depend on. Any block other than MainImage
// returns the system parameters.
const std::vector<CatalogueField>& Catalogue(BlockId block)
{
    static const std::vector<CatalogueField> main = BuildMainImage();
    static const std::vector<CatalogueField> system = BuildSystemParameters();
    return block == BlockId::MainImage ? main : system;
}

// Fields are returned in catalogue order. A perimeter page also gets the kEveryPerimeterPage
// key-slot fields.
std::vector<const CatalogueField*> PageFields(BlockId block, int pageIndex)
{
    std::vector<const CatalogueField*> fields;
    const bool perimeterPage = InGroup(pageIndex, PageGroup::Perimeter);
    for (const CatalogueField& f : Catalogue(block))
        if (f.pageIndex == pageIndex || (perimeterPage && f.pageIndex == kEveryPerimeterPage))
            fields.push_back(&f);
    return fields;
}

const CatalogueField* FindField(BlockId block, const std::string& key)
{
    // Built once over both blocks and keyed by block and Key(). emplace keeps the first field when
    // two fields share a key.
    static const auto index = [] {
        std::map<std::pair<int, std::string>, const CatalogueField*> m;
        for (BlockId b : {BlockId::MainImage, BlockId::SystemParameters})
            for (const CatalogueField& f : Catalogue(b))
                m.emplace(std::pair{int(b), f.Key()}, &f);
        return m;
    }();
    const auto it = index.find({int(block), key});
    return it == index.end() ? nullptr : it->second;
}

std::size_t BlockSize(BlockId block) { return block == BlockId::MainImage ? kMainImageSize : kSystemParametersSize; }

BlockId BlockOf(const CatalogueField& field)
{
    const std::vector<CatalogueField>& system = Catalogue(BlockId::SystemParameters);
    // Decided by address: any field outside the system vector, including a copy of a system field,
    // counts as MainImage.
    return &field >= system.data() && &field < system.data() + system.size() ? BlockId::SystemParameters
                                                                             : BlockId::MainImage;
}

const CatalogueField* CellOfRow(const CatalogueField& field, const std::string& column)
{
    // Finds the cell in the same grid row by appending "." + column to the row field's page and
    // widget. For example, "Действие" finds the action cell of that scheduler row. Returns nullptr
    // when the row has no such column.
    return FindField(BlockOf(field), field.page + " / " + field.Widget() + "." + column);
}

namespace {

// The output field declared with an action field in the same byte, or nullptr.
const CatalogueField* OutputFieldOf(const CatalogueField& action)
{
    // `action` must be an element of the main catalogue, because its index is taken by address
    // difference.
    const std::vector<CatalogueField>& all = Catalogue(BlockId::MainImage);
    const std::size_t i = std::size_t(&action - all.data());
    if (i == 0)
        return nullptr;
    const CatalogueField& before = all[i - 1];
    // Only the entry declared directly before counts, and it must be an OutputNameList field in
    // the same byte. For example, ComboBoxFltBrdArriveScn at 2810 finds ComboBoxFltBrdArriveOut,
    // declared just before it at 2810.
    return before.list == ListId::OutputNameList && before.at.offset == action.at.offset ? &before : nullptr;
}

// A scheduler row controls output k: it is on, has a weekday and its action is output control of k.
bool TaskControls(std::span<const std::uint8_t> image, const CatalogueField& outputAction, int k)
{
    // A column missing from the row reads as 0.
    const auto bits = [&](const char* column) {
        const CatalogueField* f = CellOfRow(outputAction, column);
        return f ? GetBits(image, f->at) : 0u;
    };
    bool weekday = false;
    // At least one weekday flag must be set.
    for (const char* day : {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"})
        weekday = weekday || bits(day) != 0;
    // Only the low four bits of the parameter name the output. For example, a parameter 0x23 on an
    // enabled row with the output-control action and Monday set controls output 3.
    return bits("Вкл") != 0 && weekday && bits("Действие") == kTaskOutputControl &&
           (bits("Параметр") & 0x0F) == std::uint32_t(k);
}

} // namespace

// Lists every shown output-action field of `image` whose non-zero reaction targets output k, in
// catalogue order. Fields without a page are skipped.
std::vector<OutputActionField> ActionsOnOutput(std::span<const std::uint8_t> image, int k)
{
    std::vector<OutputActionField> found;
    for (const CatalogueField& f : Catalogue(BlockId::MainImage)) {
        if (f.pageIndex == kNoPage || f.list != ListId::OutputAction)
            continue;
        const std::uint32_t code = GetBits(image, f.at);
        // A zero code counts as no reaction.
        if (code == 0)
            continue;
        bool acts = false;
        // The target is found in one of three ways, tried in this order: a scheduler row's own
        // cells, the instance number of a per-output group, or the value of the output field
        // declared next to the action. A field that fits none of these never matches.
        if (f.special == Special::TaskOutputAction)
            acts = TaskControls(image, f, k);
        else if (f.output >= 0)
            acts = f.output == k;
        else if (const CatalogueField* output = OutputFieldOf(f))
            acts = GetBits(image, output->at) == std::uint32_t(k);
        if (acts)
            found.push_back({&f, code});
    }
    return found;
}

} // namespace krv
