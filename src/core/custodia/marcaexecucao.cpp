#include "core/custodia/marcaexecucao.h"

#include "core/base/caminhos.h"
#include "core/custodia/caminhoconfiavel.h"
#include "core/custodia/custodia.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace velkor {

namespace {
// The mark a run left, read as the custody trusts a file beside the
// database: true when the run it names is gone (cut off). A run still alive
// is another window of the program on this database (or an earlier start of
// this same process), not a run that was cut off.
bool deixadaPorQuemParou(const Custodia &custodia, const QString &arquivo)
{
    const DescritorAberto aberto(
        ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (aberto.fd() < 0 || !RecusaAoLado(custodia, arquivo, aberto.fd()).isEmpty()) return false;
    QFile f;
    if (!f.open(aberto.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return false;
    for (const QByteArray &linha : f.read(65536).split('\n')) {
        if (!linha.startsWith("processo=")) continue;
        bool ok = false;
        const qint64 pid = linha.mid(9).trimmed().toLongLong(&ok);
        if (!ok || pid <= 0) return true;
        return ::kill(pid_t(pid), 0) != 0 && errno != EPERM;
    }
    return true;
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
    // The mark beside the database is whoever's ran last, of any of its
    // people: the one who starts after a run was cut off is told once and
    // takes it over (a new file of his takes the name in one step, readable
    // to the others, who look at it to tell a run still open from one cut
    // off). Where it cannot be written nobody is told.
    // Nothing beside a database the custody refuses (no run may use it).
    const Custodia custodia = ConfereCustodia(database);
    if (!custodia.ok()) return;
    const bool deixada = deixadaPorQuemParou(custodia, m_arquivo);
    if (GravaArquivoNoLugar(m_arquivo, m_conteudo, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH)) m_interrompida = deixada;
}

MarcaExecucao::~MarcaExecucao()
{
    // A run started as this one ended (a restart after an update) may have
    // written its own mark already: that one stays. So does anything but a
    // plain file under the name (a link, a pipe that would hold this run's
    // end forever): it is no mark of this run's.
    const QByteArray nome = QFile::encodeName(m_arquivo);
    const DescritorAberto aberto(::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (aberto.fd() < 0 || ::fstat(aberto.fd(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    QFile f;
    if (f.open(aberto.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) && f.readAll() == m_conteudo)
        ::unlink(nome.constData());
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
