/*
 * Builds, once per run, the tables that tie lines of the language file to the window's texts.
 * LineEntries gives each used line a target name, a way of applying it and an index into a list,
 * grid or tree. AfterSteps gives per-line operations that copy, fill, hide or clear targets,
 * mostly from named sources. UnreadLines and UnusedLines list line numbers that no entry reads.
 * Numbered and joined names are built at run time and kept in static sets, so every name pointer
 * in the tables stays valid for the whole run.
 */
#include "LineTable.h"

#include <initializer_list>
#include <set>
#include <string>

namespace krv::lang {

namespace {

// Numbered names ("CheckBoxMaskDInput7") are built once and kept for the run.
const char* Numbered(const char* stem, int n, const char* tail = "")
{
    // A std::set never moves its nodes, so the returned c_str stays valid as more names are
    // inserted, and asking twice for the same name returns the same pointer.
    static std::set<std::string> names;
    return names.insert(stem + std::to_string(n) + tail).first->c_str();
}

// Comma-separated names in the order given: {175, 174} gives "Label175,Label174".
std::string NumberedList(const char* stem, std::initializer_list<int> numbers)
{
    std::string list;
    for (int n : numbers)
        list += (list.empty() ? "" : ",") + std::string(Numbered(stem, n));
    return list;
}

const char* Joined(const std::string& list)
{
    // Keeps a built list alive in the same way as Numbered, so a pointer to a temporary string
    // never lands in a table.
    static std::set<std::string> lists;
    return lists.insert(list).first->c_str();
}

struct Lines {
    std::vector<LineEntry> entries;

    void Add(int line, Way way, const char* target, int index = 0) { entries.push_back({line, way, target, index}); }
    // Consecutive lines from `first`, one per target.
    void Seq(int first, Way way, std::initializer_list<const char*> targets)
    {
        for (const char* t : targets)
            Add(first++, way, t);
    }
    // Lines first .. first + count - 1 to indexes from, from + 1, ... of target.
    void Indexed(int first, int count, Way way, const char* target, int from = 0)
    {
        for (int i = 0; i < count; ++i)
            Add(first + i, way, target, from + i);
    }
    // Lines first .. to stem1 .. stemN.
    void Named(int first, int count, Way way, const char* stem, const char* tail = "")
    {
        for (int i = 0; i < count; ++i)
            Add(first + i, way, Numbered(stem, i + 1, tail));
    }
};

std::vector<LineEntry> BuildEntries()
{
    Lines l;
    const Way P = Way::Plain, F = Way::Framed, I = Way::Item, E = Way::ListEntry, S = Way::SharedText;

    // Window, menus.
    l.Add(1, Way::Special, "WindowCaption");
    l.Seq(3, P,
          {"N1", "N2", "N3", "N13", "N7", "N8", "COMPortSetup", "N9", "N10", "N11", "N12", "ReadIMEICode1",
           "Reconfigurate1", "Reset1", "N5", "N15"});

    // Navigation tree: lines 20..62 with gaps at 32 and 46..53.
    l.Indexed(20, 12, Way::Special, "TreeNode", 0);  // nodes 0..11
    l.Indexed(33, 13, Way::Special, "TreeNode", 12); // nodes 12..24
    l.Indexed(54, 9, Way::Special, "TreeNode", 25);  // nodes 25..33

    // Root page.
    l.Add(65, F, "GroupBox15");
    l.Seq(66, P, {"Label48", "Label51", "Label52", "Label54", "Label22", "Label55", "Label105", "Label56", "Label68"});
    l.Add(75, P, "Button21");
    l.Add(76, F, "GroupBoxPerimetersInfo");
    l.Add(77, P, "Button23");
    l.Add(77, E, "ModeNameList", 0);
    l.Add(78, P, "Button24");
    l.Add(78, E, "ModeNameList", 1);
    l.Add(79, E, "ModeNameList", 2);
    l.Add(80, P, "Label111");
    l.Add(81, F, "GroupBoxInputIndicator");
    l.Add(82, F, "GroupBoxOutIndicator");
    for (int b = 4; b <= 16; b += 2)
        l.Add(83, P, Numbered("Button", b));
    for (int b = 5; b <= 17; b += 2)
        l.Add(84, P, Numbered("Button", b));
    l.Add(85, F, "GroupBox28");
    l.Add(86, P, "Button20");
    l.Add(87, P, "CheckBoxClearSaveArea");

    // Shared output lists.
    l.Indexed(88, 7, E, "OutputNameList");
    l.Indexed(95, 17, E, "OutputActionList");

    // Connections, common page.
    l.Add(113, F, "GroupBox6");
    l.Add(114, P, "CheckBoxSysPassword");
    l.Seq(115, P, {"Label84", "Label72", "Label73", "Label70", "Label8"});
    l.Seq(120, P, {"CheckBoxDTMFControlOnlyList", "CheckBoxControlOnlyList", "CheckBoxACK"});
    l.Add(123, P, "Label131");
    l.Add(124, F, "GroupBox13");
    l.Seq(125, P, {"Label49", "Label50", "Label41", "Label42"});
    l.Add(129, P, "StaticText1");
    l.Add(130, F, "GroupBox12");
    l.Add(131, P, "Label128");
    l.Indexed(132, 4, Way::Special, "DialPriorityItem");
    l.Add(136, P, "Label129");

    // Connection pages.
    l.Seq(138, P, {"Label75", "Label161", "Label85"});
    l.Indexed(141, 3, I, "ComboBoxTransportPriority");
    l.Add(144, P, "Label32");
    l.Indexed(145, 3, I, "ComboBoxIncomungCallAction");
    l.Add(149, F, "GroupBoxInCallToOutsAction");
    l.Add(150, F, "GroupBoxConSharD");
    l.Add(151, P, "CheckBoxCallEn");
    l.Add(152, P, "Label81");
    l.Indexed(153, 2, I, "ComboBoxOnLineTime");
    l.Add(155, P, "CheckBoxNotACK");
    l.Add(156, P, "Label77");
    l.Add(157, F, "GroupBoxConDial");
    l.Named(158, 16, P, "CheckBoxMaskDInput");
    l.Seq(174, P,
          {"CheckBoxMaskDPower", "CheckBoxMaskDTest", "CheckBoxMaskDArm", "CheckBoxMaskDDisarm",
           "CheckBoxMaskCRestrictedArm", "CheckBoxMaskDArm2", "CheckBoxMaskDDisarm2", "CheckBoxMaskDArm3",
           "CheckBoxMaskDDisarm3", "CheckBoxMaskDArm4", "CheckBoxMaskDDisarm4", "LabelProtocolAlias"});
    l.Indexed(186, 2, I, "ComboBoxLang");
    l.Add(188, P, "Label67");
    l.Indexed(189, 2, I, "ComboBoxUserId");
    l.Add(191, P, "CheckBoxDebugMode");

    // Clock and scheduler page.
    l.Add(193, F, "GroupBox8");
    l.Seq(194, P, {"Label16", "Label28", "Button2", "Button3", "Label130"});
    l.Add(198, Way::Special, "TimeZoneList");
    l.Add(199, P, "CheckBoxDSTEnable");
    l.Add(200, F, "GroupBoxInfoMsgContent");
    l.Add(201, F, "GroupBox3");
    l.Add(202, Way::Special, "StringGrid3Column0");
    l.Indexed(203, 12, Way::GridHeader, "StringGrid3", 2);
    l.Indexed(215, 18, E, "TaskActionList");

    // Power, temperature, indication and tamper page.
    l.Add(234, F, "GroupBox9");
    l.Seq(235, P, {"CheckBoxExtPowerFault", "CheckBoxExtPowerRec", "Label2", "Label3"});
    l.Seq(239, F, {"GroupBox21", "GroupBox29"});
    l.Seq(241, P, {"CheckBoxTemperatureEvent", "Label133", "LabelTemperature", "Label132", "Label134", "Label135"});
    l.Add(247, F, "GroupBox1");
    l.Seq(248, P, {"CheckBoxBatteryDischargeWarnEventEn", "CheckBoxBatteryDischargeAlarmEventEn"});
    l.Add(250, F, "GroupBox42");
    l.Seq(251, P, {"CheckBoxTamperEnable", "Label157"});
    l.Add(253, F, "GroupBox23");
    l.Add(254, P, "CheckBoxDisableLedsAtCoverClose");
    l.Indexed(255, 7, E, "IndicationFunctionList");
    l.Add(262, P, "CheckBoxAlarmBlinking");

    // Perimeter pages.
    l.Seq(267, F, {"GroupBox48", "GroupBox49", "GroupBox47"});
    l.Indexed(271, 2, Way::GridHeader, "StringGridPerimTouch", 1);
    l.Seq(273, S, {"KeyCodePrefix", "KeyDuplicateSuffix", "KeyTableFull"});
    l.Add(277, P, "Label164");
    l.Add(278, F, "GroupBox46");
    l.Seq(279, P, {"RadioButtonPerimPulsAD", "Label192", "Label166", "Label165", "LabelRedirectToOut"});
    l.Add(284, S, "MirrorCaptionPrefix");
    l.Add(285, F, "GroupBoxLinkedInsToPers");

    // Inputs, common page.
    l.Add(287, F, "GroupBox45");
    l.Add(288, P, "Label162");
    l.Add(289, F, "GroupBox17");
    l.Add(290, P, "Label82");
    l.Add(291, F, "GroupBox18");
    l.Add(292, P, "Label96");
    l.Indexed(293, 2, I, "ComboBoxPortPwrSensAllOn");

    // Input pages.
    l.Seq(296, P, {"Label87", "Label12", "Label19", "Label26"});
    l.Indexed(300, 5, I, "ComboBoxSensType");
    l.Add(305, F, "GroupBox2");
    l.Indexed(306, 6, I, "ComboBoxSensActLevel");
    l.Add(312, F, "GroupBox10");
    l.Seq(313, P, {"Label152", "Label151", "Label93", "Label94", "Label95", "Label80"});
    l.Indexed(319, 3, I, "ComboBoxSensorPwrSource");
    l.Seq(322, P, {"CheckBox24HZone", "Label88"});
    l.Add(324, F, "GroupBoxFiltr");
    l.Seq(325, P, {"Label100", "Label103", "Label99", "Label89", "Label91", "Label76"});
    l.Indexed(331, 4, I, "ComboBoxAlarmTry");
    l.Add(335, P, "CheckBoxNotArmingAsActive");
    l.Add(336, F, "GroupBox14");
    l.Seq(337, P, {"StaticText2", "Label35", "Label193"});
    l.Indexed(340, 3, I, "ComboBoxReleToAlarm");
    l.Seq(343, F, {"GroupBoxInActActions", "GroupBoxInPasActions"});

    // Output pages.
    l.Add(346, E, "EnabledWordList", 0);
    l.Add(346, E, "EnabledWordList", 1);
    l.Seq(347, P, {"CheckBoxReleInversion", "Label7", "Label92", "Label104", "CheckBoxRemoteControlEn", "Label90"});
    l.Add(353, Way::Special, "CommTypeList");
    l.Indexed(354, 2, E, "EventGroupCaptionList");

    // Scenario page.
    l.Seq(357, S,
          {"ScenarioCornerText", "ScenarioNumberText", "ScenarioCycleText", "ScenarioHighText", "ScenarioLowText"});
    l.Add(362, P, "Memo2");

    // System parameters page.
    l.Seq(364, P, {"Button1", "Label108", "Label110", "Label109"});
    l.Add(368, F, "GroupBox24");
    l.Seq(369, P, {"Label106", "Label107"});
    l.Indexed(371, 2, I, "ComboBoxCALDIR");
    l.Add(373, F, "GroupBox41");
    l.Indexed(374, 2, I, "ComboBoxBatteryType");
    l.Add(376, P, "CheckBoxFWUpdateEnable");

    // Dialog texts.
    l.Seq(378, S, {"PortDialogCaption", "PortErrorText"});
    l.Seq(381, S, {"AboutCaption", "AboutVersionCaption"});

    // Monitoring and operation texts.
    l.Indexed(384, 12, S, "GsmStateTexts");
    l.Indexed(397, 16, S, "StatusMessages");
    return std::move(l.entries);
}

std::vector<AfterStep> BuildSteps()
{
    std::vector<AfterStep> s;
    // The source stays null for steps that need none, such as Hide, Clear, SelectFirst, Empty and
    // HintsOff.
    auto add = [&s](int line, Step step, const char* target, const char* source = nullptr) {
        s.push_back({line, step, target, source});
    };
    // The same source copied to numbered targets 1..count.
    auto copyNumbered = [&](int line, const char* targetStem, const char* targetTail, const char* sourceStem,
                            int count) {
        // Target and source share the number: copyNumbered(200, "CheckBoxInfoIn", "",
        // "CheckBoxMaskDInput", 16) gives CheckBoxInfoIn1 from CheckBoxMaskDInput1, up to 16 from
        // 16.
        for (int i = 1; i <= count; ++i)
            add(line, Step::Copy, Numbered(targetStem, i, targetTail), Numbered(sourceStem, i));
    };
    auto fillNumbered = [&](int line, const char* stem, int count, const char* list) {
        // fillNumbered(285, "ComboBoxPCDtoRele", 7, ...) fills ComboBoxPCDtoRele1..7 from the same
        // list.
        for (int i = 1; i <= count; ++i)
            add(line, Step::FillFromList, Numbered(stem, i), list);
    };

    // The list of events acting on an output stays shown: its texts are
    // translated like the rest of the output page.

    add(18, Step::Copy, "SpeedButton6", "N10");
    add(18, Step::Copy, "SpeedButton8", "N11");
    add(18, Step::Copy, "SpeedButton1", "N12");
    add(18, Step::Copy, "SpeedButton4", "Reconfigurate1");
    add(18, Step::Copy, "SpeedButton9", "Reset1");
    for (const char* b : {"SpeedButton6", "SpeedButton8", "SpeedButton1", "SpeedButton4", "SpeedButton9",
                          "SpeedButton7", "SpeedButton2", "SpeedButton3"})
        add(18, Step::HintsOff, b);

    add(87, Step::Hide, "Label112");
    add(124, Step::Hide, "GroupBox16");
    add(131, Step::Clear, "ComboBoxDialPriority");
    add(143, Step::SelectFirst, "ComboBoxTransportPriority");
    add(147, Step::SelectFirst, "ComboBoxIncomungCallAction");
    add(149, Step::FillFromList, "ComboBoxICToOUOutN", "OutputNameList");
    add(149, Step::FillFromList, "ComboBoxICToOUScnN", "OutputActionList");
    add(151, Step::Copy, "CheckBoxSMSEn", "CheckBoxCallEn");
    add(156, Step::Copy, "Label78", "Label77");
    add(157, Step::Copy, "GroupBoxConSMS", "GroupBoxConDial");

    // The SMS channel's boxes from their twins of the voice channel.
    copyNumbered(184, "CheckBoxMaskSInput", "", "CheckBoxMaskDInput", 16);
    for (const char* n : {"Power", "Test", "Arm", "Disarm"})
        add(184, Step::Copy, Joined(std::string("CheckBoxMaskS") + n), Joined(std::string("CheckBoxMaskD") + n));
    add(184, Step::Copy, "CheckBoxMaskSRestrictedArm", "CheckBoxMaskCRestrictedArm");
    for (const char* n : {"Arm2", "Disarm2", "Arm3", "Disarm3", "Arm4", "Disarm4"})
        add(184, Step::Copy, Joined(std::string("CheckBoxMaskS") + n), Joined(std::string("CheckBoxMaskD") + n));

    copyNumbered(200, "CheckBoxInfoIn", "", "CheckBoxMaskDInput", 16);
    // CheckBoxInfoR1..7 take their texts from Label121..127.
    for (int i = 1; i <= 7; ++i)
        add(200, Step::Copy, Numbered("CheckBoxInfoR", i), Numbered("Label", 120 + i));

    add(232, Step::FillFromList, "StringGrid3Column12", "TaskActionList");
    add(232, Step::FillFromList, "StringGrid3Column13", "OutputActionList");

    for (const char* c : {"ComboBoxHiBorderOut", "ComboBoxLoBorderOut", "ComboBoxTamperActOutN"})
        add(246, Step::FillFromList, c, "OutputNameList");
    for (const char* c : {"ComboBoxHiBorderScn", "ComboBoxLoBorderScn", "ComboBoxTamperActScnN"})
        add(246, Step::FillFromList, c, "OutputActionList");

    // Here the source is the text "#" itself, not the name of another target.
    add(272, Step::HeaderZero, "StringGridPerimTouch", "#");
    add(279, Step::Copy, "RadioButtonPerimPulsARM", "RadioButtonPerimPulsAD");
    add(281, Step::Copy, "RadioButtonPerimTouchAD", "Label166");

    copyNumbered(285, "CheckBoxInput", "LinkType", "CheckBoxMaskDInput", 16);
    // The target is one comma list of seven labels, which take entries from OutputNameList in the
    // listed order (175 before 174).
    add(285, Step::TakeEntries, Joined(NumberedList("Label", {175, 174, 176, 177, 178, 179, 180})), "OutputNameList");
    add(285, Step::TakeEntries, Joined(NumberedList("Label", {182, 181, 183, 184, 185, 186, 187})), "OutputNameList");
    add(285, Step::TakeEntries, Joined(NumberedList("Label", {168, 167, 169, 170, 171, 172, 173})), "OutputNameList");
    fillNumbered(285, "ComboBoxPCDtoRele", 7, "OutputActionList");
    fillNumbered(285, "ComboBoxPArmToRele", 7, "OutputActionList");
    fillNumbered(285, "ComboBoxPDisarmToRele", 7, "OutputActionList");
    add(285, Step::NodeText, "Label69", "16");

    for (const char* c : {"ComboBoxSensName", "ComboBoxSensActSt", "ComboBoxSensPassSt"})
        add(304, Step::Empty, c);

    add(344, Step::TakeEntries, Joined(NumberedList("Label", {102, 101, 24, 27, 31, 33, 34})), "OutputNameList");
    add(344, Step::TakeEntries, Joined(NumberedList("Label", {98, 97, 36, 37, 38, 39, 40})), "OutputNameList");
    fillNumbered(344, "ComboBoxActRele", 7, "OutputActionList");
    fillNumbered(344, "ComboBoxPassRele", 7, "OutputActionList");

    add(348, Step::Empty, "ComboBoxReleName");
    add(349, Step::Empty, "ComboBoxReleNameAct");
    add(350, Step::Empty, "ComboBoxReleNameDeact");

    add(375, Step::Copy, "BitBtnProgSysPar", "N10");
    add(375, Step::Copy, "BitBtnReadSysPar", "N11");
    return s;
}

} // namespace

const std::vector<LineEntry>& LineEntries()
{
    // Built on the first call; later calls return the same vector.
    static const std::vector<LineEntry> entries = BuildEntries();
    return entries;
}

const std::vector<AfterStep>& AfterSteps()
{
    static const std::vector<AfterStep> steps = BuildSteps();
    return steps;
}

const std::vector<int>& UnreadLines()
{
    // None of these 18 lines appears in LineEntries.
    static const std::vector<int> lines{2,   19,  64,  112, 137, 192, 233, 263, 276,
                                        286, 295, 345, 356, 363, 377, 380, 383, 396};
    return lines;
}

const std::vector<int>& UnusedLines()
{
    // These 15 lines appear neither in LineEntries nor in AfterSteps; they include the gaps left
    // in the tree node runs.
    static const std::vector<int> lines{32, 46, 47, 48, 49, 50, 51, 52, 53, 63, 148, 264, 265, 266, 270};
    return lines;
}

} // namespace krv::lang
