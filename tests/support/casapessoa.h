#pragma once
// A person of the computer at home in a folder of his own: where his runs
// keep their settings, data and cache (a test plays several people at once).

#include <QProcessEnvironment>
#include <QString>

namespace velkor::teste {

// `ambiente` with his home, and the folders of his settings, data and cache, in `casa`.
inline QProcessEnvironment EmCasa(QProcessEnvironment ambiente, const QString &casa)
{
    ambiente.insert(QStringLiteral("HOME"), casa);
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/dados"));
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/config"));
    ambiente.insert(QStringLiteral("XDG_CACHE_HOME"), casa + QStringLiteral("/cache"));
    return ambiente;
}

}  // namespace velkor::teste
