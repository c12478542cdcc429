#pragma once
// A line edit with an edit mask written as "<mask>;<keep literals>;<blank>":
//   '9' a digit, '#' a digit or a sign (+ or -), 'a' a letter or a digit,
// each position optional; '>' and '<' turn the letters that follow to upper
// and lower case; a '!' is accepted and ignored (typing always fills the
// positions from the left); any other character is a literal. The blank
// character stands in for positions the user has not filled.
#include <QLineEdit>

namespace krv {

class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    // Sets the mask ("" removes it). The edit then accepts exactly as many
    // characters as the mask has positions.
    void SetEditMask(const QString& mask);
    QString EditMask() const { return m_mask; }

    // The text as the user sees it: with a mask, every position, unfilled ones
    // as the blank character (so "12" typed into "9999;1; " reads "12  ");
    // without a mask, the plain text.
    QString EditText() const;
    // The text as the mask keeps it: unfilled positions as spaces, the
    // literals only when the mask keeps them (see MaskedText below).
    QString MaskedText() const;

protected:
    // A click behind the typed text puts the cursor right after it, so that
    // typing never starts in the middle of the blanks.
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_mask;
};

// The text a masked edit keeps: every position of the mask, unfilled ones
// as spaces, the literals only when the mask keeps them ("12" typed into
// "99:99;1;-" gives "12:  ").
QString MaskedText(const QString& editMask, const QString& displayText);

// The Qt input mask for a mask of the form above, e.g. "9999;1; " -> "0000; ".
QString QtInputMask(const QString& editMask);

} // namespace krv
