/*
 * Checks the caption and lookup functions over the field catalogue. Every field a page shows must
 * get a non-empty caption, unique among that page's widgets. Controls must map back to their
 * fields, blocks and pages. ActionsOnOutput must find exactly the fields acting on an output in
 * main images patched byte by byte from the factory image.
 */
#include "Captions.h"
#include "ConfigStore.h"
#include "PageTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace krv;

// Every field a page shows has a caption, and no two widgets of one page share one.
TEST(Captions, EveryShownFieldHasItsOwnCaption)
{
    for (BlockId block : {BlockId::MainImage, BlockId::SystemParameters}) {
        // Keyed by page and caption, so one caption may repeat across pages. A second widget under
        // it on the same page is reported.
        std::map<std::pair<int, std::string>, std::string> widgetOf; // (page, caption) -> widget
        for (const CatalogueField& f : Catalogue(block)) {
            // A field is shown when it has a page and is none of the kinds Reserved, Kept or
            // WrittenZero. Its caption must be empty exactly when it is not shown.
            const bool shown = f.pageIndex != kNoPage && f.kind != FieldKind::Reserved && f.kind != FieldKind::Kept &&
                               f.kind != FieldKind::WrittenZero;
            const std::string caption = FieldCaption(f);
            EXPECT_EQ(caption.empty(), !shown) << f.Key() << ": \"" << caption << '"';
            if (!shown)
                continue;
            // The caption must already be in the form CaptionText returns, so passing it through
            // changes nothing.
            EXPECT_EQ(caption, CaptionText(caption)) << f.Key();
            // try_emplace keeps the first widget for a key. A later field under the same key
            // passes only if it names that same widget, so several fields of one widget may share
            // a caption.
            const auto [it, added] = widgetOf.try_emplace({f.pageIndex, caption}, f.page + " / " + f.Widget());
            EXPECT_TRUE(added || it->second == f.page + " / " + f.Widget())
                << f.Key() << " and " << it->second << " share \"" << caption << '"';
        }
    }
}

TEST(Captions, PageAndFieldOfAControl)
{
    const int clock = PageOf(PageGroup::Clock);
    const CatalogueField* monday = FieldOfControl(BlockId::MainImage, clock, "StringGrid3[3].Пн");
    ASSERT_NE(monday, nullptr);
    EXPECT_EQ(FieldCaption(*monday), "Задача 3: Пн");
    EXPECT_EQ(PageName(monday->pageIndex), "Часы, планировщик задач");
    // An index of kNodeCount yields an empty page name.
    EXPECT_EQ(PageName(kNodeCount), "");

    // A three-state box names its first mask; the second mask is found by its own name.
    const int connection3 = PageOf(PageGroup::Connection, 2);
    const CatalogueField* box = FieldOfControl(BlockId::MainImage, connection3, "CheckBoxMaskSInput2");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->special, Special::ThreeStateFirst);
    EXPECT_EQ(box->record, 2);
    EXPECT_EQ(FieldCaption(*box), "SMS: Вход 2");
    const CatalogueField* second = FieldOfControl(BlockId::MainImage, connection3, "CheckBoxMaskSInput2.checked");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->special, Special::ThreeStateSecond);
    EXPECT_EQ(FieldCaption(*second), FieldCaption(*box));

    // The key table is a part of every perimeter page; other pages have neither it nor each other's fields.
    EXPECT_NE(FieldOfControl(BlockId::MainImage, PageOf(PageGroup::Perimeter, 3), "StringGridPerimTouch[32].Проф."),
              nullptr);
    // Looked up on the clock page, the key-table control and a combo box from another page both
    // give null.
    EXPECT_EQ(FieldOfControl(BlockId::MainImage, clock, "StringGridPerimTouch[1].Проф."), nullptr);
    EXPECT_EQ(FieldOfControl(BlockId::MainImage, clock, "ComboBoxSensType"), nullptr);
    const CatalogueField* calval = FieldOfControl(BlockId::SystemParameters, kSystemParametersPage, "EditCALVAL");
    ASSERT_NE(calval, nullptr);
    EXPECT_EQ(BlockOf(*calval), BlockId::SystemParameters);
    EXPECT_EQ(BlockOf(*monday), BlockId::MainImage);
    EXPECT_EQ(FieldCaption(
                  *FieldOfControl(BlockId::MainImage, PageOf(PageGroup::Perimeter, 1), "ComboBoxPDisarmToRele3")),
              "Переход в НАБЛЮДЕНИЕ: Выход 1");
}

namespace {

// One byte value written at an offset of a factory main image.
struct Poke {
    std::size_t at;
    std::uint8_t value;
};

// Builds the string that a found field's Key() is compared with: the page name of the group's
// record, " / ", then the control name.
std::string Key(PageGroup group, int record, const char* control)
{
    return PageName(PageOf(group, record)) + " / " + control;
}

} // namespace

// The fields acting on an output, found from the bytes the controller reads.
TEST(Captions, ActionsOnOutputFromCraftedImages)
{
    using G = PageGroup;
    struct Case {
        const char* name;
        std::vector<Poke> pokes;
        int k;
        std::set<std::string> expected;
    };
    // task2 is 2680 + 16 = 2696. The task pokes set bytes 2696, 2700, 2708, 2709 and 2710, and 3
    // << 2 writes 12 into 2708.
    const std::size_t task2 = 2680 + 16;
    const std::vector<Poke> task = {
        {task2, 1}, {task2 + 4, 0x01}, {task2 + 12, 3 << 2}, {task2 + 13, 0xF3}, {task2 + 14, 1}};
    // Copies the base pokes and appends one. Pokes apply in order, so the added one overrides an
    // earlier poke at the same offset, as with task2 set back to 0.
    const auto with = [](std::vector<Poke> p, Poke more) {
        p.push_back(more);
        return p;
    };
    // Values are built from shifts and ors; for example, 3 | 2 << 3 = 3 | 16 = 19. Each expected
    // set holds exactly the Key() strings ActionsOnOutput must return for output k.
    const Case cases[] = {
        {"factory", {}, 3, {}},
        {"tamper on its output", {{2850, 3 | 2 << 3}}, 3, {Key(G::Power, 0, "ComboBoxTamperActScnN")}},
        {"tamper on another output", {{2850, 3 | 2 << 3}}, 2, {}},
        {"tamper without an action", {{2850, 3}}, 3, {}},
        {"temperature and power pairs",
         {{2848, 6 | 4 << 3}, {2810, 6 | 5 << 3}, {2846, 5 | 1 << 3}},
         6,
         {Key(G::Power, 0, "ComboBoxHiBorderScn"), Key(G::Power, 0, "ComboBoxFltBrdArriveScn")}},
        {"incoming call", {{68 + 36 * 4 + 18, 1 | 7 << 3}}, 1, {Key(G::Connection, 4, "ComboBoxICToOUScnN")}},
        {"input 3 on activation and release",
         {{360 + 92 * 2 + 76 + 3, 1}, {360 + 92 * 2 + 83 + 3, 2}, {360 + 92 * 2 + 76 + 4, 1}},
         3,
         {Key(G::Input, 2, "ComboBoxActRele4"), Key(G::Input, 2, "ComboBoxPassRele4")}},
        {"input 9 has no page", {{360 + 92 * 8 + 76 + 3, 1}}, 3, {}},
        {"perimeter 2",
         {{3087 + 51 + 33 + 3, 16}, {3087 + 51 + 19 + 3, 1}, {3087 + 51 + 47, 2}},
         3,
         {Key(G::Perimeter, 1, "ComboBoxPCDtoRele4"), Key(G::Perimeter, 1, "ComboBoxPArmToRele4")}},
        {"profile 8 on output 5", {{4316 + 122 * 7 + 114 + 6, 3}}, 6, {Key(G::Profile, 7, "ComboBoxProfileToR7")}},
        {"scheduler row 2", task, 3, {Key(G::Clock, 0, "StringGrid3[2].Доп. параметр")}},
        {"scheduler row 2, other output", task, 2, {}},
        {"scheduler row off", with(task, {task2, 0}), 3, {}},
        {"scheduler row without a weekday", with(task, {task2 + 4, 0x80}), 3, {}},
        {"scheduler row switching modes", with(task, {task2 + 12, 2 << 2}), 3, {}},
        {"scheduler row without an action", with(task, {task2 + 14, 0}), 3, {}},
    };
    for (const Case& c : cases) {
        MainImageBytes image = FactoryMainImage();
        for (const Poke& p : c.pokes)
            image[p.at] = p.value;
        std::set<std::string> found;
        for (const OutputActionField& a : ActionsOnOutput(image, c.k)) {
            found.insert(a.action->Key());
            // Each action found must also carry a non-zero code.
            EXPECT_NE(a.code, 0u) << c.name;
        }
        // Compared as sets, so the order and any duplicates in the result are not checked.
        EXPECT_EQ(found, c.expected) << c.name;
    }
    // The factory configuration acts on no output.
    for (int k = 0; k < 7; ++k)
        EXPECT_TRUE(ActionsOnOutput(FactoryMainImage(), k).empty()) << k;
}
