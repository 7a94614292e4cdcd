// Small controls of the main window: the validating numeric editor, the
// collapsible roll-out panel, a clickable picture and a scalable SVG picture.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QSvgRenderer;

class QVBoxLayout;

// A line editor for one real number. Typing accepts only the characters of a
// number and changes nothing else; the text is committed when the editor loses
// the focus, on Enter, on paste and when the program sets the value. Each
// commit whose text differs from the one committed before raises ValueChanged
// once. Escape puts back the last committed text. Without the focus it shows
// its text from the first character, so a long number never reads as its end.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // The committed text read as a real; text that is not a number reads 0.
    double Value() const;
    // Shows `value` in general format, at most 10 significant digits, and commits.
    void SetValue(double value);
    // Commits the text on screen.
    void Commit();
    const QString& CommittedText() const { return Committed; }
    // True while the editor holds typed text that a commit would change.
    bool HasTypedText() const { return text() != Committed; }
    // Read-only editors are sky blue.
    void SetReadOnlyLook(bool readOnly);
    // The unit the editor holds ("ft"). An editor of a length also takes a number typed with
    // another length unit ("30 in", "762 mm"): a commit converts it to its own unit and says
    // so through Notice; a unit of another quantity ("30 psf") is refused, the last committed
    // text put back and Notice says why.
    void SetUnit(const QString& unit);
    const QString& Unit() const { return FUnit; }

    // The general format used for every value shown (1.33, 2.5, 29000).
    static QString FormatValue(double value);
    // Reads a typed number with the locale's decimal separator or a point; 0 when unreadable.
    static double ParseValue(const QString& text);

signals:
    void ValueChanged();
    // A typed unit converted or refused, in words: "30 in taken as 2.5 ft".
    void Notice(const QString& text, bool refused);

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Scrolls back to the first character unless the user is editing.
    void ShowFromStart();
    // Converts a number typed with a unit to the editor's unit; false when refused (the last
    // committed text is back and Notice has said why).
    bool TakeTypedUnit();
    QString Committed;
    QString FUnit;
};

// The header of a roll-out: a flat button face with the glyph 4 px from the
// left and the caption beside it.
class TRolloutHeader : public QAbstractButton {
    Q_OBJECT
public:
    explicit TRolloutHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A collapsible panel: collapsed it is only its 22 px header; expanded it has
// its own fixed height and shows its rows. A click on the header toggles it;
// opening raises Expanded.
class TRollout : public QWidget {
    Q_OBJECT
public:
    static constexpr int CollapsedHeight = 22;

    TRollout(const QString& name, const QString& caption, int expandedHeight,
             QWidget* parent = nullptr);

    QWidget* Content() const { return FContent; }
    TRolloutHeader* Header() const { return FHeader; }
    bool IsExpanded() const { return FExpanded; }
    int ExpandedHeight() const { return FExpandedHeight; }
    void Expand();   // opens and raises Expanded
    void Collapse(); // closes quietly
    void Toggle();

signals:
    void Expanded(TRollout* sender);

private:
    void Apply();
    TRolloutHeader* FHeader;
    QWidget* FContent;
    int FExpandedHeight;
    bool FExpanded = false;
};

// A picture label that reports clicks.
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// An SVG picture drawn as large as its widget allows, keeping its proportions,
// centred, and never larger than `maximum` (its natural size when empty).
class TSvgPicture : public QWidget {
    Q_OBJECT
public:
    TSvgPicture(const QString& resource, QSize maximum, QWidget* parent = nullptr);
    ~TSvgPicture() override;
    QSize sizeHint() const override { return Maximum; }
    bool IsValid() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* Renderer; // owned through the Qt parent
    QSize Maximum;
};
