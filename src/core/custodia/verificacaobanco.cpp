#include "core/custodia/verificacaobanco.h"

#include "core/database/dm.h"
#include "core/database/estacoesbanco.h"
#include "core/database/firebird.h"
#include "core/custodia/preparabanco.h"
#include "core/database/reabertura.h"
#include "core/custodia/reservalocal.h"
#include "core/custodia/caminhoconfiavel.h"
#include "core/custodia/custodia.h"
#include "core/base/caminhos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <system_error>

namespace velkor {

namespace {
// The damaged file goes aside as it is: a second name for the same file, so
// the restore that takes its place leaves it whole (a copy where the file
// system has no such names).
bool guardaDeLado(const QString &database, const QString &deLado)
{
    // The file itself, not a link in its place: the restore then replaces
    // that file (the link stays), and this name keeps the damaged one.
    QString recusa;
    const QString arquivo = CaminhoRealConfiavel(database, &recusa);
    if (arquivo.isEmpty()) return false;
    std::error_code erro;
    std::filesystem::create_hard_link(std::filesystem::path(arquivo.toStdU16String()),
                                      std::filesystem::path(deLado.toStdU16String()), erro);
    return !erro || QFile::copy(database, deLado);
}

// Runs `trabalho` with the program's connection closed (the engine checks and
// mends a database only when nobody else has it open) and opens the
// connection again as it was. Empty when it opened, otherwise the reason.
QString comConexaoFechada(TDm &dm, const std::function<void()> &trabalho)
{
    const QString database = dm.database(), usuario = dm.usuario(), senha = dm.senha();
    Linhas empresas = dm.empresas();
    dm.Desconecta();
    trabalho();
    try {
        dm.ConectaBanco(database, usuario, senha);
        dm.defineEmpresas(std::move(empresas));
        ConexaoReaberta(dm);
        return {};
    } catch (const ErroBanco &e) {
        return e.mensagem();
    }
}

QString semReconexao(const QString &erro)
{
    return QStringLiteral("\n\nNão foi possível abrir o banco de dados de novo: %1\nFeche o sistema e abra-o novamente.")
        .arg(erro);
}

const QString CorrecaoNoServidor =
    QStringLiteral("O banco de dados está num servidor: a correção é feita no próprio servidor.");

const QString EmTransacao = QStringLiteral("Conclua ou cancele a operação em andamento antes de verificar o banco de dados.");
}  // namespace

QString ResultadoVerificacao::mensagem() const
{
    if (!executada) {
        QString texto = QStringLiteral("Não foi possível verificar o banco de dados:\n%1").arg(erro);
        if (erro.contains(QLatin1String("cannot validate"), Qt::CaseInsensitive))
            texto += QStringLiteral("\n\nA verificação precisa do banco de dados só para ela: feche o sistema nas outras "
                                    "estações e tente de novo.");
        return texto;
    }
    if (achados.isEmpty())
        return QStringLiteral("Verificação concluída: o banco de dados está íntegro, nenhum erro foi encontrado.");
    QString texto = QStringLiteral("A verificação encontrou problemas no banco de dados:");
    for (const QString &a : achados) texto += QStringLiteral("\n- ") + a;
    if (!detalhes.isEmpty()) {
        texto += QStringLiteral("\n\nO que o motor do banco de dados relatou:");
        for (const QString &d : detalhes) texto += QStringLiteral("\n- ") + d;
    }
    return texto;
}

QString ResultadoCorrecao::mensagem() const
{
    if (!ok) return QStringLiteral("Não foi possível corrigir o banco de dados; ele ficou como estava.\n%1").arg(erro);
    const QString guardado = QStringLiteral("\n\nO arquivo danificado foi guardado em \"%1\".").arg(deLado);
    if (verificacao.integro())
        return QStringLiteral("Banco de dados corrigido: foi restaurado de uma cópia de segurança num arquivo novo, e a "
                              "nova verificação não encontrou erros.") +
               guardado;
    return QStringLiteral("O banco de dados foi restaurado de uma cópia de segurança num arquivo novo, mas a nova "
                          "verificação não o confirmou:\n") +
           verificacao.mensagem() + guardado;
}

ResultadoVerificacao VerificaBanco(const QString &database, const QString &usuario, const QString &senha)
{
    ResultadoVerificacao r;
    try {
        for (const firebird::AchadoValidacao &a : firebird::validaBanco(database, usuario, senha))
            r.achados.append(QStringLiteral("%1 em %2: %3")
                                 .arg(a.aviso ? QStringLiteral("Avisos") : QStringLiteral("Erros"), a.descricao)
                                 .arg(a.quantidade));
        r.executada = true;
    } catch (const ErroBanco &e) {
        r.erro = e.mensagem();
        return r;
    }
    if (r.achados.isEmpty()) return r;
    try {
        r.detalhes = firebird::detalhesValidacao(database, usuario, senha);
    } catch (const ErroBanco &e) {
        r.detalhes = {QStringLiteral("os detalhes não puderam ser lidos: %1").arg(e.mensagem())};
    }
    return r;
}

QString ArquivoDanificado(const QString &database)
{
    return database + QStringLiteral(".danificado-") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
}

ResultadoCorrecao CorrigeBanco(const QString &database, const QString &usuario, const QString &senha,
                               const Progresso &p)
{
    ResultadoCorrecao r;
    if (!firebird::bancoLocal(database)) {
        r.erro = CorrecaoNoServidor;
        return r;
    }
    // The custody first: in a folder the database may not live in nothing
    // is made beside it.
    if (const Custodia custodia = ConfereCustodia(database); !custodia.ok()) {
        r.erro = custodia.recusa;
        return r;
    }
    // The engine's mend writes to the file it mends: it works on a copy, and
    // the database itself is only ever replaced whole. The copy and its
    // backup lie in a folder of this user's alone beside the database, so no
    // other user may put anything (a link) in their place; one that a mend
    // killed midway left goes first (and what an earlier version left).
    const QFileInfo info(database);
    const QString prefixo = u'.' + info.fileName() + QStringLiteral(".reparo-");
    const QString nomeDaCopia = QStringLiteral("reparo.fbk");
    QDir lugar(info.absolutePath());
    for (const QString &resto :
         lugar.entryList({prefixo + QStringLiteral("??????")}, QDir::AllEntries | QDir::Hidden | QDir::System))
        RemovePastaPropria(lugar.filePath(resto),
                           {info.fileName(), info.fileName() + QStringLiteral(".reserva"), nomeDaCopia});
    for (const char *antigo : {".reparando", ".reparo.fbk"}) QFile::remove(database + QLatin1String(antigo));
    QTemporaryDir pasta(lugar.filePath(prefixo + QStringLiteral("XXXXXX")));
    if (!pasta.isValid()) {
        r.erro = QStringLiteral("Não foi possível criar uma pasta em \"%1\": %2")
                     .arg(info.absolutePath(), pasta.errorString());
        return r;
    }
    const QString trabalho = pasta.filePath(info.fileName());
    const QString copia = pasta.filePath(nomeDaCopia);
    // The engine holds the copy as any file it opens (ReservaParaOMotor):
    // given up, with its lock file, once done.
    struct SoltaReserva {
        QString arquivo;
        ~SoltaReserva() { firebird::DescartaReservaDeTemporario(arquivo); }
    } solta{trabalho};
    p.mostraFase(QStringLiteral("Copiando o banco de dados . . ."));
    if (!QFile::copy(database, trabalho)) {
        r.erro = QStringLiteral("Não foi possível copiar \"%1\" para \"%2\".").arg(database, trabalho);
        return r;
    }
    QFile::setPermissions(trabalho, QFile::permissions(trabalho) | QFile::ReadOwner | QFile::WriteOwner);
    try {
        p.mostraFase(QStringLiteral("Separando o que não pode ser lido . . ."));
        firebird::corrigeDanos(trabalho, usuario, senha);
        p.mostraFase(QStringLiteral("Fazendo a cópia de segurança . . ."));
        firebird::copiaSeguranca(trabalho, copia, usuario, senha, true);
    } catch (const ErroBanco &e) {
        r.erro = e.mensagem();
        return r;
    }
    QFile::remove(trabalho);
    const QString deLado = ArquivoDanificado(database);
    if (!guardaDeLado(database, deLado)) {
        r.erro = QStringLiteral("Não foi possível guardar o arquivo danificado em \"%1\".").arg(deLado);
        return r;
    }
    p.mostraFase(QStringLiteral("Restaurando num arquivo novo . . ."));
    r.erro = RestauraCopiaNoLugar(copia, database, usuario, senha);
    if (!r.erro.isEmpty()) {
        QFile::remove(deLado);
        return r;
    }
    r.ok = true;
    r.deLado = deLado;
    p.mostraFase(QStringLiteral("Verificando o banco de dados corrigido . . ."));
    r.verificacao = VerificaBanco(database, usuario, senha);
    return r;
}

Desfecho VerificacaoDoBanco(TDm &dm, const Progresso &p)
{
    if (dm.emTransacao()) return Desfecho::recusado(EmTransacao);
    const QString database = dm.database(), usuario = dm.usuario(), senha = dm.senha();
    // Asked while open: a plain path may have reached the server of this computer.
    const bool servidor = ConexaoPeloServidor(dm);
    ResultadoVerificacao r;
    p.mostraFase(QStringLiteral("Verificando o banco de dados . . ."));
    const QString erro = comConexaoFechada(dm, [&] { r = VerificaBanco(database, usuario, senha); });
    p.mostraFase(QStringLiteral("Verificação concluída."));
    if (!erro.isEmpty()) return Desfecho::erro(r.mensagem() + semReconexao(erro));
    if (!r.executada) return Desfecho::erro(r.mensagem());
    if (r.integro()) return Desfecho::feito(r.mensagem());
    if (servidor)
        return Desfecho::recusado(r.mensagem() + QStringLiteral("\n\nO banco de dados está num servidor: a correção deve "
                                                               "ser feita no próprio servidor, pelo administrador do "
                                                               "banco de dados."),
                                  MsgAlerta);
    return Desfecho::confirmar(
        r.mensagem() +
        QStringLiteral("\n\nDeseja corrigir o banco de dados agora?\nO banco será copiado e restaurado num arquivo novo, "
                       "sem o que não puder ser lido (registros em páginas danificadas podem se perder); o arquivo "
                       "atual fica guardado na mesma pasta, com o nome \"%1.danificado-\" seguido da data e hora.")
            .arg(database));
}

Desfecho CorrecaoDoBanco(TDm &dm, const Progresso &p)
{
    if (dm.emTransacao()) return Desfecho::recusado(EmTransacao);
    const QString database = dm.database(), usuario = dm.usuario(), senha = dm.senha();
    ResultadoCorrecao r;
    // The copy and the swap would go on under a server that holds the file,
    // however its name is written.
    if (ConexaoPeloServidor(dm)) {
        r.erro = CorrecaoNoServidor;
        return Desfecho::erro(r.mensagem());
    }
    const QString erro = comConexaoFechada(dm, [&] { r = CorrigeBanco(database, usuario, senha, p); });
    p.mostraFase(QStringLiteral("Correção concluída."));
    if (!erro.isEmpty()) return Desfecho::erro(r.mensagem() + semReconexao(erro));
    if (r.ok && r.verificacao.integro()) return Desfecho::feito(r.mensagem());
    return Desfecho::erro(r.mensagem());
}

}  // namespace velkor
