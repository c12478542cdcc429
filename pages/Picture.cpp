/*
 * Converts a Windows metafile into SVG text with libwmf and draws an SVG picture scaled into a
 * widget. MetafileToSvg reads the whole file into memory and opens a WmfSession set up for the SVG
 * device, with DejaVu faces standing in for the PostScript fonts. It scans the records for a
 * bounding box, sizes the output at 72 dpi, plays the records into a memory stream and returns the
 * text, or nullopt with a reason. TPicture tries that conversion for its replacement file first
 * and otherwise loads the built-in resource. Its one QSvgRenderer then serves both paintEvent and
 * Png, which take the view box size, or the default size when that is empty.
 */
#include "Picture.h"

#include "PagesLog.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstring>
#include <vector>

#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace krv {
namespace {

// Turns a libwmf error code into the reason text. A code outside the listed ones keeps its number
// in the message.
QString WmfError(wmf_error_t e)
{
    switch (e) {
    case wmf_E_None: return QStringLiteral("нет ошибки");
    case wmf_E_InsMem: return QStringLiteral("недостаточно памяти");
    case wmf_E_BadFile: return QStringLiteral("файл не читается");
    case wmf_E_BadFormat: return QStringLiteral("неверный формат метафайла");
    case wmf_E_EOF: return QStringLiteral("неожиданный конец файла");
    case wmf_E_DeviceError: return QStringLiteral("ошибка вывода");
    default: return QStringLiteral("внутренняя ошибка libwmf (%1)").arg(int(e));
    }
}

#define KRV_FACE(ps, file)                                                                                             \
    {                                                                                                                  \
        const_cast<char*>(ps), const_cast<char*>(file), FT_ENCODING_NONE                                               \
    }
// Each entry pairs a PostScript face name with a font file, and the all-null entry marks the end
// of the table.
const wmfMapping kFaces[] = {
    KRV_FACE("Times-Roman", "DejaVuSerif.ttf"),
    KRV_FACE("Times-Italic", "DejaVuSerif-Italic.ttf"),
    KRV_FACE("Times-Bold", "DejaVuSerif-Bold.ttf"),
    KRV_FACE("Times-BoldItalic", "DejaVuSerif-BoldItalic.ttf"),
    KRV_FACE("Helvetica", "DejaVuSans.ttf"),
    KRV_FACE("Helvetica-Oblique", "DejaVuSans-Oblique.ttf"),
    KRV_FACE("Helvetica-Bold", "DejaVuSans-Bold.ttf"),
    KRV_FACE("Helvetica-BoldOblique", "DejaVuSans-BoldOblique.ttf"),
    KRV_FACE("Courier", "DejaVuSansMono.ttf"),
    KRV_FACE("Courier-Oblique", "DejaVuSansMono-Oblique.ttf"),
    KRV_FACE("Courier-Bold", "DejaVuSansMono-Bold.ttf"),
    KRV_FACE("Courier-BoldOblique", "DejaVuSansMono-BoldOblique.ttf"),
    KRV_FACE("Symbol", "DejaVuSans.ttf"),
    {nullptr, nullptr, FT_ENCODING_NONE},
};
#undef KRV_FACE
// The substitute table and the font map hold only their null terminators. The font directories
// form a null-terminated list.
const wmfMapping kNoSubstitutes[] = {{nullptr, nullptr, FT_ENCODING_NONE}};
const wmfFontMap kNoFontMap[] = {{nullptr, nullptr, nullptr, nullptr, nullptr}};
const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                                 nullptr};

// The libwmf session of one conversion, destroyed on every path.
class WmfSession {
public:
    // Destroys the api only when Create left one behind, so a session whose create failed or was
    // never called releases nothing.
    ~WmfSession()
    {
        if (m_api)
            wmf_api_destroy(m_api);
    }
    wmf_error_t Create()
    {
        wmfAPI_Options options;
        // Zeroing first leaves every option field that the flags do not name at zero.
        std::memset(&options, 0, sizeof options);
        options.function = wmf_svg_function;
        // libwmf needs the 13 standard PostScript faces before it plays any
        // record; the system's DejaVu faces stand in for them.
        options.fontdirs = const_cast<char**>(kFontDirs);
        options.font.ps = const_cast<wmfMapping*>(kFaces);
        options.font.wmf = const_cast<wmfFontMap*>(kNoFontMap);
        options.font.sub = const_cast<wmfMapping*>(kNoSubstitutes);
        // Errors come back as codes; libwmf writes nothing to the console.
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG |
                                    WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP;
        // The flags tell libwmf which fields of `options` to read.
        const wmf_error_t e = wmf_api_create(&m_api, flags, &options);
        if (e != wmf_E_None)
            m_api = nullptr; // a failed create has destroyed itself
        return e;
    }
    wmfAPI* Api() const { return m_api; }

private:
    wmfAPI* m_api = nullptr;
};

} // namespace

std::optional<QByteArray> MetafileToSvg(const QString& path, QString& why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) {
        why = QStringLiteral("файл пуст");
        return std::nullopt;
    }

    WmfSession session;
    wmf_error_t e = session.Create();
    if (e != wmf_E_None) {
        why = QStringLiteral("libwmf: ") + WmfError(e);
        return std::nullopt;
    }
    wmfAPI* api = session.Api();
    // libwmf reads straight from the buffer of `bytes`. That buffer lives until this function
    // returns, which is past wmf_play.
    e = wmf_mem_open(api, reinterpret_cast<unsigned char*>(bytes.data()), long(bytes.size()));
    if (e != wmf_E_None) {
        why = WmfError(e);
        return std::nullopt;
    }
    wmfD_Rect bbox{};
    // The first pass over the records only measures them and fills `bbox`, which the SVG device
    // and wmf_play reuse.
    e = wmf_scan(api, 0, &bbox);
    if (e != wmf_E_None) {
        why = QStringLiteral("разбор записей: ") + WmfError(e);
        return std::nullopt;
    }
    unsigned int width = 0, height = 0;
    // Gives the size at 72 dpi in both directions. A zero size or a side above 20000 is refused
    // before any output is made.
    if (wmf_display_size(api, &width, &height, 72, 72) != wmf_E_None || width == 0 || height == 0 || width > 20000 ||
        height > 20000) {
        why = QStringLiteral("недопустимый размер рисунка");
        return std::nullopt;
    }
    // The SVG device's data must be filled in before wmf_play, which writes through `svg->out`.
    wmf_svg_t* svg = WMF_SVG_GetData(api);
    svg->bbox = bbox;
    svg->width = width;
    svg->height = height;
    svg->Description = nullptr;
    svg->flags |= WMF_SVG_INLINE_IMAGES;
    svg->out = wmf_stream_create(api, nullptr); // a stream into memory
    if (!svg->out) {
        why = WmfError(wmf_E_InsMem);
        return std::nullopt;
    }
    // The stream is destroyed before the play result is checked, so it is released on the error
    // path too. Destroying it hands back the text it collected in `text` and `length`.
    e = wmf_play(api, 0, &bbox);
    char* text = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(api, svg->out, &text, &length);
    svg->out = nullptr;
    if (e != wmf_E_None) {
        why = QStringLiteral("вывод рисунка: ") + WmfError(e);
        return std::nullopt;
    }
    if (!text || length == 0) {
        why = QStringLiteral("пустой результат преобразования");
        return std::nullopt;
    }
    // The copy runs up to the first zero byte of the text.
    return QByteArray(text, qsizetype(std::strlen(text)));
}

TPicture::TPicture(const QString& builtIn, const QString& replacement, QWidget* parent)
    : QWidget(parent), m_renderer(std::make_unique<QSvgRenderer>())
{
    // Only a file that exists is tried. A missing replacement falls through to the built-in
    // picture without logging.
    if (QFileInfo::exists(replacement)) {
        QString why;
        if (const auto svg = MetafileToSvg(replacement, why)) {
            if (m_renderer->load(*svg))
                m_replaced = true;
            else
                qCWarning(lcPages) << "picture" << replacement << "not shown: the converted drawing is not valid SVG";
        } else {
            qCWarning(lcPages) << "picture" << replacement << "not shown:" << why;
        }
    }
    // The built-in resource is loaded only when the replacement was not.
    if (!m_replaced && !m_renderer->load(builtIn))
        qCWarning(lcPages) << "built-in picture" << builtIn << "missing";
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

TPicture::~TPicture() = default;

QSize TPicture::sizeHint() const
{
    const QSize s = m_renderer->defaultSize();
    // Falls back to 320×160 when the renderer has no valid default size, for example when nothing
    // loaded.
    return s.isValid() ? s : QSize(320, 160);
}

// Half of the size hint, e.g. 160×80 for the fallback size.
QSize TPicture::minimumSizeHint() const { return sizeHint() / 2; }

QByteArray TPicture::Png(int width) const
{
    if (!m_renderer->isValid())
        return {};
    QSizeF size = m_renderer->viewBoxF().size();
    if (size.isEmpty())
        size = m_renderer->defaultSize();
    if (size.isEmpty())
        return {};
    // The height follows the proportions, e.g. a 400×200 view box at width 800 gives 800·200/400 =
    // 400 pixels. The white fill shows wherever the drawing leaves the image uncovered.
    QImage image(QSize(width, int(width * size.height() / size.width())), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    m_renderer->render(&p);
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void TPicture::paintEvent(QPaintEvent*)
{
    if (!m_renderer->isValid())
        return;
    QPainter p(this);
    QSizeF size = m_renderer->viewBoxF().size();
    if (size.isEmpty())
        size = m_renderer->defaultSize();
    // Fits the picture inside the widget and centres it, e.g. 400×200 in a 300×300 widget becomes
    // 300×150 at y = 75.
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    m_renderer->render(&p, target);
}

} // namespace krv
