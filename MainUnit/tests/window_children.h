// The window's widgets and commands, found by their object names as a user's tools see them.
#pragma once

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QtTest/QTest>
#include <stdexcept>
#include <string>

#include "ChartsPage.h"
#include "MainUnit/controls.h"
#include "ResultsPage.h"
#include "document/design_document.h"

// The child of `parent` named `name`; throws when there is none of that type.
template <class T> T* Child(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) throw std::logic_error(std::string("No child named ") + name);
    return child;
}

// The top-level window named `name` (a dialog open over the window), or nullptr.
template <class T> T* TopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QString::fromLatin1(name)) return qobject_cast<T*>(w);
    return nullptr;
}

// Types `typed` into `edit` as a user does, then leaves it, which commits it.
inline void TypeAndLeave(TNumEdit* edit, const QString& typed) {
    edit->clear();
    QTest::keyClicks(edit, typed);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &leave);
}

// Puts the project information into a design document as a user's edits do,
// one value at a time through the document's one replace-value call.
inline void ReplaceProjectInfo(tDesignDocument& document, const tProjectInfo& info) {
    for (const tProjectInfoField& field : ProjectInfoFields())
        document.ReplaceValue(field.Key, field.IsDate() ? tDocumentValue(info.Date)
                                                        : tDocumentValue(info.*field.Text));
}
