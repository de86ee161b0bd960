#include "core/database/marcaexecucao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <csignal>

namespace velkor {

namespace {
// The run named by a mark is still alive: another window of the program on
// this database (or an earlier start of this same process), not a run that
// was cut off.
bool donoAindaRodando(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray &linha : f.readAll().split('\n')) {
        if (!linha.startsWith("processo=")) continue;
        bool ok = false;
        const qint64 pid = linha.mid(9).trimmed().toLongLong(&ok);
        if (!ok || pid <= 0) return false;
        return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
    }
    return false;
}
}  // namespace

QString ArquivoMarcaExecucao(const QString &database) { return database + QStringLiteral(".em-uso"); }

MarcaExecucao::MarcaExecucao(const QString &database) : m_arquivo(ArquivoMarcaExecucao(database))
{
    m_interrompida = QFileInfo::exists(m_arquivo) && !donoAindaRodando(m_arquivo);
    // Who held the file and since when, for whoever finds a mark left behind.
    m_conteudo = QStringLiteral("processo=%1\ninicio=%2\n")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")))
                     .toUtf8();
    QSaveFile f(m_arquivo);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(m_conteudo);
        f.commit();
    }
}

MarcaExecucao::~MarcaExecucao()
{
    // A run started as this one ended (a restart after an update) may have
    // written its own mark already: that one stays.
    QFile f(m_arquivo);
    if (f.open(QIODevice::ReadOnly) && f.readAll() == m_conteudo) {
        f.close();
        QFile::remove(m_arquivo);
    }
}

Desfecho MarcaExecucao::desfecho() const
{
    if (!m_interrompida) return Desfecho::feito();
    Desfecho d = Desfecho::feito(AvisoExecucaoInterrompida());
    d.caixa = MsgAlerta;
    return d;
}

QString AvisoExecucaoInterrompida()
{
    return QStringLiteral("A última execução do sistema não terminou normalmente (o programa foi interrompido ou o "
                          "computador foi desligado com ele aberto).\n\nO banco de dados pode ter ficado com erros. "
                          "Recomendamos verificá-lo: menu Supervisor, \"Verificação do banco de dados\", entre as "
                          "ferramentas de manutenção.");
}

}  // namespace velkor
