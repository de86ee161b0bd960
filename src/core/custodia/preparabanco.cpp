#include "core/custodia/preparabanco.h"
#include "core/database/linhas.h"

#include "core/database/dm.h"
#include "core/database/estacoesbanco.h"
#include "core/database/firebird.h"
#include "core/custodia/reservalocal.h"
#include "core/custodia/versaobanco.h"
#include "core/custodia/caminhoconfiavel.h"
#include "core/custodia/custodia.h"
#include "core/base/caminhos.h"
#include "core/base/donoarquivo.h"
#include "core/base/instalacao.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <system_error>

namespace velkor {

namespace {
const QString ChaveCopia = QStringLiteral("copia=");
const QString ChaveTransacao = QStringLiteral("transacao=");

void passo(const AvisosMigracao &avisos, const QString &texto)
{
    if (avisos.passo) avisos.passo(texto);
}

// Replaces destino by origem in one step: a reader sees the old file or the
// new one, never a part of either.
QString trocaArquivo(const QString &origem, const QString &destino)
{
    std::error_code erro;
    std::filesystem::rename(std::filesystem::path(origem.toStdU16String()),
                            std::filesystem::path(destino.toStdU16String()), erro);
    if (!erro) return {};
    return QStringLiteral("Não foi possível mover \"%1\" para \"%2\": %3")
        .arg(origem, destino, QString::fromLocal8Bit(erro.message().c_str()));
}

// Everything written to the file is on the disk before it takes its final
// name (the file itself: a link or a pipe laid under its name is not it).
bool sincronizaArquivo(const QString &caminho)
{
    const DescritorAberto aberto(
        ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    return aberto.fd() >= 0 && ::fsync(aberto.fd()) == 0;
}

// transacao: the server database's next transaction number when the mark was
// written (-1 for a local file, or when it could not be read).
// Beside the database, in a folder its other users write too: whatever lies
// under the mark's name is replaced, never written through. Read by every
// user who shares the database (the next run may be another's).
bool gravaMarca(const QString &marca, const QString &database, const QString &copia, int versao, qint64 transacao)
{
    QDir().mkpath(QFileInfo(marca).absolutePath());
    QString texto = QStringLiteral("banco=%1\n%2%3\nversao=%4\n").arg(database, ChaveCopia, copia).arg(versao);
    if (transacao >= 0) texto += ChaveTransacao + QString::number(transacao) + u'\n';
    return GravaArquivoNoLugar(marca, texto.toUtf8(), S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
}

// A mark about a server's database kept on this computer, in the program's
// data folder: "<kind>-<the database's name, hashed>".
QString marcaNestaEstacao(const QString &tipo, const QString &database)
{
    const QString nome = QString::fromLatin1(
        QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/' + tipo + u'-' + nome;
}

// What the mark of an update says. A local database's mark is read only as
// the custody trusts a file beside the database (RecusaAoLado), and the
// backup it names only when it is the one an update makes beside it: any
// other is refused (`recusa`) and never restored. A link under its name
// names nothing.
struct Marca {
    QString arquivo;
    bool existe = false;
    QString recusa;
    QString copia;
    qint64 transacao = -1;  // -1 when it holds none (a local file's, or one an earlier version wrote)
};

// Whether `nomeada`, an absolute path, is `esperada` by another way: the same
// name in the same real folder.
bool mesmaCopiaAoLado(const QString &nomeada, const QString &esperada)
{
    const QFileInfo n(nomeada), e(esperada);
    if (!QDir::isAbsolutePath(nomeada) || n.fileName() != e.fileName()) return false;
    const QString pasta = QFileInfo(n.absolutePath()).canonicalFilePath();
    return !pasta.isEmpty() && pasta == QFileInfo(e.absolutePath()).canonicalFilePath();
}

Marca leMarca(const QString &database)
{
    Marca m;
    m.arquivo = ArquivoMarcaAtualizacao(database);
    // A link (or anything but a file) under its name is no mark: an update
    // writes its mark in place, replacing it.
    struct stat st {};
    if (::lstat(QFile::encodeName(m.arquivo).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return m;
    m.existe = true;
    const DescritorAberto aberto(
        ::open(QFile::encodeName(m.arquivo).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    const int erro = errno;
    const bool local = firebird::bancoLocal(database);
    const Custodia custodia = ConfereCustodia(database);  // ok, and nothing else, for a server's
    if (local) {
        m.recusa = !custodia.ok()      ? custodia.recusa
                   : aberto.fd() < 0 ? QStringLiteral("A marca \"%1\" não pôde ser lida (%2).")
                                           .arg(QDir::toNativeSeparators(m.arquivo), TextoDoErroDoSistema(erro))
                                     : RecusaAoLado(custodia, m.arquivo, aberto.fd());
        if (!m.recusa.isEmpty()) return m;
    }
    if (aberto.fd() < 0) return m;
    QFile f;
    if (!f.open(aberto.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return m;
    for (const QString &linha : QString::fromUtf8(f.read(65536)).split(u'\n')) {
        if (linha.startsWith(ChaveCopia)) m.copia = linha.mid(ChaveCopia.size()).trimmed();
        if (linha.startsWith(ChaveTransacao)) {
            bool ok = false;
            const qint64 n = linha.mid(ChaveTransacao.size()).trimmed().toLongLong(&ok);
            if (ok) m.transacao = n;
        }
    }
    if (!local || m.copia.isEmpty()) return m;
    // The run that wrote it may have reached the database by another path (a
    // link on a folder of the way, as an installation's versioned folder):
    // the same backup beside it is restored, by this run's own path to it.
    if (mesmaCopiaAoLado(m.copia, ArquivoCopiaAtualizacao(database))) m.copia = ArquivoCopiaAtualizacao(database);
    if (m.copia != ArquivoCopiaAtualizacao(database)) {
        m.recusa = QStringLiteral("A marca \"%1\" nomeia a cópia \"%2\", que não é a cópia que uma atualização faz ao "
                                  "lado do banco de dados (\"%3\"): ela não foi restaurada. A marca deve ser apagada.")
                       .arg(QDir::toNativeSeparators(m.arquivo), QDir::toNativeSeparators(m.copia),
                            QDir::toNativeSeparators(ArquivoCopiaAtualizacao(database)));
        return m;
    }
    // The backup beside it, by the same rule (a missing one is told by the restore).
    const DescritorAberto copia(
        ::open(QFile::encodeName(m.copia).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (copia.fd() >= 0) m.recusa = RecusaAoLado(custodia, m.copia, copia.fd());
    return m;
}

// A mark that was not read: nothing may run, nothing was restored.
ResultadoRecuperacao marcaRecusada(const Marca &m)
{
    ResultadoRecuperacao r;
    r.havia = true;
    r.ok = false;
    r.mensagem = QStringLiteral("Uma atualização anterior do banco de dados deixou uma marca que o sistema não usa; "
                                "o banco de dados não foi restaurado nem alterado.\n") +
                 m.recusa;
    return r;
}

qint64 proximaTransacao(TDm &dm)
{
    try {
        return firebird::proximaTransacao(dm.FDConexao());
    } catch (const ErroBanco &) {
        return -1;
    }
}

// Why the records of `dm` cannot be said untouched since transaction
// `desde`: the first table holding a record a later transaction wrote, or the
// failure of the look; empty when none does. (A record only deleted leaves
// nothing to find.)
QString gravadoDesde(TDm &dm, qint64 desde)
{
    try {
        QStringList tabelas;
        {
            // The office's tables first, where work would show soonest.
            QSqlQuery q = dm.executa(QStringLiteral(
                "select trim(rdb$relation_name) from rdb$relations where coalesce(rdb$relation_type, 0) = 0 "
                "and rdb$view_blr is null and rdb$external_file is null "
                "order by coalesce(rdb$system_flag, 0), rdb$relation_name"));
            while (ProximaLinha(dm, q)) tabelas.append(q.value(0).toString());
        }
        for (const QString &t : tabelas) {
            QString nome = t;
            nome.replace(u'"', QStringLiteral("\"\""));
            QSqlQuery q = dm.executa(
                QStringLiteral("select first 1 1 from \"%1\" where rdb$record_version >= ?").arg(nome), {desde});
            if (ProximaLinha(dm, q)) return QStringLiteral("a tabela %1 tem registros gravados depois dela").arg(t);
        }
        return {};
    } catch (const ErroBanco &e) {
        return QStringLiteral("não foi possível conferir as tabelas: %1").arg(e.mensagem());
    }
}

// A server's database kept as the interrupted update left it (at the version
// of its last script applied whole), its mark removed. `motivo`: why nobody
// could confirm it unused while it stayed closed; empty when it was reopened.
ResultadoRecuperacao mantemBanco(TDm &dm, const Marca &marca, const AvisosMigracao &avisos, const QString &motivo)
{
    ResultadoRecuperacao r;
    r.havia = true;
    const QString copia = marca.copia;
    const int versao = VersaoBanco(dm);
    if (motivo.isEmpty()) {
        r.mensagem = QStringLiteral("A atualização anterior do banco de dados não terminou e o banco foi reaberto "
                                    "depois dela: a cópia \"%1\", feita antes dela, não foi restaurada, para não "
                                    "desfazer o que foi gravado desde então. O banco está na versão %2.")
                         .arg(copia)
                         .arg(versao);
    } else {
        r.mensagem = QStringLiteral("A atualização anterior do banco de dados não terminou e não foi possível confirmar "
                                    "que ninguém usou o banco depois dela (%1): a cópia \"%2\", feita antes dela, não "
                                    "foi restaurada, para não desfazer o que possa ter sido gravado. O banco está na "
                                    "versão %3 e continua fechado às estações. Se ninguém estiver trabalhando nele, o "
                                    "administrador do banco deve reabri-lo (gfix -online %4), e o sistema termina a "
                                    "atualização na próxima abertura; para voltar ao estado de antes dela, restaure "
                                    "essa cópia.")
                         .arg(motivo, copia)
                         .arg(versao)
                         .arg(dm.database());
    }
    QFile::remove(marca.arquivo);
    passo(avisos, r.mensagem);
    return r;
}

// Puts the backup in place of the database: a file of the embedded engine is
// restored beside it and swapped in whole, so a run killed halfway leaves the
// old file; a server restores over its own file (the restore goes on there if
// this end dies). Empty when done, otherwise the reason.
QString poeCopiaNoLugar(const QString &copia, const QString &database, const QString &usuario, const QString &senha,
                        bool servidor)
{
    try {
        if (servidor) {
            firebird::restauraCopia(copia, database, usuario, senha);
            return {};
        }
        // Over the file the name leads to (a link in the database's place
        // stays, and leads to the restored file), where the custody lets it.
        const Custodia custodia = ConfereCustodia(database);
        if (!custodia.ok()) return custodia.recusa;
        // The backup is read as the custody trusts a file beside the
        // database: a link or another's file laid under its name would bring
        // another database into this one.
        {
            const DescritorAberto daCopia(
                ::open(QFile::encodeName(copia).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
            if (daCopia.fd() < 0)
                return QStringLiteral("A cópia de segurança \"%1\" não pôde ser lida (%2): ela não foi restaurada.")
                    .arg(QDir::toNativeSeparators(copia), TextoDoErroDoSistema(errno));
            if (const QString recusa = RecusaAoLado(custodia, copia, daCopia.fd()); !recusa.isEmpty()) return recusa;
        }
        const QString real = custodia.arquivo;
        return GravaCopiaReservada(real, database, [&](const QString &novo) {
            firebird::restauraCopia(copia, novo, usuario, senha);
        });
    } catch (const ErroBanco &e) {
        return e.mensagem();
    }
}

// Restores the backup a mark names and removes the mark. A server's database
// comes here only while it stayed closed since the backup.
ResultadoRecuperacao restauraDaMarca(const QString &database, const QString &usuario, const QString &senha,
                                     const Marca &m, const AvisosMigracao &avisos, bool servidor)
{
    ResultadoRecuperacao r;
    const QString &marca = m.arquivo;
    r.havia = true;
    const QString copia = m.copia;
    passo(avisos, QStringLiteral("A atualização anterior do banco de dados não terminou; restaurando a cópia \"%1\"")
                      .arg(copia));
    const QString erro = copia.isEmpty() ? QStringLiteral("a marca \"%1\" não diz qual é a cópia").arg(marca)
                                         : poeCopiaNoLugar(copia, database, usuario, senha, servidor);
    if (!erro.isEmpty()) {
        r.ok = false;
        r.mensagem = QStringLiteral("A atualização anterior do banco de dados não terminou e a cópia de segurança feita "
                                    "antes dela não pôde ser restaurada:\n%1\nRestaure a cópia \"%2\" sobre o banco de "
                                    "dados \"%3\" antes de usá-lo.")
                         .arg(erro, copia, database);
        return r;
    }
    QFile::remove(marca);
    r.mensagem = QStringLiteral("A atualização anterior do banco de dados não terminou; o banco de dados foi restaurado "
                                "da cópia \"%1\", feita antes dela.")
                     .arg(copia);
    passo(avisos, QStringLiteral("Banco restaurado"));
    return r;
}

// The backup of a migration that went well: removed unless the user keeps it.
// A server's backup is a path on the server: gone only if this computer
// reaches it.
void descartaCopia(ResultadoMigracao &r, const QString &database, CopiaAposMigracao destino,
                   const AvisosMigracao &avisos)
{
    if (destino == CopiaAposMigracao::Mantem) {
        passo(avisos, QStringLiteral("Cópia de segurança mantida em \"%1\"").arg(r.copia));
        return;
    }
    if (QFileInfo::exists(r.copia) ? QFile::remove(r.copia) : firebird::bancoLocal(database)) {
        passo(avisos, QStringLiteral("Cópia de segurança removida"));
        r.copia.clear();
        return;
    }
    passo(avisos, QStringLiteral("A cópia de segurança \"%1\" não pôde ser removida daqui; apague-a quando não "
                                 "precisar mais dela")
                      .arg(r.copia));
}

// Closes a server's database to every other workstation for an update (the
// engine's single-user shutdown), refused while another is attached. Empty
// when closed: dm is then detached, the backup's service takes the one
// attachment left; otherwise the reason, with dm connected as before.
QString fechaParaAtualizacao(TDm &dm, const AvisosMigracao &avisos)
{
    const QString database = dm.database(), usuario = dm.usuario(), senha = dm.senha();
    if (BancoFechadoParaAtualizacao(dm)) return MensagemBancoFechado(database);
    QStringList outras = OutrasEstacoes(dm);
    if (!outras.isEmpty()) return MensagemOutrasEstacoes(outras);
    passo(avisos, QStringLiteral("Fechando o banco de dados às outras estações"));
    dm.Desconecta();
    QString erro;
    try {
        firebird::fechaParaUmaConexao(database, usuario, senha);
        return {};
    } catch (const ErroBanco &e) {
        erro = e.mensagem();
    }
    try {
        dm.ConectaBanco(database, usuario, senha);
        // One came in between the look and the shutdown.
        outras = OutrasEstacoes(dm);
        if (!outras.isEmpty()) return MensagemOutrasEstacoes(outras);
    } catch (const ErroBanco &e) {
        erro += u'\n' + e.mensagem();
    }
    if (erro.contains(QLatin1String("no permission for shutdown"), Qt::CaseInsensitive))
        return QStringLiteral("Não foi possível fechar o banco de dados às outras estações para a atualização: o "
                              "usuário \"%1\" do banco de dados não tem permissão para isso.\nAtualize o banco de dados "
                              "como administrador do banco, com \"velkor-dbinit %2\" e a senha do administrador em "
                              "ISC_PASSWORD.\nNenhum script foi aplicado.")
            .arg(usuario, database);
    return QStringLiteral("Não foi possível fechar o banco de dados às outras estações para a atualização: %1\n"
                          "Nenhum script foi aplicado.")
        .arg(erro);
}

// Opens a server's database to everyone again, dm connected as before.
// Empty when done, otherwise the reason.
QString reabreAposAtualizacao(TDm &dm)
{
    const QString database = dm.database(), usuario = dm.usuario(), senha = dm.senha();
    dm.Desconecta();
    QString erro;
    try {
        firebird::reabreBanco(database, usuario, senha);
    } catch (const ErroBanco &e) {
        erro = QStringLiteral("o banco não pôde ser reaberto às outras estações: %1").arg(e.mensagem());
    }
    try {
        dm.ConectaBanco(database, usuario, senha);
    } catch (const ErroBanco &e) {
        if (erro.isEmpty()) erro = e.mensagem();
    }
    return erro;
}

// The mark of a creation on a server this computer began: written before the
// server makes the file, removed once the database is whole (or what the
// server made is removed again). A later run that finds it finishes that
// creation: the scripts left, then forced writes.
QString marcaCriacaoNoServidor(const QString &database) { return marcaNestaEstacao(QStringLiteral("criando"), database); }

void marcaCriacao(const QString &marca, const QString &database)
{
    QDir().mkpath(QFileInfo(marca).absolutePath());
    GravaArquivoNoLugar(marca, QStringLiteral("banco=%1\n").arg(database).toUtf8(), S_IRUSR | S_IWUSR);
}

// The same mark inside the database, as its description, for whoever
// finishes the creation from where the file above is not (another computer,
// another user of this one): the forced writes it finds off are then the
// creation's, not a choice of the server's administrator, which no run
// undoes.
const QString CriacaoEmAndamento = QStringLiteral("Velkor: criação em andamento");

void marcaCriacaoNoBanco(const QString &database, const QString &usuario, const QString &senha, bool emAndamento)
{
    TDm dm(QStringLiteral("VelkorMarcaCriacao"));
    dm.ConectaBanco(database, usuario, senha);
    dm.executa(emAndamento ? QStringLiteral("comment on database is '%1'").arg(CriacaoEmAndamento)
                           : QStringLiteral("comment on database is null"));
}

bool criacaoMarcadaNoBanco(TDm &dm)
{
    try {
        QSqlQuery q = dm.executa(QStringLiteral("select rdb$description from rdb$database"));
        return ProximaLinha(dm, q) && q.value(0).toString() == CriacaoEmAndamento;
    } catch (const ErroBanco &) {
        return false;
    }
}

// The creation's last step: forced writes on, now that the database is whole.
QString terminaCriacao(const QString &database, const QString &usuario, const QString &senha,
                       const AvisosMigracao &avisos)
{
    try {
        firebird::defineEscritaForcada(database, usuario, senha, true);
        marcaCriacaoNoBanco(database, usuario, senha, false);
    } catch (const ErroBanco &e) {
        return QStringLiteral("Não foi possível ligar a gravação forçada do banco de dados no servidor: %1. Execute de "
                              "novo para terminar a criação.")
            .arg(e.mensagem());
    }
    QFile::remove(marcaCriacaoNoServidor(database));
    passo(avisos, QStringLiteral("Banco criado: %1").arg(database));
    return {};
}

// The office's first database on its server, made by the server where the
// address names it, as the administrator given. It is built with every script
// before it counts as made: a creation that fails removes what the server
// wrote, so the next run starts again from nothing; one that was stopped is
// finished by the next run (preparaNoServidor).
ResultadoPreparo criaNoServidor(const QString &database, const QString &usuario, const QString &senha,
                                const QList<ScriptBanco> &scripts, const AvisosMigracao &avisos)
{
    ResultadoPreparo r;
    passo(avisos, QStringLiteral("Criando o banco de dados no servidor: %1").arg(database));
    const QString marca = marcaCriacaoNoServidor(database);
    marcaCriacao(marca, database);
    bool existe = false;
    try {
        firebird::criaBanco(database, usuario, senha);
        existe = true;
        // Forced writes only once it is whole, as a local creation does; the
        // database says it is a creation under way before they go off.
        marcaCriacaoNoBanco(database, usuario, senha, true);
        firebird::defineEscritaForcada(database, usuario, senha, false);
        {
            TDm dm(QStringLiteral("VelkorCriacao"));
            dm.ConectaBanco(database, usuario, senha);
            r.migracao = AplicaScripts(dm, scripts, avisos);
        }
        r.mensagem = MensagemMigracao(r.migracao);
    } catch (const ErroBanco &e) {
        // The server makes the file, never its folder.
        const QString arquivo = firebird::arquivoDoBanco(database);
        const QString pasta = arquivo.left(std::max(arquivo.lastIndexOf(u'/'), arquivo.lastIndexOf(u'\\')));
        r.mensagem = !existe && firebird::caminhoInexistente(e.codigos())
                         ? QStringLiteral("Não foi possível criar o banco de dados no servidor: a pasta \"%1\" não "
                                          "existe no servidor. Crie-a no servidor, com permissão de gravação para o "
                                          "Firebird, e execute de novo.")
                               .arg(pasta)
                         : QStringLiteral("Não foi possível criar o banco de dados no servidor: %1").arg(e.mensagem());
    }
    if (!r.mensagem.isEmpty()) {
        if (existe) {
            try {
                firebird::apagaBanco(database, usuario, senha);
            } catch (const ErroBanco &e) {
                // The mark stays: the next run finishes it.
                r.mensagem += QStringLiteral("\nO banco incompleto não pôde ser removido do servidor (%1): apague-o "
                                             "antes de criar de novo.")
                                  .arg(e.mensagem());
                return r;
            }
        }
        QFile::remove(marca);
        return r;
    }
    r.mensagem = terminaCriacao(database, usuario, senha, avisos);
    r.ok = r.criado = r.mensagem.isEmpty();
    return r;
}

// Whether the database writes each page through to its disk; true when it
// cannot be told (nothing is said then).
bool escritaForcada(TDm &dm)
{
    try {
        QSqlQuery q = dm.executa(QStringLiteral("select mon$forced_writes from mon$database"));
        return !ProximaLinha(dm, q) || q.value(0).toInt() != 0;
    } catch (const ErroBanco &) {
        return true;
    }
}

// The server refused the administrator given.
QString administradorRecusado(const QString &database, const QString &usuario)
{
    return QStringLiteral("O servidor %1 recusou o usuário %2 com a senha informada: nada foi aberto nem criado. "
                          "Informe o administrador do servidor em ISC_USER (SYSDBA quando não definida) e a senha dele "
                          "em ISC_PASSWORD.")
        .arg(firebird::servidorDoBanco(database), usuario);
}

// A server's database is the office's: created only when the server finds no
// file at its path, otherwise only brought to the scripts' version, and only
// while no other workstation is on it. A creation this computer began and
// did not end is finished.
ResultadoPreparo preparaNoServidor(const QString &database, const QString &usuario, const QString &senha,
                                   const QList<ScriptBanco> &scripts, const AvisosMigracao &avisos,
                                   CopiaAposMigracao copia)
{
    ResultadoPreparo r;
    TDm dm(QStringLiteral("VelkorPreparo"));
    try {
        dm.ConectaBanco(database, usuario, senha);
    } catch (const ErroBanco &e) {
        switch (firebird::causaFalhaConexao(firebird::codigosDaUltimaConexao())) {
        case firebird::CausaFalhaConexao::ArquivoInexistente: return criaNoServidor(database, usuario, senha, scripts, avisos);
        case firebird::CausaFalhaConexao::UsuarioOuSenha: r.mensagem = administradorRecusado(database, usuario); break;
        default: r.mensagem = MensagemFalhaAbertura(database, e.mensagem()); break;
        }
        return r;
    }
    // A creation this computer's user began, or one any other run began
    // (the database says so): its last step is this run's.
    const bool destaEstacao = QFileInfo::exists(marcaCriacaoNoServidor(database));
    const bool inacabada = destaEstacao || criacaoMarcadaNoBanco(dm);
    if (inacabada)
        passo(avisos, destaEstacao ? QStringLiteral("A criação do banco de dados no servidor feita por este computador "
                                                    "não terminou: ela é terminada agora.")
                                   : QStringLiteral("A criação do banco de dados no servidor não terminou: ela é "
                                                    "terminada agora."));
    r.migracao = PoeNaVersaoDosScripts(dm, scripts, avisos, copia);
    r.ok = r.migracao.ok();
    r.mensagem = MensagemMigracao(r.migracao);
    if (r.ok && inacabada) {
        dm.Desconecta();
        r.mensagem = terminaCriacao(database, usuario, senha, avisos);
        r.ok = r.criado = r.mensagem.isEmpty();
    } else if (r.ok && !escritaForcada(dm)) {
        // Not a creation of the program's: the server's administrator's
        // choice, or a creation an earlier version stopped. Told, never undone.
        passo(avisos, QStringLiteral("A gravação forçada do banco de dados no servidor está desligada: uma queda do "
                                     "servidor pode corromper o banco. Se o administrador do servidor não a desligou "
                                     "de propósito, ligue-a: gfix -write sync %1")
                          .arg(database));
    }
    return r;
}

// A database file the engine's creation left before its character sets
// were written, recognised by the engine's own complaint about it.
bool mensagemDeBancoIncompleto(const QString &erro)
{
    return erro.contains(QLatin1String("CHARACTER SET"), Qt::CaseInsensitive) &&
           erro.contains(QLatin1String("is not defined"), Qt::CaseInsensitive);
}

// A file the engine does not take for a database at all.
bool mensagemDeNaoBanco(const QString &erro)
{
    return erro.contains(QLatin1String("is not a valid database"), Qt::CaseInsensitive);
}

// Whatever lies under the database's name that is not a database may be
// anyone's (a document of the user's, a file another user's link led to):
// the run refuses it, touching nothing. Only a database this program left
// half made (MesmoSistema) is moved aside.
QString recusaDeNaoBanco(const QString &caminho, const QString &motivo)
{
    return QStringLiteral("O arquivo \"%1\" não é um banco de dados (%2). Nada foi alterado: o sistema não move nem "
                          "substitui um arquivo que não seja um banco de dados dele. Se esse arquivo não tiver uso, "
                          "apague-o ou mude-o de lugar e execute de novo; se o banco de dados estiver em outro lugar, "
                          "indique o caminho dele.")
        .arg(QDir::toNativeSeparators(caminho), motivo);
}

// A database without this program's version row that this program could
// have left half made: nothing in it but the engine's own tables, or the
// table that holds the version.
bool bancoDoSistemaSemVersao(TDm &dm)
{
    QSqlQuery q = dm.executa(QStringLiteral(
        "select count(*), coalesce(sum(case when rdb$relation_name = 'CONFIG' then 1 else 0 end), 0) "
        "from rdb$relations where coalesce(rdb$system_flag, 0) = 0"));
    return ProximaLinha(dm, q) && (q.value(0).toInt() == 0 || q.value(1).toInt() > 0);
}

// Moves a half-created file aside (never deleted: it might still be of use).
// Empty when done, otherwise the reason.
QString poeDeLado(const QString &caminho, const QString &motivo, const AvisosMigracao &avisos)
{
    const QString destino = caminho + QStringLiteral(".incompleto-") +
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    const QString erro = trocaArquivo(caminho, destino);
    if (erro.isEmpty())
        passo(avisos, QStringLiteral("O arquivo \"%1\" não é um banco de dados completo (%2); foi movido para \"%3\" e "
                                     "um banco novo será criado.")
                          .arg(caminho, motivo, destino));
    return erro;
}

// The file `arquivo`, built for the database `caminho`, given to the owner
// and the group of the database's folder: through the file under that name
// itself, a plain file of one name (what a user who writes the folder laid
// there meanwhile, a link above all, is never followed by the
// administrator's run). Empty when done, otherwise why not.
QString daAoDonoDaPasta(const QString &arquivo, const QString &caminho)
{
    struct stat daPasta {}, st {};
    if (::stat(QFile::encodeName(QFileInfo(caminho).absolutePath()).constData(), &daPasta) != 0) return {};
    const DescritorAberto aberto(
        ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (aberto.fd() < 0 || ::fstat(aberto.fd(), &st) != 0) return TextoDoErroDoSistema(errno);
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1)
        return QStringLiteral("\"%1\" não é mais o arquivo criado").arg(QDir::toNativeSeparators(arquivo));
    if (::fchown(aberto.fd(), daPasta.st_uid, daPasta.st_gid) != 0) return TextoDoErroDoSistema(errno);
    return {};
}

// The engine makes a new file read and written by its group (0660, whatever
// the mask). In a folder its group does not write (one user's), a group of
// other people too (the main group the computer's users share) would make it
// a database others write, which the custody refuses: that group only reads
// it. Through the file under the name itself, never a link laid there.
void soODonoGrava(const QString &arquivo, const QString &caminho)
{
    struct stat daPasta {}, st {};
    const DescritorAberto aberto(
        ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (aberto.fd() < 0 || ::fstat(aberto.fd(), &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IWGRP)) return;
    if (::stat(QFile::encodeName(QFileInfo(caminho).absolutePath()).constData(), &daPasta) != 0 ||
        (daPasta.st_mode & S_IWGRP) || !GrupoDeVarios(st.st_gid, st.st_uid))
        return;
    ::fchmod(aberto.fd(), (st.st_mode & 07777) & ~mode_t(S_IWGRP));
}

ResultadoPreparo criaNovo(const QString &caminho, const QString &usuario, const QString &senha,
                          const QList<ScriptBanco> &scripts, const AvisosMigracao &avisos)
{
    ResultadoPreparo r;
    const QString temporario = ArquivoCriacao(caminho);
    // The file being built is this run's with the final one's reservation:
    // the one its connection takes goes with it, its file too.
    struct SoltaReserva {
        QString arquivo;
        ~SoltaReserva() { firebird::DescartaReservaDeTemporario(arquivo); }
    } solta{temporario};
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    passo(avisos, QStringLiteral("Criando o banco de dados em \"%1\"").arg(temporario));
    try {
        // The file is thrown away if the building stops half-way: it needs no
        // forced writes until it is complete, and is built many times faster.
        firebird::criaBanco(temporario, usuario, senha);
        soODonoGrava(temporario, caminho);
        firebird::defineEscritaForcada(temporario, usuario, senha, false);
        {
            TDm dm(QStringLiteral("VelkorCriacao"));
            dm.ConectaBanco(temporario, usuario, senha);
            r.migracao = AplicaScripts(dm, scripts, avisos);
        }
        if (r.migracao.ok()) {
            firebird::defineEscritaForcada(temporario, usuario, senha, true);
            if (!sincronizaArquivo(temporario)) throw ErroBanco(QStringLiteral("falha ao gravar no disco"), temporario);
        }
    } catch (const ErroBanco &e) {
        r.mensagem = QStringLiteral("Não foi possível criar o banco de dados: %1").arg(e.mensagem());
        QFile::remove(temporario);
        return r;
    }
    if (!r.migracao.ok()) {
        r.mensagem = MensagemMigracao(r.migracao);
        QFile::remove(temporario);
        return r;
    }
    // The administrator's creation is the folder owner's, as his own run's
    // would be (in one user's folder he could not use it otherwise).
    if (const QString erro = ::geteuid() == 0 ? daAoDonoDaPasta(temporario, caminho) : QString(); !erro.isEmpty()) {
        r.mensagem = QStringLiteral("Não foi possível dar o banco de dados criado ao dono da pasta: %1").arg(erro);
        QFile::remove(temporario);
        return r;
    }
    if (::geteuid() == 0) soODonoGrava(temporario, caminho);
    firebird::ReservaArquivoNovo(caminho, temporario);
    r.mensagem = trocaArquivo(temporario, caminho);
    if (!r.mensagem.isEmpty()) return r;
    passo(avisos, QStringLiteral("Banco criado: %1").arg(caminho));
    r.ok = r.criado = true;
    return r;
}
}  // namespace

CopiaAposMigracao CopiaDaInstalacao()
{
    return Instalacao::valor(ChaveMantemCopia).toBool() ? CopiaAposMigracao::Mantem : CopiaAposMigracao::Remove;
}

QString ArquivoCriacao(const QString &caminho) { return caminho + QStringLiteral(".criando"); }

QString ArquivoCopiaAtualizacao(const QString &database)
{
    return firebird::arquivoDoBanco(database) + QStringLiteral(".antes-da-atualizacao.fbk");
}

QString ArquivoMarcaAtualizacao(const QString &database)
{
    if (firebird::bancoLocal(database)) return database + QStringLiteral(".atualizando");
    return marcaNestaEstacao(QStringLiteral("atualizando"), database);
}

ResultadoRecuperacao RecuperaMigracaoInterrompida(const QString &database, const QString &usuario,
                                                  const QString &senha, const AvisosMigracao &avisos)
{
    const Marca marca = leMarca(database);
    if (!marca.existe) return {};
    if (!marca.recusa.isEmpty()) return marcaRecusada(marca);
    // A plain path's mark restores before the file is even opened (it may
    // not open); one that notes a transaction was left by a run through the
    // server of this computer, which is looked at first as any server's.
    if (firebird::bancoLocal(database) && marca.transacao < 0)
        return restauraDaMarca(database, usuario, senha, marca, avisos, false);
    // A server's database is first looked at: was it left closed since?
    TDm dm(QStringLiteral("VelkorRecuperacao"));
    try {
        dm.ConectaBanco(database, usuario, senha);
    } catch (const ErroBanco &e) {
        ResultadoRecuperacao r;
        r.havia = true;
        r.ok = false;
        // Closed, and its one attachment taken (a workstation the server
        // has not yet seen die, or one updating it now).
        r.mensagem = RecusaDeBancoFechado(e.mensagem())
                         ? MensagemBancoFechado(database)
                         : QStringLiteral("A atualização anterior do banco de dados não terminou e o banco não pôde ser "
                                          "aberto para desfazê-la:\n%1")
                               .arg(e.mensagem());
        return r;
    }
    return RecuperaMigracaoInterrompida(dm, avisos);
}

ResultadoRecuperacao RecuperaMigracaoInterrompida(TDm &dm, const AvisosMigracao &avisos)
{
    const QString database = dm.database(), usuario = dm.usuario(), senha = dm.senha();
    const Marca marca = leMarca(database);
    if (!marca.existe) return {};
    if (!marca.recusa.isEmpty()) return marcaRecusada(marca);
    // Read before this connection's first transaction (asking how it came
    // in is one), which moves it too.
    const qint64 agora = proximaTransacao(dm);
    const bool servidor = ConexaoPeloServidor(dm);
    // A run through a server noted its transactions: its database is looked
    // at as a server's even when the embedded engine opens it now.
    if (servidor || marca.transacao >= 0) {
        // Restored only while nobody worked on it since the update's last
        // step: reopened (even if closed again since), or written to while
        // closed, a restore would throw that work away. What the update
        // committed stays (each script whole, with its version).
        if (!BancoFechadoParaAtualizacao(dm)) return mantemBanco(dm, marca, avisos, QString());
        const qint64 transacao = marca.transacao;
        if (transacao < 0 || agora < 0)
            return mantemBanco(dm, marca, avisos,
                               transacao < 0 ? QStringLiteral("a marca da atualização não diz em que transação ela parou")
                                             : QStringLiteral("o servidor não disse em que transação o banco está"));
        // A number that went back belongs to another file (one restored in
        // its place), whose records the number cannot date.
        if (agora < transacao)
            return mantemBanco(dm, marca, avisos,
                               QStringLiteral("o banco de dados foi trocado ou restaurado depois dela"));
        // An engine restart or another workstation's refused start moves the
        // number with nobody working: then no record is newer than the mark.
        if (agora != transacao) {
            passo(avisos, QStringLiteral("Conferindo se alguém gravou no banco de dados depois da atualização "
                                         "interrompida"));
            const QString gravado = gravadoDesde(dm, transacao);
            if (!gravado.isEmpty()) return mantemBanco(dm, marca, avisos, gravado);
        }
    }
    dm.Desconecta();
    ResultadoRecuperacao r = restauraDaMarca(database, usuario, senha, marca, avisos, servidor);
    try {
        dm.ConectaBanco(database, usuario, senha);
    } catch (const ErroBanco &e) {
        r.ok = false;
        r.mensagem += u'\n' + MensagemFalhaAbertura(database, e.mensagem());
    }
    return r;
}

ResultadoMigracao ComecaMigracao(TDm &dm, const AvisosMigracao &avisos)
{
    ResultadoMigracao r;
    const ResultadoRecuperacao recuperacao = RecuperaMigracaoInterrompida(dm, avisos);
    if (!recuperacao.ok) {
        r.impedimento = recuperacao.mensagem;
        return r;
    }
    r.versaoInicial = r.versaoFinal = VersaoBanco(dm);
    return r;
}

ResultadoMigracao MigraComCopia(TDm &dm, const QList<ScriptBanco> &scripts, const AvisosMigracao &avisos,
                                CopiaAposMigracao destinoCopia)
{
    ResultadoMigracao r = ComecaMigracao(dm, avisos);
    if (!r.impedimento.isEmpty()) return r;
    if (std::none_of(scripts.begin(), scripts.end(), [&](const auto &s) { return s.numero > r.versaoInicial; }))
        return r;

    const QString database = dm.database(), usuario = dm.usuario(), senha = dm.senha();
    const QString copia = ArquivoCopiaAtualizacao(database);
    const QString marca = ArquivoMarcaAtualizacao(database);
    // On a server the backup is put back over the database only if nobody
    // else could have written to it since: it stays closed to everyone else
    // from before the backup until the update ended.
    const bool servidor = ConexaoPeloServidor(dm);
    if (servidor) {
        r.impedimento = fechaParaAtualizacao(dm, avisos);
        if (!r.impedimento.isEmpty()) return r;
    } else if (const Custodia custodia = ConfereCustodia(database); !custodia.ok()) {
        // Known before any script: nothing is made beside the database.
        r.impedimento = custodia.recusa + QStringLiteral("\nNenhum script foi aplicado.");
        return r;
    }
    const auto reabre = [&] {
        if (!servidor) return QString();
        return reabreAposAtualizacao(dm);
    };
    passo(avisos, QStringLiteral("Fazendo a cópia de segurança \"%1\"").arg(copia));
    const auto desiste = [&](const QString &motivo) {
        r.impedimento = motivo + QStringLiteral("\nNenhum script foi aplicado.");
        const QString erro = reabre();
        if (!erro.isEmpty()) r.impedimento += u'\n' + erro;
        return r;
    };
    QString falhaCopia;
    if (servidor) {
        // Written by the server, on the server, as its own files are.
        try {
            firebird::copiaSeguranca(database, copia, usuario, senha);
        } catch (const ErroBanco &e) {
            falhaCopia = e.mensagem();
        }
    } else {
        // It holds every member and the password hashes: no wider mode than the database's.
        falhaCopia = GravaCopiaReservada(copia, database, [&](const QString &caminho) {
            firebird::copiaSeguranca(database, caminho, usuario, senha);
        });
    }
    if (!falhaCopia.isEmpty())
        return desiste(QStringLiteral("Não foi possível fazer a cópia de segurança do banco de dados antes da "
                                      "atualização: %1")
                           .arg(falhaCopia));
    if (servidor) {
        try {
            dm.ConectaBanco(database, usuario, senha);
        } catch (const ErroBanco &e) {
            return desiste(QStringLiteral("Não foi possível abrir o banco de dados fechado para a atualização: %1")
                               .arg(e.mensagem()));
        }
    }
    r.copia = copia;
    // A server's mark notes the database's next transaction at each step of
    // the run (inside each script's transaction, before its statements): a
    // later start restores the backup only while nobody worked on it since.
    const auto transacao = [&]() -> qint64 { return servidor ? proximaTransacao(dm) : -1; };
    AvisosMigracao avisosDaCopia = avisos;
    if (servidor)
        avisosDaCopia.scriptAberto = [&, anterior = avisos.scriptAberto] {
            if (anterior) anterior();
            // When it cannot be written the earlier note stays: a later start
            // then finds the database moved on and keeps it.
            gravaMarca(marca, database, copia, r.versaoInicial, transacao());
        };

    for (int tentativa = 1;; ++tentativa) {
        if (!gravaMarca(marca, database, copia, r.versaoInicial, transacao()))
            return desiste(QStringLiteral("Não foi possível gravar \"%1\".").arg(marca));
        if (tentativa == 1) passo(avisos, QStringLiteral("Cópia de segurança feita"));
        const ResultadoMigracao m = AplicaScripts(dm, scripts, avisosDaCopia);
        r.versaoFinal = m.versaoFinal;
        r.scriptComFalha = m.scriptComFalha;
        r.erro = m.erro;
        r.instrucao = m.instrucao;
        r.naConfirmacao = m.naConfirmacao;
        r.avisos = m.avisos;
        r.restaurado = false;
        if (m.ok()) {
            // The mark goes first: a run stopped in between leaves a spare
            // backup, never a mark naming a backup that is gone.
            QFile::remove(marca);
            const QString erro = reabre();
            if (!erro.isEmpty()) r.impedimento = QStringLiteral("O banco de dados foi atualizado, mas %1").arg(erro);
            descartaCopia(r, database, destinoCopia, avisos);
            return r;
        }

        // Whatever made the script fail (its own fault, or a file the engine
        // left broken), the database goes back to where the run began.
        passo(avisos, QStringLiteral("Restaurando a cópia \"%1\"").arg(copia));
        dm.Desconecta();
        // A server's restore ends with the database open to everyone again;
        // when it cannot run, the database stays closed and the mark stays.
        r.falhaRestauracao = poeCopiaNoLugar(copia, database, usuario, senha, servidor);
        try {
            dm.ConectaBanco(database, usuario, senha);
        } catch (const ErroBanco &e) {
            if (r.falhaRestauracao.isEmpty()) r.falhaRestauracao = e.mensagem();
        }
        if (!r.falhaRestauracao.isEmpty()) return r;  // the mark stays: the next start tries again
        QFile::remove(marca);
        r.restaurado = true;
        r.versaoFinal = r.versaoInicial;
        passo(avisos, QStringLiteral("Banco restaurado"));
        // A commit refused over pages an engine killed in an earlier run left
        // behind succeeds on the file the restore rebuilt: one more try. (A
        // server's engine did not die with the run.)
        if (!m.naConfirmacao || tentativa == 2 || servidor) return r;
        passo(avisos, QStringLiteral("Aplicando de novo sobre o banco restaurado"));
    }
}

QString MensagemMigracao(const ResultadoMigracao &r)
{
    if (!r.impedimento.isEmpty()) return r.impedimento;
    if (r.ok()) return {};
    QString texto =
        QStringLiteral("A atualização do banco de dados parou no script %1: %2").arg(r.scriptComFalha).arg(r.erro);
    if (r.restaurado)
        texto += QStringLiteral("\nO banco de dados voltou ao estado de antes da atualização (versão %1).")
                     .arg(r.versaoInicial);
    else if (!r.falhaRestauracao.isEmpty())
        texto += QStringLiteral("\nNão foi possível restaurar a cópia de segurança: %1\nRestaure a cópia \"%2\" antes de "
                                "usar o banco de dados.")
                     .arg(r.falhaRestauracao, r.copia);
    return texto;
}

namespace {
ResultadoPreparo preparaLocal(const QString &caminho, const QString &arquivo, const QString &usuario,
                              const QString &senha, const QList<ScriptBanco> &scripts, const AvisosMigracao &avisos,
                              CopiaAposMigracao copia)
{
    ResultadoPreparo r;
    // The file is this run's before anything below touches it: another run's
    // creation or update is never removed or undone under it. Its
    // reservation lives in its folder.
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath())) {
        r.mensagem = QStringLiteral("Não foi possível criar a pasta \"%1\" do banco de dados.")
                         .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath()));
        return r;
    }
    if (QString motivo; !firebird::ReservaBancoLocal(caminho, &motivo)) {
        r.mensagem = MensagemFalhaAbertura(caminho, motivo);
        return r;
    }
    // A new file's reservation, made while it was missing, takes its permissions.
    const auto cria = [&] {
        ResultadoPreparo criado = criaNovo(arquivo, usuario, senha, scripts, avisos);
        if (criado.ok) firebird::ReservaBancoLocal(caminho, nullptr);
        return criado;
    };
    const QString temporario = ArquivoCriacao(arquivo);
    if (const QFileInfo sobra(temporario); sobra.exists() || sobra.isSymLink()) {
        // A link is removed as a link; something that cannot be removed
        // (another user's, in a folder shared with him) stops the creation
        // here, told as it is.
        if (!QFile::remove(temporario)) {
            r.mensagem = QStringLiteral("Não foi possível remover \"%1\", deixado por uma criação interrompida do "
                                        "banco de dados: ele deve ser apagado antes.")
                             .arg(QDir::toNativeSeparators(temporario));
            return r;
        }
        passo(avisos, QStringLiteral("Removido o banco incompleto \"%1\" de uma criação interrompida.").arg(temporario));
    }
    // A mark means a migration did not end: its backup goes back before the
    // file is even opened (or found missing).
    const ResultadoRecuperacao recuperacao = RecuperaMigracaoInterrompida(caminho, usuario, senha, avisos);
    if (!recuperacao.ok) {
        r.mensagem = recuperacao.mensagem;
        return r;
    }
    if (!QFileInfo::exists(caminho)) return cria();

    QString incompleto;
    {
        TDm dm(QStringLiteral("VelkorPreparo"));
        try {
            dm.ConectaBanco(caminho, usuario, senha);
            // A database without its version row never got past its first
            // script, if it is one this program began at all.
            if (VersaoBanco(dm) == 0) {
                if (!bancoDoSistemaSemVersao(dm)) {
                    r.mensagem = recusaDeNaoBanco(
                        caminho, QStringLiteral("é um banco de dados de outro sistema, sem as tabelas deste"));
                    return r;
                }
                incompleto = QStringLiteral("sem a versão do banco");
            }
        } catch (const ErroBanco &e) {
            if (mensagemDeNaoBanco(e.mensagem()) || QFileInfo(arquivo).size() == 0) {
                r.mensagem = recusaDeNaoBanco(caminho, QFileInfo(arquivo).size() == 0
                                                           ? QStringLiteral("está vazio")
                                                           : QStringLiteral("o motor do banco de dados não o reconhece"));
                return r;
            }
            if (!mensagemDeBancoIncompleto(e.mensagem())) {
                r.mensagem = MensagemFalhaAbertura(caminho, e.mensagem());
                return r;
            }
            incompleto = e.mensagem();
        }
        if (incompleto.isEmpty()) {
            r.migracao = MigraComCopia(dm, scripts, avisos, copia);
            r.ok = r.migracao.ok();
            r.mensagem = MensagemMigracao(r.migracao);
            return r;
        }
    }
    r.mensagem = poeDeLado(arquivo, incompleto, avisos);
    if (!r.mensagem.isEmpty()) return r;
    return cria();
}
}  // namespace

ResultadoPreparo PreparaBanco(const QString &caminho, const QString &usuario, const QString &senha,
                              const QList<ScriptBanco> &scripts, const AvisosMigracao &avisos, CopiaAposMigracao copia)
{
    if (!firebird::bancoLocal(caminho)) return preparaNoServidor(caminho, usuario, senha, scripts, avisos, copia);
    // The custody first, before anything is read, made or restored beside
    // the database (its folder included). The file a link in its place leads
    // to is the one built or put aside (the link stays), if nobody else could
    // have laid that link.
    ResultadoPreparo r;
    const Custodia custodia = ConfereCustodia(caminho);
    if (!custodia.ok()) {
        r.mensagem = custodia.recusa;
        return r;
    }
    const bool reservado = firebird::ReservadoPorEsteProcesso(caminho);
    r = preparaLocal(caminho, custodia.arquivo, usuario, senha, scripts, avisos, copia);
    // A run that failed leaves no lock file of its own beside the database.
    if (!r.ok && !reservado) firebird::DesisteDaReservaLocal(caminho);
    return r;
}

QString RestauraCopiaNoLugar(const QString &copia, const QString &database, const QString &usuario,
                             const QString &senha)
{
    return poeCopiaNoLugar(copia, database, usuario, senha, !firebird::bancoLocal(database));
}

QString GravaCopiaReservada(const QString &destino, const QString &modelo,
                            const std::function<void(const QString &caminho)> &grava)
{
    const QFileInfo final(destino);
    const QString prefixo = u'.' + final.fileName() + u'-';
    // What a run killed midway left (the database is this run's alone now):
    // only a folder of this user's holding at most the copy; a link, or
    // anything else under the name, stays as it is.
    QDir lugar(final.absolutePath());
    for (const QString &resto : lugar.entryList({prefixo + QStringLiteral("??????")},
                                                QDir::AllEntries | QDir::Hidden | QDir::System))
        RemovePastaPropria(lugar.filePath(resto), {final.fileName()});
    // The engine makes its files readable to others (a database 0660 whatever
    // the creation mask, a backup by the mask): inside this folder (0700)
    // nobody else reaches them until they have the database's mode.
    QTemporaryDir pasta(lugar.filePath(prefixo + QStringLiteral("XXXXXX")));
    if (!pasta.isValid())
        return QStringLiteral("Não foi possível criar uma pasta em \"%1\": %2")
            .arg(final.absolutePath(), pasta.errorString());
    const QString caminho = pasta.filePath(final.fileName());
    try {
        grava(caminho);
    } catch (const ErroBanco &e) {
        return e.mensagem();
    }
    // Whoever shares the database through its group (the office's users of
    // one computer) keeps it, and its copies, whoever of them wrote the copy;
    // the administrator's copy stays its owner's.
    // (In the office's group folder its setgid bit gave the copy the group already.)
    if (struct stat doModelo {}; ::stat(QFile::encodeName(modelo).constData(), &doModelo) == 0) {
        const DescritorAberto copia(::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (copia.fd() >= 0) DaDonoEGrupoDe(copia.fd(), doModelo);
    }
    constexpr QFile::Permissions leituraEscrita = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                  QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    const QFile::Permissions modo =
        (QFileInfo::exists(modelo) ? QFile::permissions(modelo) & leituraEscrita : QFile::Permissions()) |
        QFile::ReadOwner | QFile::WriteOwner;
    if (!QFile::setPermissions(caminho, modo))
        return QStringLiteral("Não foi possível ajustar as permissões de \"%1\".").arg(caminho);
    firebird::ReservaArquivoNovo(destino, caminho);
    return trocaArquivo(caminho, destino);
}

}  // namespace velkor
