// Small controls of the main window: numeric editor, roll-out, clickable and SVG pictures.
#include "MainUnit/controls.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QRegularExpressionValidator>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <optional>

#include "art.h"
#include "misc/typed_units.h"

namespace {

// Falls back to a point when the locale reports an empty decimal point, so both validators below
// always have one separator character to build their character class from.
QChar LocaleDecimalPoint() {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar('.') : point.at(0);
}

} // namespace

// --- TNumEdit

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    // Only the characters a real number is written with: digits, signs, the
    // decimal separator (the locale's or a point) and an exponent mark.
    QString separators = QStringLiteral(".");
    // The locale's separator is escaped because, inside a character class, some characters would
    // otherwise change the pattern; a locale that writes decimals with a comma gets a class taking
    // both "." and ",".
    if (LocaleDecimalPoint() != QChar('.'))
        separators += QRegularExpression::escape(QString(LocaleDecimalPoint()));
    const QRegularExpression characters(QStringLiteral("[0-9+\\-eE%1]*").arg(separators));
    // The validator only limits which characters may appear, not their order, so text such as
    // "1e+-" can still be typed and committed; ParseValue later reads it as 0.
    setValidator(new QRegularExpressionValidator(characters, this));
    connect(this, &QLineEdit::returnPressed, this, &TNumEdit::Commit);
}

// Precision 10 in 'g' format gives 29000 as "29000", 1/3 as "0.3333333333" and 1e12 as "1e+12";
// leaving out group separators lets ParseValue, which rejects them, read back every shown value.
QString TNumEdit::FormatValue(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 10);
}

double TNumEdit::ParseValue(const QString& text) {
    // No thousands separators: where the locale groups with a point, a typed
    // point is the decimal point ("1.250" is 1.25).
    QLocale locale;
    // With group separators rejected, "1,250" in a locale that groups with commas fails here and
    // fails again in the C locale, so it reads as 0 rather than 1250.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = locale.toDouble(text.trimmed(), &ok);
    // The locale is tried first, so in a comma locale "1,5" is 1.5; the C locale only catches text
    // the locale could not read.
    if (!ok) value = c.toDouble(text.trimmed(), &ok);
    // Empty text, text neither locale reads and a non-finite result all give 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

// Reads the committed text, not the screen: while the user is typing, Value still answers the last
// commit.
double TNumEdit::Value() const {
    return ParseValue(Committed);
}

// Commit raises ValueChanged only when the formatted text differs from the committed one, so
// setting the same value again stays silent.
void TNumEdit::SetValue(double value) {
    setText(FormatValue(value));
    Commit();
    ShowFromStart();
}

// Only without the focus: moving the cursor while the user is editing would jump their caret to
// the start.
void TNumEdit::ShowFromStart() {
    // A line editor keeps its cursor visible, so with the cursor after the
    // last character a 65-pixel editor shows only the end of a long number.
    if (!hasFocus()) setCursorPosition(0);
}

// The first test skips the unit check when nothing was typed. The second catches a refusal, which
// has put the committed text back, and a conversion that lands on the committed text: with "2.5"
// committed in ft, typing "30 in" gives "2.5", so Notice is sent but ValueChanged is not.
void TNumEdit::Commit() {
    if (text() == Committed) return;
    if (!TakeTypedUnit() || text() == Committed) return;
    Committed = text();
    emit ValueChanged();
}

// The unit is stored either way, but only a unit FeetPerUnit accepts widens the validator; for any
// other unit, letters other than e and E still cannot be typed.
void TNumEdit::SetUnit(const QString& unit) {
    FUnit = unit;
    if (!FeetPerUnit(unit.toStdString())) return;
    // A length takes its unit's letters, spaces and the foot and inch marks too.
    QString separators = QStringLiteral(".");
    if (LocaleDecimalPoint() != QChar('.'))
        separators += QRegularExpression::escape(QString(LocaleDecimalPoint()));
    const QRegularExpression characters(
        QStringLiteral("[0-9+\\-eE%1A-Za-z'\" /^]*").arg(separators));
    // The wider class takes typed lengths such as "30 in", "762 mm" or feet and inches written
    // with ' and ".
    setValidator(new QRegularExpressionValidator(characters, this));
}

// Returns true with the text untouched when the editor has no unit or the text carries none, so a
// plain number goes straight on to Commit.
bool TNumEdit::TakeTypedUnit() {
    if (FUnit.isEmpty()) return true;
    const tTypedUnit typed = SplitTypedUnit(text().toStdString());
    if (typed.Unit.empty()) return true;
    const QString shown = text().trimmed();
    const QString unit = QString::fromStdString(typed.Unit);
    const QString number = QString::fromStdString(typed.Number);
    bool isNumber = false;
    // Read like ParseValue, locale first and C locale second, but with the locale's default number
    // options.
    double read = QLocale().toDouble(number, &isNumber);
    if (!isNumber) read = QLocale::c().toDouble(number, &isNumber);
    isNumber = isNumber && std::isfinite(read);
    std::optional<double> value;
    if (isNumber) value = ConvertTypedUnit(read, typed.Unit, FUnit.toStdString());
    // The reason is chosen in order: no number before the unit ("in" alone), a number neither
    // locale reads, a unit of no known quantity, then a unit of another quantity, which names both
    // quantities.
    if (!value) {
        QString why;
        const std::string quantity = QuantityOfUnit(typed.Unit);
        if (number.isEmpty())
            why = QStringLiteral("a number comes before its unit");
        else if (!isNumber)
            why = QStringLiteral("\"%1\" is not a number").arg(number);
        else if (quantity.empty())
            why = QStringLiteral("%1 is not a unit Kestrow knows (ft, in, mm, cm, m)").arg(unit);
        else
            why = QStringLiteral("%1 is %2, not %3").arg(unit, QString::fromStdString(quantity),
                                                       QString::fromStdString(QuantityOfUnit(FUnit.toStdString())));
        // The committed text is put back before the signals, so a Notice listener sees the editor
        // holding it, and false tells Commit to stop.
        setText(Committed);
        ShowFromStart();
        emit textEdited(text()); // nothing typed any more
        emit Notice(QStringLiteral("\"%1\" refused: %2; kept %3 %4").arg(shown, why, Committed, FUnit), true);
        return false;
    }
    // "30 in" in a ft editor converts to 2.5 and is shown as "2.5"; Commit then compares this
    // text, not the typed one, with Committed.
    setText(FormatValue(*value));
    emit Notice(QStringLiteral("%1 taken as %2 %3").arg(shown, text(), FUnit), false);
    return true;
}

void TNumEdit::SetReadOnlyLook(bool readOnly) {
    setReadOnly(readOnly);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, readOnly ? QColor(166, 202, 240) : QColor(Qt::white));
    setPalette(colours);
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup (context menu, menu bar) hands the focus back: not a leave.
    if (event->reason() != Qt::PopupFocusReason) {
        // Commit runs before ShowFromStart, so the scroll applies to the committed text, which may
        // have been converted or put back.
        Commit();
        ShowFromStart();
    }
}

// Ctrl+Z and the redo keys belong to the editor while it holds typed text (they take back its
// keystrokes); with nothing typed they pass to the window, which undoes the design's edits.
bool TNumEdit::event(QEvent* event) {
    // Ignoring the override and returning false lets the key reach the window's shortcuts instead
    // of the editor's own undo. Redo is also checked by its explicit combinations because the
    // standard Redo binding differs between platforms.
    if (event->type() == QEvent::ShortcutOverride && !HasTypedText()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            event->ignore();
            return false;
        }
    }
    return QLineEdit::event(event);
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    // Escape puts back the last committed text without committing, so no ValueChanged; accepting
    // the event keeps the key from going on to a parent widget.
    if (event->key() == Qt::Key_Escape) {
        setText(Committed);
        event->accept();
        // Nothing typed any more: whoever follows the typing learns it too.
        emit textEdited(text());
        return;
    }
    QLineEdit::keyPressEvent(event);
    // The base class has already inserted the pasted text, so Commit sees it.
    if (event->matches(QKeySequence::Paste)) Commit();
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The button is read before the base class handles the release; a middle-button release can
    // paste the selection, and Commit then takes it.
    const bool selectionPaste = event->button() == Qt::MiddleButton;
    QLineEdit::mouseReleaseEvent(event);
    if (selectionPaste) Commit();
}

void TNumEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is deleted when this method returns. Paste is recognised by its object name, with
    // its English caption as a second test.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    QAction* chosen = menu->exec(event->globalPos());
    // Only a paste commits; undo, cut and delete are typing.
    if (chosen && (chosen->objectName() == QLatin1String("edit-paste") ||
                   chosen->text().startsWith(QLatin1String("&Paste"))))
        Commit();
}

// --- TRolloutHeader

TRolloutHeader::TRolloutHeader(QWidget* parent) : QAbstractButton(parent) {
    // Reached with Tab like any button; Space or Enter opens or closes it.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setIcon(QIcon(QString::fromLatin1(kestrow::art::RolloutGlyph)));
    setIconSize(QSize(16, 16));
}

QSize TRolloutHeader::sizeHint() const {
    return {337, TRollout::CollapsedHeight};
}

void TRolloutHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::None;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame is drawn 2 px inside the bevel.
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }

    // Centres the 16 px glyph: at the 22 px header height its top is 3.
    const int glyphTop = (height() - 16) / 2;
    icon().paint(&painter, QRect(4, glyphTop, 16, 16));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::ButtonText));
    // The caption starts at 26 px (4 margin, 16 glyph, 6 gap) and keeps 4 px at the right; at
    // width 337 it has 307 px, and a longer caption is cut with an ellipsis.
    const QRect textRect(4 + 16 + 6, 0, width() - 4 - 16 - 6 - 4, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

void TRolloutHeader::keyPressEvent(QKeyEvent* event) {
    // Enter and Return click on press; Space is left to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event); // Space clicks on release
}

// --- TRollout

TRollout::TRollout(const QString& name, const QString& caption, int expandedHeight, QWidget* parent)
    : QWidget(parent), FHeader(new TRolloutHeader(this)), FContent(new QWidget(this)),
      FExpandedHeight(expandedHeight) {
    // The object name lets the window find each roll-out with findChild.
    setObjectName(name);
    FHeader->setText(caption);
    FHeader->setFixedHeight(CollapsedHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FHeader);
    // Stretch 1 gives the content all the height under the fixed 22 px header.
    layout->addWidget(FContent, 1);
    connect(FHeader, &QAbstractButton::clicked, this, &TRollout::Toggle);
    // Applied at once, so a new roll-out starts collapsed at 22 px with its content hidden.
    Apply();
}

void TRollout::Apply() {
    FContent->setVisible(FExpanded);
    setFixedHeight(FExpanded ? FExpandedHeight : CollapsedHeight);
}

void TRollout::Expand() {
    FExpanded = true;
    Apply();
    // Raised on every Expand, even when already open; Collapse raises nothing.
    emit Expanded(this);
}

void TRollout::Collapse() {
    FExpanded = false;
    Apply();
}

void TRollout::Toggle() {
    if (FExpanded)
        Collapse();
    else
        Expand();
}

// --- TClickLabel

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Only a release inside the label counts, so pressing and then dragging off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

// --- TSvgPicture

TSvgPicture::TSvgPicture(const QString& resource, QSize maximum, QWidget* parent)
    : QWidget(parent), Renderer(new QSvgRenderer(resource, this)), Maximum(maximum) {
    // Ignored size policies let the layout give the widget any size regardless of its hint; 40 x
    // 40 is the smallest it takes.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(40, 40);
}

TSvgPicture::~TSvgPicture() = default;

bool TSvgPicture::IsValid() const {
    return Renderer->isValid();
}

void TSvgPicture::paintEvent(QPaintEvent*) {
    // An SVG that failed to load draws nothing, leaving only the widget's background.
    if (!Renderer->isValid()) return;
    // The picture is only ever scaled down: a 200 x 100 maximum in a 150 x 300 widget becomes 150
    // x 75, drawn at y = (300 - 75) / 2 = 112.5; in a larger widget it keeps 200 x 100.
    QSizeF picture = Maximum.isEmpty() ? QSizeF(Renderer->defaultSize()) : QSizeF(Maximum);
    if (picture.width() > width() || picture.height() > height())
        picture.scale(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target((width() - picture.width()) / 2.0, (height() - picture.height()) / 2.0,
                        picture.width(), picture.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Renderer->render(&painter, target);
}
