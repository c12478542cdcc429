#pragma once
// What every line of the language file reaches, as pure data. The window's
// applier walks LineEntries() in ascending line order and, after each line,
// runs the AfterSteps() of that line in the order given. Targets are the
// objectNames of the window's controls or the names of its shared lists and
// texts.
#include <cstdint>
#include <vector>

namespace krv::lang {

enum class Way : std::uint8_t {
    Plain,      // the control `target` gets the line as caption / text
    Framed,     // the control `target` gets " " + line + " " (group-box captions)
    Item,       // item `index` of the list of control `target` becomes the line
    ListEntry,  // entry `index` of the shared list `target` becomes the line
                // ("OutputNameList", "OutputActionList", "TaskActionList",
                // "IndicationFunctionList", "EnabledWordList", "ModeNameList",
                // "EventGroupCaptionList" (framed))
    SharedText, // the shared single text `target` becomes the line: "KeyCodePrefix",
                // "KeyDuplicateSuffix", "KeyTableFull", "MirrorCaptionPrefix",
                // "ScenarioCornerText", "ScenarioNumberText", "ScenarioCycleText",
                // "ScenarioHighText", "ScenarioLowText", "PortDialogCaption",
                // "PortErrorText", "AboutCaption", "AboutVersionCaption",
                // "GsmStateTexts" (entry `index`), "StatusMessages" (entry `index`)
    GridHeader, // header cell of column `index` of the grid `target`
    Special,    // handled by name in the applier: "WindowCaption" (line + " KRV614"),
                // "TreeNode" (index = PageIndex), "TimeZoneList" (rebuilt without
                // city names; the line itself goes to the label before it),
                // "CommTypeList" (the line, then OutputActionList entries 3 to 16),
                // "DialPriorityItem" (appended as item `index` after the list was
                // cleared), "StringGrid3Column0" (" " + line; column 1 header emptied)
};

struct LineEntry {
    int line;
    Way way;
    const char* target;
    int index = 0;
};

// What runs after a line has been applied.
enum class Step : std::uint8_t {
    Copy,         // target takes the caption of source
    FillFromList, // every item of the list of control target := entry of shared list source, index for index
    Empty,        // name box target loses its text and suggestions
    Hide,         // control target hidden
    Clear,        // list of control target emptied
    SelectFirst,  // list of target selects item 0
    HintsOff,     // target's hint switched off
    TakeEntries,  // the controls named in target, separated by commas, take
                  // entries 0, 1, ... of the shared list source as captions
    NodeText,     // target takes the text of the tree node whose PageIndex is
                  // written in decimal in source
    HeaderZero,   // header cell of column 0 of grid target becomes the fixed text source
};

// "StringGrid3Column12" and "StringGrid3Column13" stand for the drop-down
// lists of that column of the scheduler grid in its rows 1 to 8.
// afterLine 0 means before the first text line, once the file is accepted.
struct AfterStep {
    int afterLine;
    Step step;
    const char* target;
    const char* source = nullptr;
};

// Ascending by line; a line may have several entries (77: Button23 and
// ModeNameList entry 0), kept in the order they are applied.
const std::vector<LineEntry>& LineEntries();
// Ascending by afterLine, in the order they run within a line.
const std::vector<AfterStep>& AfterSteps();
// Lines never read: their content is free.
const std::vector<int>& UnreadLines();
// Lines read but reaching nothing the user sees.
const std::vector<int>& UnusedLines();

} // namespace krv::lang
