/*
 * Checks the field catalogue of the main image and system parameter blocks against its own rules.
 * Every bit of a block must belong to exactly one field, and every key must be unique and found
 * again by FindField. List fields must fit their bit width, and editing pages may write only their
 * own records. The shared codecs must return the default image unchanged, and DiffBlocks must
 * report each changed field as one line. ForEachBit turns a field's location into the (byte, bit)
 * pairs that the coverage test marks in an owner table.
 */
#include "Catalogue.h"
#include "ConfigStore.h"
#include "FieldValues.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace krv;

namespace {

// Calls `visit(byte, bit)` for every bit a field occupies.
template <class F> void ForEachBit(const CatalogueField& f, F visit)
{
    // A whole-byte field owns all eight bits of each of its `width` bytes, and `shift` and `bits`
    // are not consulted. Width 2 at offset 10 visits bytes 10 and 11, bits 0 to 7 each.
    if (f.WholeBytes()) {
        for (int b = 0; b < f.at.width; ++b)
            for (int bit = 0; bit < 8; ++bit)
                visit(f.at.offset + b, bit);
        return;
    }
    // A bit field counts its bits from `shift`, starting in the byte at `offset`, so it may cross
    // a byte boundary. Shift 6 with 4 bits gives absolute bits 6 to 9: bits 6 and 7 of `offset`,
    // then bits 0 and 1 of `offset + 1`.
    for (int i = 0; i < f.at.bits; ++i) {
        const int abs = f.at.shift + i;
        visit(f.at.offset + abs / 8, abs % 8);
    }
}

} // namespace

// There is one owner slot per bit of the block. A second claim on a slot fails the test, and so
// does a slot still empty at the end, so overlapping entries and missing entries both show.
TEST(Catalogue, CoversEveryBitExactlyOnce)
{
    for (BlockId block : {BlockId::MainImage, BlockId::SystemParameters}) {
        const std::size_t size = BlockSize(block);
        std::vector<const CatalogueField*> owner(size * 8, nullptr);
        for (const CatalogueField& f : Catalogue(block)) {
            // Bounds are checked before any bit is marked, because a field past the block would
            // index past the owner vector. ASSERT leaves the test at once instead.
            ASSERT_LE(f.at.offset + f.at.width, size) << f.Key();
            if (!f.WholeBytes()) {
                // A bit field must fit inside its declared width in bytes: width 1 allows shift +
                // bits up to 8, width 2 up to 16.
                ASSERT_LE(f.at.shift + f.at.bits, 8 * f.at.width) << f.Key();
            }
            ForEachBit(f, [&](int byte, int bit) {
                // This is a reference to the slot, so the lambda can both name the earlier owner
                // in the failure message and then claim the slot.
                const CatalogueField*& o = owner[std::size_t(byte) * 8 + bit];
                EXPECT_EQ(o, nullptr) << "byte " << byte << " bit " << bit << " in " << f.Key() << " and "
                                      << (o ? o->Key() : "");
                o = &f;
            });
        }
        for (std::size_t i = 0; i < owner.size(); ++i)
            EXPECT_NE(owner[i], nullptr) << "byte " << i / 8 << " bit " << i % 8 << " belongs to no field";
    }
    // The main image's size is pinned separately, since the coverage loop only compares fields
    // against whatever BlockSize reports.
    EXPECT_EQ(BlockSize(BlockId::MainImage), 5292u);
}

TEST(Catalogue, KeysAreUniqueAndListsFitTheirBits)
{
    for (BlockId block : {BlockId::MainImage, BlockId::SystemParameters}) {
        std::set<std::string> keys;
        for (const CatalogueField& f : Catalogue(block)) {
            // insert().second is false when the key was already in the set.
            EXPECT_TRUE(keys.insert(f.Key()).second) << "duplicate " << f.Key();
            // FindField must return the catalogue entry itself, not an equal copy, so addresses
            // are compared.
            EXPECT_EQ(FindField(block, f.Key()), &f);
            // A list stored in n bits can hold at most 2^n items, so 3 bits allow 8. Whole-byte
            // fields and fields of 32 bits or more are not checked here.
            if (f.list != ListId::None && !f.WholeBytes() && f.at.bits < 32) {
                EXPECT_LE(Items(f.list).size(), std::size_t(1) << f.at.bits) << f.Key();
            }
            if (f.kind == FieldKind::Item) {
                EXPECT_NE(f.list, ListId::None) << f.Key();
            }
        }
    }
}

// The editor page for connection k is page k + 1, so connections 1 to 8 are pages 2 to 9.
TEST(Catalogue, PagesOwnTheirRecords)
{
    // Connection k's page writes exactly record k (36 bytes from 32 + 36k).
    for (int k = 1; k <= 8; ++k)
        for (const CatalogueField* f : PageFields(BlockId::MainImage, k + 1)) {
            // Record k spans bytes 32 + 36k up to, but not including, 32 + 36(k + 1). For k = 3
            // that is bytes 140 to 175.
            EXPECT_GE(f->at.offset, 32 + 36 * k) << f->Key();
            EXPECT_LT(f->at.offset, 32 + 36 * (k + 1)) << f->Key();
            EXPECT_EQ(f->page, "Соединение " + std::to_string(k));
        }
    // Group nodes and the root have no fields; every editing page has some.
    for (int page : {0, 25, 34})
        EXPECT_TRUE(PageFields(BlockId::MainImage, page).empty()) << page;
    // Pages 1 to 42 each edit something, except the two group nodes. The system parameters block
    // is edited from page 43.
    for (int page = 1; page <= 42; ++page)
        if (page != 25 && page != 34) {
            EXPECT_FALSE(PageFields(BlockId::MainImage, page).empty()) << page;
        }
    EXPECT_FALSE(PageFields(BlockId::SystemParameters, 43).empty());
    // Each perimeter page writes its own record, its link bits and the shared key columns.
    for (int page = 12; page <= 15; ++page) {
        // Fields tagged kEveryPerimeterPage are listed on each of the four perimeter pages. Each
        // page must see 160 of them (32 times 5), plus 16 link bits.
        int shared = 0, links = 0;
        for (const CatalogueField* f : PageFields(BlockId::MainImage, page)) {
            shared += f->pageIndex == kEveryPerimeterPage;
            links += f->special == Special::PerimeterLink;
        }
        EXPECT_EQ(shared, 32 * 5) << page;
        EXPECT_EQ(links, 16) << page;
    }
    // Inputs 9 to 16 have no page.
    for (const CatalogueField& f : Catalogue(BlockId::MainImage))
        if (f.page == "Вход 9") {
            // These fields still belong to the catalogue, but they carry kNoPage, so no page lists
            // them.
            EXPECT_EQ(f.pageIndex, kNoPage) << f.Key();
        }
}

// Decoding the default image with the shared rules and encoding it back gives
// the same bytes: widths, trims and lists agree with the defaults.
TEST(Catalogue, SharedRulesRoundTripTheDefaults)
{
    // Each field is decoded and re-encoded in place on one working copy, and the copy is compared
    // with the defaults after every field. The first field whose rules disagree with the defaults
    // is therefore the one named.
    const ConfigStore defaults;
    MainImageBytes image = defaults.MainImage;
    for (const CatalogueField& f : Catalogue(BlockId::MainImage)) {
        // This is a byte view of the field, used by the text kinds. Item, Flag and Number work on
        // the whole image through `f.at`, because they may be bit fields.
        std::span<std::uint8_t> field(image.data() + f.at.offset, f.at.width);
        switch (f.kind) {
        case FieldKind::Text: EncodeText(field, DecodeText(field), f.trim); break;
        case FieldKind::Phone: EncodePhone(field, DecodeText(field)); break;
        case FieldKind::Item:
            EncodeItemIndex(image, f.at, DecodeItemIndex(image, f.at, int(Items(f.list).size())));
            break;
        case FieldKind::Flag: EncodeFlag(image, f.at, DecodeFlag(image, f.at)); break;
        case FieldKind::Number:
            // A number goes through text: the raw bits are printed, passed through ApplyRange with
            // the field's range and bit width, and written back. A default outside its range would
            // therefore change and fail the comparison.
            SetBits(image, f.at, ApplyRange(std::to_string(GetBits(image, f.at)), f.range, f.at.bits));
            break;
        default: break;
        }
        ASSERT_EQ(image, defaults.MainImage) << f.Key();
    }
}

// Five bytes of different kinds are changed, and exactly five lines are expected, one per field,
// in any order.
TEST(Catalogue, DiffNamesEveryChangedField)
{
    const ConfigStore a;
    ConfigStore b;
    b.MainImage[52 + 36 * 3] = 0x01; // connection 3 type
    b.MainImage[3089] = 0xC0;        // perimeter 1 name, third letter becomes "А"
    b.MainImage[3083] = 0x01;        // reserved byte
    b.MainImage[2817] |= 0x20;       // perimeter 3 mirror bit
    b.MainImage[20 + 3] = 'x';       // behind the empty administrator password
    const auto diffs = DiffBlocks(BlockId::MainImage, a.MainImage, b.MainImage);
    std::vector<std::string> lines;
    for (const auto& d : diffs)
        lines.push_back(d.Line());
    const std::vector<std::string> expected = {
        "Соединение 3 / ComboBoxConnectionType: 0 \"Голосовое\" -> 1 \"PatrolLink\"",
        "Резерв / reserved@3080: \"10 0E 64 00 3C 00 00\" -> \"10 0E 64 01 3C 00 00\"",
        "Периметр 1 / ComboBoxPerimetrName: \"ПЕРИМЕТР1\" -> \"ПЕАИМЕТР1\"",
        "Периметр 3 / CheckBoxRedirectToOut: 0 -> 1",
        "Общие параметры соединений / MaskEditSysPassword: 00 00 00 00 00 00 00 00 00 -> 00 00 00 78 00 00 00 00 00",
    };
    // The count check catches extra lines, and the search below catches missing or differently
    // worded ones, whatever their order.
    EXPECT_EQ(lines.size(), expected.size());
    for (const auto& e : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), e), lines.end()) << e;
}
