/*
 * Implements the one-line and multi-line boxes that show a field's value and track whether the
 * user has changed it. Both keep the last accepted text and compare each edit with it; when an
 * edit grows the text past the limit, cutToLimit trims the inserted part. Values put in by
 * showValue bypass the limit and leave the box unedited.
 */
#include "platform/BoundTextBox.h"

#include "platform/Handler.h"

#include <algorithm>

namespace ordavin {

namespace {

qsizetype plainLength(QStringView text) {
    return text.size();
}

// A line break is stored as CR LF: two characters.
qsizetype crlfLength(QStringView text) {
    return text.size() + text.count(QLatin1Char('\n'));
}

}  // namespace

// With accepted "abcd", typed "abXYZcd" and limit 5, head and tail are both 2, the inserted part
// is "XYZ" and room is 1. The result is "abXcd" with the cursor at 3.
LimitedText cutToLimit(const QString& accepted, const QString& typed, int limit,
                       qsizetype (*storedLength)(QStringView)) {
    // What stayed is the common start and end of the two texts; the rest was inserted.
    const qsizetype shorter = std::min(accepted.size(), typed.size());
    qsizetype head = 0;
    while (head < shorter && accepted[head] == typed[head]) ++head;
    // The tail may not reuse characters already counted in head: "aa" grown to "aaa" gives head 2,
    // tail 0 and one inserted "a".
    qsizetype tail = 0;
    while (tail < shorter - head &&
           accepted[accepted.size() - 1 - tail] == typed[typed.size() - 1 - tail])
        ++tail;
    const QStringView kept = QStringView(typed).left(head);
    const QStringView after = QStringView(typed).right(tail);
    const QStringView inserted = QStringView(typed).mid(head, typed.size() - head - tail);
    // Negative when the kept text alone exceeds the limit; then nothing inserted is taken.
    const qsizetype room = limit - storedLength(kept) - storedLength(after);
    qsizetype take = 0;
    while (take < inserted.size() && storedLength(inserted.left(take + 1)) <= room) ++take;
    return {kept.toString() + inserted.left(take).toString() + after.toString(),
            static_cast<int>(head + take)};
}

BoundTextBox::BoundTextBox(const QString& field, int limit, QWidget* parent)
    : QLineEdit(parent), BoundField(field), limit_(limit) {
    // textEdited is not sent for setText, so showValue and takeAsEdit do not pass through
    // limitTyping.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { runHandler(window(), [&] { limitTyping(text); }); });
}

void BoundTextBox::showValue(const QString& text) {
    whileShowing([&] {
        accepted_ = text;
        setText(text);
        setCursorPosition(0);
    });
}

void BoundTextBox::takeAsEdit(const QString& text) {
    if (isReadOnly()) return;
    accepted_ = text;
    setText(text);
    userEdited();
}

void BoundTextBox::limitTyping(const QString& text) {
    // Typing may not grow the text past the limit; shortening a long stored value is fine.
    if (text.size() > limit_ && text.size() > accepted_.size()) {
        const LimitedText cut = cutToLimit(accepted_, text, limit_, plainLength);
        setText(cut.text);
        setCursorPosition(cut.cursor);
        // Nothing fitted and the old text is back, so the edited flag stays as it was.
        if (cut.text == accepted_) return;
        accepted_ = cut.text;
        userEdited();
        return;
    }
    accepted_ = text;
    userEdited();
}

BoundMultiLineBox::BoundMultiLineBox(const QString& field, int limit, QWidget* parent)
    : QPlainTextEdit(parent), BoundField(field), limit_(limit) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    // Unlike textEdited, textChanged also fires when code sets the text; hence the showing() test
    // and the signal blocker in limitTyping.
    connect(this, &QPlainTextEdit::textChanged, this,
            [this] { runHandler(window(), [this] { limitTyping(); }); });
}

void BoundMultiLineBox::showValue(const QString& text) {
    whileShowing([&] {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        setPlainText(shown);
        // Read back from the widget, so later comparisons use the same form, with bare LF breaks,
        // that limitTyping sees.
        accepted_ = toPlainText();
    });
}

QString BoundMultiLineBox::editedText() const {
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void BoundMultiLineBox::limitTyping() {
    if (showing()) return;
    const QString text = toPlainText();
    // The limit counts a line break as two, but growth is measured in shown characters.
    if (crlfLength(text) > limit_ && text.size() > accepted_.size()) {
        const LimitedText cut = cutToLimit(accepted_, text, limit_, crlfLength);
        {
            const QSignalBlocker block(this);
            setPlainText(cut.text);
            QTextCursor cursor = textCursor();
            cursor.setPosition(cut.cursor);
            setTextCursor(cursor);
        }
        if (cut.text == accepted_) return;
        accepted_ = cut.text;
        userEdited();
        return;
    }
    accepted_ = text;
    userEdited();
}

}  // namespace ordavin
