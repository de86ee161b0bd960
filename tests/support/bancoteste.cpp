/*
 * Gives tests real Firebird databases without running the schema scripts for each one: a template
 * is found or built once, and every BancoTeste works on its own copy in a temporary folder. Older
 * schemas are cached in a folder beside the template, and a lock file keeps parallel processes
 * from building the same one twice. ComBanco ties one copy to each test and points the global
 * message, log and records hooks at it. Databases are copied and renamed as plain files, so
 * connections are closed first.
 */
#include "bancoteste.h"

#include "vigiamensagens.h"

#include "core/base/instalacao.h"
#include "core/custodia/chavecifra.h"
#include "core/database/firebird.h"
#include "core/database/linhas.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/database/migracao.h"
#include "core/base/sessao.h"
#include "core/custodia/reservalocal.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QSqlQuery>

#include <stdexcept>

namespace velkor::teste {

namespace {
const QString Usuario = QStringLiteral("SYSDBA");
const QString Senha = QStringLiteral("masterkey");

// The static folder lasts until the process ends and takes the template with it. The local
// connection closes on return, before a caller can copy the file.
QString criaTemplateDoProcesso()
{
    static QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("TEMPLATE.FDB"));
    if (QFileInfo::exists(caminho)) return caminho;
    firebird::criaBanco(caminho, Usuario, Senha);
    TDm dm(QStringLiteral("template"));
    dm.ConectaBanco(caminho, Usuario, Senha);
    const auto r = AplicaScripts(dm, ScriptsDoPrograma());
    if (!r.ok())
        throw std::runtime_error(QStringLiteral("script %1: %2").arg(r.scriptComFalha).arg(r.erro).toStdString());
    return caminho;
}
}  // namespace

QString TemplateBanco()
{
    // Decided once per process, on the first call. A variable that names a missing file counts as
    // unset, and a template is built instead.
    static const QString caminho = [] {
        const QString env = qEnvironmentVariable("VELKOR_TEST_TEMPLATE");
        if (!env.isEmpty() && QFileInfo::exists(env)) return env;
        return criaTemplateDoProcesso();
    }();
    return caminho;
}

QString BancoAntesDe(int antesDe)
{
    QList<ScriptBanco> anteriores;
    QCryptographicHash resumo(QCryptographicHash::Sha1);
    for (const ScriptBanco &s : ScriptsDoPrograma()) {
        // The limit itself is left out: with scripts 3, 4, 5 and a limit of 5, only 3 and 4 are
        // applied.
        if (s.numero >= antesDe) continue;
        anteriores << s;
        resumo.addData(QByteArray::number(s.numero) + '\n' + s.texto.toUtf8());
    }
    // Named after the scripts it holds: a changed script makes another one.
    const QString pasta = QFileInfo(TemplateBanco()).absolutePath() + QStringLiteral("/anteriores");
    const QString caminho = pasta + QStringLiteral("/ANTES_%1_%2.FDB")
                                        .arg(antesDe)
                                        .arg(QString::fromLatin1(resumo.result().toHex().left(12)));
    // Needs no lock, because a file gets this name only by the rename below, once it is complete.
    if (QFileInfo::exists(caminho)) return caminho;
    if (!QDir().mkpath(pasta)) throw std::runtime_error("sem pasta para os bancos anteriores");
    // One process builds it while the others of the run wait for it, however
    // long it takes; a builder that died leaves the lock to the next.
    QLockFile trava(caminho + QStringLiteral(".trava"));
    // The default of thirty seconds would let a waiting process take the lock from a builder still
    // running scripts.
    trava.setStaleLockTime(0);
    if (!trava.lock()) throw std::runtime_error("trava do banco anterior");
    // Looked for again under the lock: a process that waited usually finds the file its
    // predecessor finished.
    if (QFileInfo::exists(caminho)) return caminho;
    // Built whole under a name of this process's own, then given its name.
    const QString novo = caminho + QStringLiteral(".%1.novo").arg(QCoreApplication::applicationPid());
    QFile::remove(novo);
    try {
        firebird::criaBanco(novo, Usuario, Senha);
        TDm dm(QStringLiteral("anterior"));
        dm.ConectaBanco(novo, Usuario, Senha);
        const auto r = AplicaScripts(dm, anteriores);
        if (!r.ok())
            throw std::runtime_error(QStringLiteral("script %1: %2").arg(r.scriptComFalha).arg(r.erro).toStdString());
    } catch (...) {
        firebird::DescartaReservaDeTemporario(novo);
        QFile::remove(novo);
        throw;
    }
    firebird::DescartaReservaDeTemporario(novo);
    // QFile::rename does not overwrite; the lock and the second look keep the name free until
    // here.
    if (!QFile::rename(novo, caminho)) throw std::runtime_error("banco anterior não tomou o seu nome");
    return caminho;
}

bool CopiaBancoAntesDe(int antesDe, const QString &destino)
{
    QFile::remove(destino);
    if (!QFile::copy(BancoAntesDe(antesDe), destino)) return false;
    // QFile::copy carries the source's permissions over, so a copy of a read-only file could not
    // be written without this.
    return QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

QString UmValorNumaCopia(const QString &database, const QString &sql)
{
    QTemporaryDir pasta;
    const QString copia = pasta.filePath(QStringLiteral("OLHADA.FDB"));
    if (!QFile::copy(database, copia)) return QStringLiteral("<sem cópia>");
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    QString valor;
    {
        // The inner block ends the query and then the connection before the copy's leftovers are
        // discarded and its folder removed.
        TDm dm(QStringLiteral("olhada"));
        dm.ConectaBanco(copia, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        QSqlQuery q = dm.executa(sql);
        if (q.next()) valor = q.value(0).toString();
    }
    firebird::DescartaReservaDeTemporario(copia);
    return valor;
}

BancoTeste::BancoTeste()
{
    if (!m_pasta.isValid()) throw std::runtime_error("sem pasta temporária");
    m_caminho = m_pasta.filePath(QStringLiteral("VELKOR.FDB"));
    if (!QFile::copy(TemplateBanco(), m_caminho)) throw std::runtime_error("cópia do banco modelo falhou");
    QFile::setPermissions(m_caminho, QFile::ReadOwner | QFile::WriteOwner);
    firebird::defineEsperaBloqueio(1);
    m_dm = std::make_unique<TDm>(QStringLiteral("FDConexao"));
    DefineDm(m_dm.get());
    m_dm->ConectaBanco(m_caminho, Usuario, Senha);
}

BancoTeste::~BancoTeste()
{
    // The connection closes here, ahead of m_pasta, whose destructor deletes the folder after this
    // body.
    m_dm.reset();
    DefineDm(nullptr);
}

std::unique_ptr<TDm> BancoTeste::outraConexao(const QString &nome)
{
    auto dm = std::make_unique<TDm>(nome);
    dm->ConectaBanco(m_caminho, Usuario, Senha);
    return dm;
}

void ComBanco::SetUp()
{
    reiniciaSessao();
    m_banco = std::make_unique<BancoTeste>();
    DefineArquivoLogErro(m_banco->pasta() + QStringLiteral("/velkor.log"));
    DefinePastaRegistros(m_banco->pasta());
    DefineCapturaMensagem([this](const QString &texto, int tipo) {
        // errosEsperados is read at each box, so a test may set it halfway through.
        VerificaCaixa(texto, tipo, errosEsperados);
        mensagens.emplace_back(texto, tipo);
        return tipo == MsgPergunta ? respostaPergunta : BotaoOk;
    });
}

void ComBanco::TearDown()
{
    // The hooks go before the database: the callback points to this fixture, and both paths lie in
    // the folder about to be deleted.
    DefineCapturaMensagem({});
    DefineArquivoLogErro({});
    DefinePastaRegistros({});
    m_banco.reset();
}

void ComBanco::instalacaoComChave()
{
    Instalacao::defineArquivo(m_banco->pasta() + QStringLiteral("/instalacao.ini"));
    const Desfecho d = PreparaChaveCifra(dm());
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
    // failure.
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
}

QVariantMap ComBanco::umaLinha(const QString &sql, const QVariantList &valores)
{
    return LeLinhas(dm(), sql, valores).registro(0);
}

QVariant ComBanco::umValor(const QString &sql, const QVariantList &valores)
{
    const Linhas l = LeLinhas(dm(), sql, valores);
    // A null in the first column and a missing row both give a null value, so callers cannot tell
    // them apart.
    return l.vazio() || l.campos.isEmpty() ? QVariant() : l.valores.first().first();
}

QString ComBanco::logErro() const
{
    QFile f(ArquivoLogErro());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
}

}  // namespace velkor::teste
