/*
 * Maps a text field's control to its masked-edit mask and tests a text against the mask's places.
 */
#include "EditMasks.h"

#include <string>

namespace krv {

std::string_view EditMaskOf(const CatalogueField& field)
{
    static const struct {
        std::string_view control; // a control name, or ".suffix" for a grid column
        std::string_view mask;
    } kMasks[] = {
        {"MaskEditSysPassword", "aaaaaaaa;1; "},
        {"MaskEditPassword", "aaaaaaaa;1; "},
        {"MaskEditDTMFPass", "9999;1; "},
        {"MaskEditPIN", "99999999;1; "},
        {"MaskEditSMSCA", "#99999999999999;1; "},
        {"MaskEditPhone", "#99999999999999;1; "},
        {".Имя пользователя", "aaaaaaaaaaaaaaaa;0; "},
    };
    const std::string_view control = field.control;
    for (const auto& m : kMasks) {
        // An entry starting with '.' matches any control whose name ends with it; any other entry
        // matches only an identical name. The first match wins.
        if (m.control.front() == '.' ? control.ends_with(m.control) : control == m.control)
            return m.mask;
    }
    return {};
}

int FirstMisfit(const QString& text, std::string_view editMask)
{
    // Only the part before the first ';' counts; with no ';', the whole mask does.
    const std::string_view places = editMask.substr(0, editMask.find(';'));
    int at = 0;
    for (const char m : places) {
        if (m == '!' || m == '>' || m == '<')
            continue;
        // A text shorter than the places fits. Example: mask "9999" with "12" gives -1, and with
        // "12a4" gives 2.
        if (at == text.size())
            return -1;
        const QChar c = text[at];
        bool fits = false;
        switch (m) {
        case '9': fits = c >= QLatin1Char('0') && c <= QLatin1Char('9'); break;
        case '#':
            fits = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-');
            break;
        case 'a': fits = c.isLetterOrNumber(); break;
        default: fits = c == QLatin1Char(m); break;
        }
        if (!fits)
            return at;
        ++at;
    }
    // Extra characters fail at the first one beyond the places: mask "9999" with "12345" gives 4.
    return at < text.size() ? at : -1;
}

} // namespace krv
