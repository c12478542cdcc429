#pragma once
// The wiring pictures of the "Входы" and "Выходы" pages: built-in SVG artwork,
// replaced by a Windows metafile of the working directory when one is there
// ("KRV614-H-Inputs.wmf", "KRV614-H-Outputs.wmf"). Metafiles are rendered to
// SVG through libwmf and drawn with QtSvg. Main thread only.
#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QSvgRenderer;

namespace krv {

inline constexpr char kInputsPictureFile[] = "KRV614-H-Inputs.wmf";
inline constexpr char kOutputsPictureFile[] = "KRV614-H-Outputs.wmf";
inline constexpr char kInputsPictureResource[] = ":/pictures/inputs.svg";
inline constexpr char kOutputsPictureResource[] = ":/pictures/outputs.svg";

// The SVG text of the metafile at `path`; nullopt when the file cannot be read
// or libwmf refuses it, with the reason in `why`.
std::optional<QByteArray> MetafileToSvg(const QString& path, QString& why);

// A picture scaled into its widget with its proportions kept.
class TPicture : public QWidget {
    Q_OBJECT
public:
    // Shows the SVG resource `builtIn`; a readable metafile `replacement` (a
    // path, relative to the working directory) takes its place. A file that
    // is there but cannot be drawn leaves the built-in picture and logs why.
    TPicture(const QString& builtIn, const QString& replacement, QWidget* parent = nullptr);
    ~TPicture() override;

    // True when the metafile replaced the built-in picture.
    bool Replaced() const { return m_replaced; }
    // The picture drawn `width` pixels wide, its proportions kept, as PNG
    // ("" when there is nothing to draw).
    QByteArray Png(int width) const;
    QSize sizeHint() const override;
    // The picture scales down (keeping its proportions) where the page is short of room.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QSvgRenderer> m_renderer;
    bool m_replaced = false;
};

} // namespace krv
