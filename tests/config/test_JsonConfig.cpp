// Configurations as JSON text: the dump and the way back, the checks of every
// value, templates layered in order.
#include "Bytes.h"
#include "Catalogue.h"
#include "ConfigStore.h"
#include "FieldValues.h"
#include "JsonConfig.h"

#include <gtest/gtest.h>

#include <random>

using namespace krv;

namespace {

// Each byte takes the low 8 bits of one generator draw.
MainImageBytes RandomImage(std::mt19937& rng)
{
    MainImageBytes image;
    for (auto& b : image)
        b = std::uint8_t(rng());
    return image;
}

// Fixes the block to the main image and names the text "t.json", the name every expected problem
// line begins with.
std::vector<std::string> Apply(const std::string& json, MainImageBytes& image, const std::string& source = "t.json")
{
    return ApplyJson(BlockId::MainImage, json, source, image);
}

// An unknown key gives "no field" plus the key instead of dereferencing a null pointer, so the
// mismatch shows in the failure message.
std::string Shown(const MainImageBytes& image, const std::string& key)
{
    const CatalogueField* f = FindField(BlockId::MainImage, key);
    return f ? FieldValueText(*f, image) : "no field " + key;
}

} // namespace

// The dump applied over any other image gives back the dumped image byte for
// byte: for the factory image, for the factory image with some bytes changed
// at random and for images of random bytes, over a base of random bytes (so
// that every field has to be written).
TEST(JsonConfig, DumpThenApplyGivesBackEveryImage)
{
    // A new seed each run; SCOPED_TRACE prints it with any failure, so the failing images can be
    // made again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::vector<MainImageBytes> images{FactoryMainImage()};
    // Each of the 40 rounds adds a factory image with 1 + i random byte writes (1 up to 40) and a
    // wholly random image: 81 images, counting the plain factory one.
    for (int i = 0; i < 40; ++i) {
        MainImageBytes changed = FactoryMainImage();
        // Positions may repeat and a draw may equal the old byte, so fewer than 1 + i bytes may
        // actually change.
        for (int k = 0; k < 1 + i; ++k)
            changed[rng() % changed.size()] = std::uint8_t(rng());
        images.push_back(changed);
        images.push_back(RandomImage(rng));
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::string dump = DumpJson(BlockId::MainImage, images[i]);
        // The target starts as random bytes, so a field the dump left out, or one applied wrongly,
        // leaves a random byte and fails the comparison.
        MainImageBytes loaded = RandomImage(rng);
        const auto problems = Apply(dump, loaded);
        // gtest evaluates the streamed message only when the assertion fails, so problems.front()
        // is never called on an empty list.
        ASSERT_TRUE(problems.empty()) << "image " << i << ": " << problems.front();
        ASSERT_EQ(loaded, images[i]) << "image " << i;
    }
}

// The dump of an ordinary configuration has no raw bits beside its values,
// and one of random bytes has them only where a value cannot say it all.
TEST(JsonConfig, RawBitsOnlyWhereTheValueCannotGiveThemBack)
{
    const std::string factory = DumpJson(BlockId::MainImage, FactoryMainImage());
    EXPECT_EQ(factory.find(".raw\""), std::string::npos);
    // rfind from position 0 can only match at the start, so this checks that the dump begins with
    // the format number and then the first page, indented by two spaces.
    EXPECT_EQ(factory.rfind("{\n  \"format\": 1,\n  \"Заголовок\": {\n", 0), 0u) << factory.substr(0, 80);

    MainImageBytes image = FactoryMainImage();
    const std::size_t name = 360;                                   // input 1 name, 17 bytes: "ВХОД1"
    // A byte past the name's end cannot be expressed by the text value, so the dump must add the
    // raw bytes.
    image[name + 10] = 0x41;                                        // a byte after its end
    // 0 lies outside the field's range, so this value also needs a raw form.
    image[14] = 0;                                                  // Modbus address, 1..247
    // Mask 0xC3 clears bits 2 to 5, and 12 << 2 = 0x30 sets group index 12, past the list's 8
    // items. The index-and-null-item form states that in full, so no raw key follows it.
    image[32 + 36 + 16] = (image[32 + 36 + 16] & 0xC3) | (12 << 2); // connection 1 group 13 of 8
    const std::string dump = DumpJson(BlockId::MainImage, image);
    for (const char* expected : {
             "\"ComboBoxSensName\": \"ВХОД1\",\n    \"ComboBoxSensName.raw\": \"C2 D5 CE C4 31 00 00 00 00 00 41 00 "
             "00 00 00 00 00\"",
             "\"EditModBusAddress\": 0,\n    \"EditModBusAddress.raw\": 0",
             "\"ComboBoxGroupNum\": {\"index\": 12, \"item\": null},\n", // no raw: the form says it all
         })
        EXPECT_NE(dump.find(expected), std::string::npos) << expected;
    std::size_t raws = 0;
    // Each search starts one past the last hit, so every hit is counted once. 2 hits means only
    // the name and the address carry raw bits.
    for (auto at = dump.find(".raw\""); at != std::string::npos; at = dump.find(".raw\"", at + 1))
        ++raws;
    EXPECT_EQ(raws, 2u);
}

// Every wrong value is told on its own line naming the text, page and
// control; the image is not changed by a text with any problem.
TEST(JsonConfig, BadValuesAreToldAndChangeNothing)
{
    const struct {
        const char* json;
        // When a text has several problems, they are not told in the text's key order: CheckBoxACK
        // comes last in its text but first among the lines. Group number 8 fits the field's 0-15
        // range but not the 8-item list, while 16 is outside the range itself. With format 2, only
        // the format is told, not the unknown page.
        std::vector<std::string> problems;
    } cases[] = {
        {R"j({"Нет такой": {}})j", {"t.json: Нет такой: нет такой страницы"}},
        {R"j({"Соединение 1": {"ComboBoxNope": 1, "ComboBoxNope.raw": 1}})j",
         {"t.json: Соединение 1 / ComboBoxNope: нет такого поля на странице",
          "t.json: Соединение 1 / ComboBoxNope.raw: нет такого поля на странице"}},
        {R"j({"Соединение 1": 5})j", {"t.json: Соединение 1: ожидается объект, а не число"}},
        {R"j({"Соединение 3": {"ComboBoxGroupNum": 8}})j",
         {"t.json: Соединение 3 / ComboBoxGroupNum: номер 8 вне списка (8 пунктов)"}},
        {R"j({"Соединение 3": {"ComboBoxGroupNum": 16}})j",
         {"t.json: Соединение 3 / ComboBoxGroupNum: номер 16 вне диапазона 0-15"}},
        {R"j({"Соединение 3": {"ComboBoxGroupNum": "9"}})j",
         {"t.json: Соединение 3 / ComboBoxGroupNum: пункта \"9\" нет в списке"}},
        {R"j({"Соединение 3": {"ComboBoxGroupNum": {"index": 2, "item": "4"}}})j",
         {"t.json: Соединение 3 / ComboBoxGroupNum: номер 2 и пункт \"4\" не совпадают"}},
        {R"j({"Соединение 3": {"ComboBoxGroupNum": {"index": 2, "item": null}}})j",
         {"t.json: Соединение 3 / ComboBoxGroupNum: номер 2 и пункт null не совпадают"}},
        {R"j({"Соединение 3": {"ComboBoxGroupNum": {"index": 2, "name": "3"}}})j",
         {"t.json: Соединение 3 / ComboBoxGroupNum: лишний ключ \"name\""}},
        {R"j({"Соединение 3": {"ComboBoxGroupNum": true}})j",
         {"t.json: Соединение 3 / ComboBoxGroupNum: ожидается номер, текст пункта или объект {\"index\", \"item\"}, "
          "а не true/false"}},
        {R"j({"Часы, планировщик задач": {"ComboBoxTimeZone": {"value": 14, "item": "(GMT+14:00)"}}})j",
         {"t.json: Часы, планировщик задач / ComboBoxTimeZone: номер 14 и пункт \"(GMT+14:00)\" не совпадают"}},
        {R"j({"Общие параметры соединений": {"MaskEditPassword": "123456789"}})j",
         {"t.json: Общие параметры соединений / MaskEditPassword: текст длиннее 8 символов"}},
        {R"j({"Вход 1": {"ComboBoxSensName": "Дверь ✓"}})j",
         {"t.json: Вход 1 / ComboBoxSensName: символа \"✓\" нет в кодовой странице 1251"}},
        {R"j({"Вход 1": {"ComboBoxSensName": "A\u0000B"}})j",
         {"t.json: Вход 1 / ComboBoxSensName: текст содержит нулевой символ"}},
        {R"j({"Общие параметры соединений": {"MaskEditPIN": "12a4"}})j",
         {"t.json: Общие параметры соединений / MaskEditPIN: символ \"a\" не подходит к маске \"99999999;1; \""}},
        {R"j({"Соединение 2": {"MaskEditPhone": "+7 912"}})j",
         {"t.json: Соединение 2 / MaskEditPhone: символ \" \" не подходит к маске \"#99999999999999;1; \""}},
        {R"j({"Общие параметры соединений": {"EditModBusAddress": 248, "EditReqPeriodH": 2.5, "CheckBoxACK": "да"}})j",
         {"t.json: Общие параметры соединений / CheckBoxACK: ожидается true или false, а не текст",
          "t.json: Общие параметры соединений / EditModBusAddress: число 248 вне диапазона 1-247",
          "t.json: Общие параметры соединений / EditReqPeriodH: ожидается целое число, а не 2.5"}},
        {R"j({"Питание, температура, индикация, контроль вскрытия": {"TrackBarTemperatLowBorder": -41}})j",
         {"t.json: Питание, температура, индикация, контроль вскрытия / TrackBarTemperatLowBorder: число -41 вне "
          "диапазона -40-90"}},
        {R"j({"Вход 2": {"MaskEditMaxVal": 1e39, "ComboBoxSensActSt": 7}})j",
         {"t.json: Вход 2 / ComboBoxSensActSt: ожидается текст, а не число",
          "t.json: Вход 2 / MaskEditMaxVal: число 1e+39 вне диапазона чисел одинарной точности"}},
        {R"j({"Заголовок": {"reserved@9": "00 00", "ImageFormat": 256}})j",
         {"t.json: Заголовок / ImageFormat: число 256 вне диапазона 0-255",
          "t.json: Заголовок / reserved@9: ожидается 3 байт в шестнадцатеричном виде, а не \"00 00\""}},
        {R"j({"Сценарии управления": {"StringGrid2[1].step1": {"duration": 5, "level": "ВЕРХ"}}})j",
         {"t.json: Сценарии управления / StringGrid2[1].step1: уровень должен быть \"ВЫС\" или \"НИЗ\""}},
        {R"j({"Вход 1": {"ComboBoxSensName": "ВХОД1", "ComboBoxSensName.raw": "C2 D5 CE C4 32 00 00 00 00 00 00 00 00 00 00 00 00"}})j",
         {"t.json: Вход 1 / ComboBoxSensName: значение не совпадает с ComboBoxSensName.raw"}},
        {R"j({"Вход 1": {"ComboBoxSensName.raw": "C2 D5"}})j",
         {"t.json: Вход 1 / ComboBoxSensName.raw: ожидается 17 байт в шестнадцатеричном виде, а не \"C2 D5\""}},
        {R"j({"format": 2, "Нет такой": {}})j",
         {"t.json: формат 2 новее, чем читает эта программа (1): нужна более новая версия программы"}},
        {R"j({"format": "1"})j", {"t.json: format: неизвестный формат"}},
        {R"j([1, 2])j", {"t.json: ожидается объект со страницами"}},
        {"{\n  \"Вход 1\": {\n    \"CheckBox24HZone\": true\n    \"ComboBoxSensName\": \"Дверь\"\n  }\n}",
         {"t.json: строка 4, столбец 5: ожидается запятая или }"}},
        {"{\"Вход 1\": {\"ComboBoxSensName\": \"Дверь}}", {"t.json: строка 1, столбец 41: строка не закрыта"}},
        {"", {"t.json: строка 1, столбец 1: недопустимое значение"}},
        {"{\"Вход 1\": {}} x", {"t.json: строка 1, столбец 16: лишние символы после конца документа"}},
        {"{\"Вход 1\": {},}", {"t.json: строка 1, столбец 15: после запятой нет значения"}},
    };
    for (const auto& c : cases) {
        MainImageBytes image = FactoryMainImage();
        EXPECT_EQ(Apply(c.json, image), c.problems) << c.json;
        // Nothing is applied when any problem is found, so the image must still be the factory
        // one.
        EXPECT_EQ(image, FactoryMainImage()) << c.json;
    }
}

// A list field takes its index, its item text or both; the dump's form with
// "item": null keeps a number no item stands for (a list without selection).
TEST(JsonConfig, ListFieldsByIndexItemOrBoth)
{
    const struct {
        const char* json;
        const char* key;
        const char* shown;
        // Connection n's block starts at 32 + 36 * n, so connection 3's group byte is at 32 + 108
        // + 16 = 156.
        std::size_t offset;
        // Index 4 is stored as 4 << 2 = 0x10 and index 15 as 0x3C, the byte's other bits being
        // zero in the factory image. Time zone -5 is stored as its two's complement, 0xFB.
        std::uint8_t byte;
    } cases[] = {
        {R"j({"Соединение 3": {"ComboBoxGroupNum": 4}})j", "Соединение 3 / ComboBoxGroupNum", "4 \"5\"",
         32 + 3 * 36 + 16, 0x10},
        {R"j({"Соединение 3": {"ComboBoxGroupNum": "5"}})j", "Соединение 3 / ComboBoxGroupNum", "4 \"5\"",
         32 + 3 * 36 + 16, 0x10},
        {R"j({"Соединение 3": {"ComboBoxGroupNum": {"index": 4, "item": "5"}}})j", "Соединение 3 / ComboBoxGroupNum",
         "4 \"5\"", 32 + 3 * 36 + 16, 0x10},
        {R"j({"Соединение 3": {"ComboBoxGroupNum": {"index": 15, "item": null}}})j", "Соединение 3 / ComboBoxGroupNum",
         "15 (нет пункта)", 32 + 3 * 36 + 16, 0x3C},
        // item 2 "eScout" stores 3
        {R"j({"Соединение 1": {"ComboBoxLang": "eScout"}})j", "Соединение 1 / ComboBoxLang", "3 \"eScout\"",
         32 + 36 + 29, 0x07},
        {R"j({"Часы, планировщик задач": {"ComboBoxTimeZone": -5}})j", "Часы, планировщик задач / ComboBoxTimeZone",
         "-5 \"(GMT-5:00)\"", 2672, 0xFB},
        {R"j({"Часы, планировщик задач": {"ComboBoxTimeZone": "(GMT+7:00) Красноярск"}})j",
         "Часы, планировщик задач / ComboBoxTimeZone", "7 \"(GMT+7:00) Красноярск\"", 2672, 0x07},
    };
    for (const auto& c : cases) {
        MainImageBytes image = FactoryMainImage();
        const auto problems = Apply(c.json, image);
        ASSERT_TRUE(problems.empty()) << c.json << ": " << problems.front();
        // Shown gives the stored index followed by the item text in quotes, or a note when no item
        // stands for the index.
        EXPECT_EQ(Shown(image, c.key), c.shown) << c.json;
        EXPECT_EQ(image[c.offset], c.byte) << c.json;
    }
}
