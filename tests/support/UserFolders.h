#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Fresh per-user configuration and data folders for one test
// (XDG_CONFIG_HOME and XDG_DATA_HOME), put back as they were afterwards.
class UserFolders {
  public:
    UserFolders() : m_config(qgetenv("XDG_CONFIG_HOME")), m_data(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_CONFIG_HOME", config().toLocal8Bit());
        qputenv("XDG_DATA_HOME", data().toLocal8Bit());
    }
    ~UserFolders() {
        qputenv("XDG_CONFIG_HOME", m_config);
        qputenv("XDG_DATA_HOME", m_data);
    }
    UserFolders(const UserFolders &) = delete;
    UserFolders &operator=(const UserFolders &) = delete;

    QString root() const { return m_home.path(); }
    QString config() const { return m_home.path() + QStringLiteral("/config"); }
    QString data() const { return m_home.path() + QStringLiteral("/data"); }

  private:
    QTemporaryDir m_home;
    QByteArray m_config;
    QByteArray m_data;
};
