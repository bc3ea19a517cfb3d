#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>

// A window's control, found by its object name among the window's direct
// children. A missing control fails the test that asked for it (gtest reports
// the exception) instead of crashing the whole run.
template <typename T> T *Child(const QObject &window, const QString &name) {
    T *child = window.findChild<T *>(name, Qt::FindDirectChildrenOnly);
    if (!child)
        throw std::runtime_error("no control named " + name.toStdString());
    return child;
}
