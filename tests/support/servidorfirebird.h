#pragma once
// A Firebird server of the test's own on 127.0.0.1: own port, own security
// database and firebird.conf in a temporary folder, started and stopped by
// the test. Started means it answered its administrator's login.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace velkor::teste {

class ServidorFirebird {
public:
    ServidorFirebird();
    ~ServidorFirebird();

    // The time zone the server's clock runs in (its TZ), set before it
    // starts: a server whose today is not this workstation's.
    void defineFusoHorario(const QString &tz) { m_fuso = tz; }
    // Listens on the IPv6 loopback (::1) in place of 127.0.0.1, set before it
    // starts: the names database() gives are then "[::1]/port:path".
    void escutaEmIPv6() { m_ipv6 = true; }
    // False (with the reason) when the server could not be set up here.
    bool inicia(QString *erro);
    void para();
    bool rodando() const;
    // Stops the server's process where it stands (SIGSTOP), and lets it go
    // on (SIGCONT): a stopped server still takes connections (the system
    // does), and answers none. para() ends a stopped one too.
    bool congela();
    bool descongela();
    // Waits (a minute at most) until process `pid` is connected to the
    // server's port: true once it is.
    bool esperaConexaoDe(qint64 pid) const;

    int porta() const { return m_porta; }
    // The administrator's (SYSDBA) password.
    static QString senha();
    QString pasta() const { return m_pasta.path(); }
    // "127.0.0.1/port:path" (or "[::1]/port:path") for a file of the server's folder.
    QString database(const QString &arquivo) const;
    // A copy of the template database in the server's folder: its
    // "host/port:path", empty when the copy failed.
    QString copiaModelo() const;

private:
    bool preparaPasta(QString *erro);
    // Its firebird.conf, on a port free now.
    bool escreveConfiguracao(QString *erro);
    // "127.0.0.1/port" or "[::1]/port".
    QString endereco() const;

    QTemporaryDir m_pasta;
    QProcess m_processo;
    int m_porta = 0;
    bool m_preparada = false;
    QString m_fuso;
    bool m_ipv6 = false;
};

// A port of 127.0.0.1 where nothing listens (one just let go).
int PortaFechada();

}  // namespace velkor::teste
