// The window's widgets and commands, found by their object names as a user's tools see them.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <stdexcept>
#include <string>

#include "ChartsPage.h"
#include "MainUnit/controls.h"
#include "ResultsPage.h"

// The child of `parent` named `name`; throws when there is none of that type.
template <class T> T* Child(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) throw std::logic_error(std::string("No child named ") + name);
    return child;
}
