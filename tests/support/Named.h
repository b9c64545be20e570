#pragma once

#include <QObject>
#include <QString>

namespace corvena::test {

// The one descendant of `root` of type T with the object name `name`, as a user finds a
// control by its name; null (with a warning) when there is none or more than one.
template <typename T>
T* Named(const QObject* root, const QString& name) {
    const QList<T*> found = root->findChildren<T*>(name);
    if (found.size() != 1) {
        qWarning("%s: %d controls named %s", qPrintable(root->objectName()),
                 static_cast<int>(found.size()), qPrintable(name));
        return nullptr;
    }
    return found.first();
}

}  // namespace corvena::test
