/*
 * Checks the table that ties each line of the language file to the window. LineEntries gives each
 * used line one or more targets, each with a Way and an index. UnreadLines and UnusedLines list
 * the remaining lines, and AfterSteps lists copy and fill steps that run after a given line. The
 * tests require one role for every line, ascending order, a set of spot values, and that the
 * shipped English file fits the table. The helpers scan the full entry list on every call.
 */
#include "LanguageFile.h"
#include "LineTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

using namespace krv;
using namespace krv::lang;

namespace {

bool Contains(const std::vector<int>& lines, int n) { return std::find(lines.begin(), lines.end(), n) != lines.end(); }

std::vector<LineEntry> EntriesOf(int line)
{
    std::vector<LineEntry> found;
    for (const LineEntry& e : LineEntries())
        if (e.line == line)
            found.push_back(e);
    return found;
}

// e.target is a C string, so comparing it through std::string compares the text and not the
// pointer. index defaults to 0 for entries that carry none.
bool Has(int line, Way way, const std::string& target, int index = 0)
{
    for (const LineEntry& e : EntriesOf(line))
        if (e.way == way && target == e.target && e.index == index)
            return true;
    return false;
}

} // namespace

TEST(LineTable, EveryLineHasExactlyOneRole)
{
    for (int n = 1; n < kLanguageFileLines; ++n) {
        const int roles = int(!EntriesOf(n).empty()) + int(Contains(UnreadLines(), n)) +
                          int(Contains(UnusedLines(), n));
        EXPECT_EQ(roles, 1) << "line " << n;
    }
    // Neither the header nor the index one past the last line may have an entry.
    EXPECT_TRUE(EntriesOf(0).empty());
    EXPECT_TRUE(EntriesOf(kLanguageFileLines).empty());
}

TEST(LineTable, EntriesAndStepsAscend)
{
    const auto& e = LineEntries();
    EXPECT_TRUE(std::is_sorted(e.begin(), e.end(), [](auto& a, auto& b) { return a.line < b.line; }));
    const auto& s = AfterSteps();
    EXPECT_TRUE(std::is_sorted(s.begin(), s.end(), [](auto& a, auto& b) { return a.afterLine < b.afterLine; }));
    for (const AfterStep& step : s) {
        EXPECT_GE(step.afterLine, 0);
        EXPECT_LT(step.afterLine, kLanguageFileLines);
    }
}

TEST(LineTable, SpotChecks)
{
    EXPECT_TRUE(Has(1, Way::Special, "WindowCaption"));
    EXPECT_TRUE(Has(18, Way::Plain, "N15"));
    EXPECT_TRUE(Has(77, Way::Plain, "Button23"));
    EXPECT_TRUE(Has(77, Way::ListEntry, "ModeNameList", 0));
    EXPECT_EQ(EntriesOf(83).size(), 7u);
    EXPECT_TRUE(Has(202, Way::Special, "StringGrid3Column0"));
    EXPECT_TRUE(Has(214, Way::GridHeader, "StringGrid3", 13));
    EXPECT_TRUE(Has(173, Way::Plain, "CheckBoxMaskDInput16"));
    EXPECT_TRUE(Has(184, Way::Plain, "CheckBoxMaskDDisarm4"));
    EXPECT_TRUE(Has(346, Way::ListEntry, "EnabledWordList", 1));
    EXPECT_TRUE(Has(355, Way::ListEntry, "EventGroupCaptionList", 1));
    // The tree's gaps: 31 is node 11, 33 node 12, 45 node 24, 54 node 25, 62 node 33.
    for (auto [line, node] : {std::pair{20, 0}, {31, 11}, {33, 12}, {45, 24}, {54, 25}, {62, 33}})
        EXPECT_TRUE(Has(line, Way::Special, "TreeNode", node)) << "line " << line;
    for (int k = 0; k < 16; ++k)
        EXPECT_TRUE(Has(397 + k, Way::SharedText, "StatusMessages", k)) << "entry " << k;
    for (int k = 0; k < 12; ++k)
        EXPECT_TRUE(Has(384 + k, Way::SharedText, "GsmStateTexts", k)) << "entry " << k;
    EXPECT_TRUE(Has(273, Way::SharedText, "KeyCodePrefix"));
    EXPECT_TRUE(Has(284, Way::SharedText, "MirrorCaptionPrefix"));

    // The SMS twins copy after the last voice box; the sysparam buttons copy after 375.
    auto stepAt = [](int line, Step step, const std::string& target, const std::string& source) {
        for (const AfterStep& s : AfterSteps())
            if (s.afterLine == line && s.step == step && target == s.target && s.source && source == s.source)
                return true;
        return false;
    };
    EXPECT_TRUE(stepAt(184, Step::Copy, "CheckBoxMaskSInput16", "CheckBoxMaskDInput16"));
    EXPECT_TRUE(stepAt(184, Step::Copy, "CheckBoxMaskSRestrictedArm", "CheckBoxMaskCRestrictedArm"));
    EXPECT_TRUE(stepAt(200, Step::Copy, "CheckBoxInfoR7", "Label127"));
    // A TakeEntries step names several targets in one comma-separated string, with the list as its
    // source.
    EXPECT_TRUE(stepAt(285, Step::TakeEntries, "Label175,Label174,Label176,Label177,Label178,Label179,Label180",
                       "OutputNameList"));
    EXPECT_TRUE(stepAt(375, Step::Copy, "BitBtnReadSysPar", "N11"));
    // The output pages keep their list of driving events in every language.
    for (const AfterStep& s : AfterSteps())
        EXPECT_STRNE(s.target, "GroupBoxRsOutsStimulus");
}

// The shipped English file: accepted, CR LF throughout, ASCII only (so no
// Cyrillic left in any encoding), a text on every line that reaches the
// user, and group captions without the blanks the applier adds.
TEST(EnglishFile, IsAcceptedAsciiAndComplete)
{
    const LanguageFile file = ReadLanguageFile(KRV_EN_LNG_PATH);
    ASSERT_TRUE(file.Accepted()) << LanguageVerdictText(file).toStdString();

    std::ifstream in(KRV_EN_LNG_PATH, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int lineEnds = 0;
    // Each LF must follow a CR and each CR must precede an LF, so counting CRs counts CR LF pairs.
    // Finding kLanguageFileLines of them means the last line is ended too.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        }
        if (bytes[i] == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
            ++lineEnds;
        }
    }
    EXPECT_EQ(lineEnds, kLanguageFileLines);

    for (int n = 1; n < kLanguageFileLines; ++n) {
        const QByteArray& line = file.lines[std::size_t(n)];
        for (char c : line)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "line " << n << " has byte " << int(static_cast<unsigned char>(c));
        const auto entries = EntriesOf(n);
        if (entries.empty())
            continue;
        // Lines that no entry reads may be empty, but every line some entry reads needs visible
        // text.
        EXPECT_FALSE(line.trimmed().isEmpty()) << "line " << n << " reaches the window but is empty";
        // Framed targets and the event group captions must have no blanks at either end.
        const bool framed = std::any_of(entries.begin(), entries.end(), [](const LineEntry& e) {
            return e.way == Way::Framed || std::string(e.target) == "EventGroupCaptionList";
        });
        if (framed) {
            EXPECT_EQ(line, line.trimmed()) << "framed line " << n << " carries its own blanks";
        }
    }
    // Texts that are followed or preceded by more text keep their blanks.
    for (int n : {273, 284, 397, 400})
        EXPECT_TRUE(file.lines[std::size_t(n)].endsWith(' ')) << "line " << n;
    EXPECT_TRUE(file.lines[274].startsWith(", "));
}
