#pragma once
// Configurations as JSON text. The dump names every field of a block by page
// and control and gives its value as the field's page shows it: texts in
// Unicode, list items as index and item text, numbers, flags as true or false,
// reserved bytes in hex. Applying such a text is the way back: each value is
// checked against its field before anything is written, so a text with any
// wrong value changes nothing, and the dump of a block applied over any block
// gives back the first block byte for byte. Qt Core only; any thread.
#include "Catalogue.h"

#include <QJsonValue>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

// The format the dump writes under the top-level key "format". A text of a
// newer format is refused; a text without the key is read as this format.
inline constexpr int kJsonFormatVersion = 1;
inline constexpr char kJsonFormatKey[] = "format";
// A field whose shown value does not give back its stored bits (bytes after
// a text's end, a number outside the field's range, a text its control's mask
// refuses, a float's NaN payload) is followed in the dump by the key
// "<control>.raw" with the bits as a reserved field's are written.
inline constexpr char kJsonRawSuffix[] = ".raw";

// The pages of a block in catalogue order of their first field, each with its
// fields in catalogue order: the order of the dump.
struct CataloguePage {
    std::string name;
    std::vector<const CatalogueField*> fields;
};
const std::vector<CataloguePage>& CataloguePages(BlockId block);

// The field's value as the dump writes it (FieldJson), as a JSON value.
QJsonValue FieldJsonValue(const CatalogueField& field, std::span<const std::uint8_t> block);

// Every field of the block as one JSON object: the format, then the pages in
// catalogue order of their first field, each mapping control names to values.
// Ends with a newline.
std::string DumpJson(BlockId block, std::span<const std::uint8_t> bytes);

// Applies the JSON text `json` over `bytes`: every field it names takes the
// value given, every other bit keeps its value. `source` names the text in
// the problem lines (a file name). Returns the problems, one line each:
//   "<source>: <page> / <control>: <why>", "<source>: <page>: <why>",
//   "<source>: строка L, столбец C: <why>" (JSON syntax);
// `bytes` changes only when there is none. A text of a newer format gives that
// one problem only.
[[nodiscard]] std::vector<std::string> ApplyJson(BlockId block, std::string_view json, const std::string& source,
                                                 std::span<std::uint8_t> bytes);

// The largest JSON text read from a file (a whole dump is some 200 KB).
inline constexpr std::size_t kMaxJsonTextSize = 16 * 1024 * 1024;

// Reads the JSON text at `path` (a native path) and applies it as ApplyJson
// does, the path naming it in the problem lines; a file that cannot be read,
// or is larger than kMaxJsonTextSize, is one problem
// ("<path>: Невозможно открыть файл").
// `source` names the text in the problem lines instead of the path.
[[nodiscard]] std::vector<std::string> ApplyJsonFile(BlockId block, const std::string& path,
                                                     std::span<std::uint8_t> bytes, std::string source = {});

// The 1-based line and column (in characters) of a byte offset into UTF-8 text.
struct TextPosition {
    int line = 1;
    int column = 1;
};
TextPosition PositionOf(std::string_view utf8, std::size_t offset);

} // namespace krv
