#include "core/custodia/marcaexecucao.h"

#include "core/custodia/caminhoconfiavel.h"
#include "core/base/caminhos.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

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

// Puts `conteudo` under the name `arquivo` in one step, whoever's file was
// there (a run of another user of the computer that was cut off): a new file
// of this user's takes the name, readable to the others, who look at it to
// tell a run still open from one cut off. False where this user may not
// (a folder he cannot write, or one where only a file's owner replaces it).
bool trocaMarca(const QString &arquivo, const QByteArray &conteudo)
{
    return GravaArquivoNoLugar(arquivo, conteudo, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
}

// This user's own mark of the file, where the one beside it cannot be his.
QString marcaDoUsuario(const QString &database)
{
    const QString real = CaminhoReal(database);
    const QByteArray chave =
        QCryptographicHash::hash((real.isEmpty() ? database : real).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/em-uso-") +
           QString::fromLatin1(chave.left(16));
}

bool deixadaPorQuemParou(const QString &arquivo)
{
    return QFileInfo::exists(arquivo) && !donoAindaRodando(arquivo);
}
}  // namespace

QString ArquivoMarcaExecucao(const QString &database) { return database + QStringLiteral(".em-uso"); }

MarcaExecucao::MarcaExecucao(const QString &database) : m_arquivo(ArquivoMarcaExecucao(database))
{
    // Who held the file and since when, for whoever finds a mark left behind.
    m_conteudo = QStringLiteral("processo=%1\ninicio=%2\n")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")))
                     .toUtf8();
    // The mark beside the database is whoever's ran last, of any user: the
    // one who starts after a run was cut off is told once and takes it over.
    const bool deixada = deixadaPorQuemParou(m_arquivo);
    if (trocaMarca(m_arquivo, m_conteudo)) {
        m_interrompida = deixada;
        return;
    }
    // Where he cannot write it, each user keeps a mark of his own, and is
    // told of his own runs alone (not of another's mark at every start).
    m_arquivo = marcaDoUsuario(database);
    m_interrompida = deixadaPorQuemParou(m_arquivo);
    QDir().mkpath(QFileInfo(m_arquivo).absolutePath());
    trocaMarca(m_arquivo, m_conteudo);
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
