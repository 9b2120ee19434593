// SPDX-License-Identifier: GPL-2.0-or-later
// Where a database lies: in an SQLite file, or in a PostgreSQL server when a host is named.
#pragma once

#include <kelo_base/core/Export.h>

#include <QString>

class QSettings;

/// In the settings it is the group "database": "host" names the server, "port", "name", "user" and
/// "password" what else it asks for; without a host "file" may name another SQLite file. "lockWait"
/// holds for both.
struct KELO_BASE_EXPORT DatabasePlace
{
    QString file;       ///< SQLite; does not count when there is a host
    QString host;       ///< PostgreSQL: name, address, or the folder of its socket
    int port = 5432;    ///< of the server
    QString name;       ///< of the database in the server
    QString user;       ///< who asks the server
    QString password;   ///< never shown; empty where the server's own ways do (its password file)
    int lockWait = 200; ///< milliseconds that others' locks are waited for at most

    [[nodiscard]] bool IsServer() const { return !host.isEmpty(); }
    /// For people and logs: the file, or "postgresql://user:***@host:5432/name".
    [[nodiscard]] QString Text() const;
};

/// The place that the group "database" names; @p defaultFile where it names none. A file that is
/// not absolute lies beside the default one.
[[nodiscard]] KELO_BASE_EXPORT DatabasePlace ReadDatabasePlace(QSettings &settings,
                                                               const QString &defaultFile);

/// What the user's settings file names; B/data/database/database.sqlite where it names nothing.
[[nodiscard]] KELO_BASE_EXPORT DatabasePlace UserDatabasePlace();
