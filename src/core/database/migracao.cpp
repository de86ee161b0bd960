/*
 * Brings a database up to date by running numbered SQL scripts and recording in config the number
 * of the last one applied. AplicaScripts reads the stored version, skips scripts up to it, and
 * gives each remaining one its own transaction, split into instructions by InstrucoesDoScript.
 * Scripts must arrive in ascending order, as lePasta returns them, because an applied number rules
 * out every lower one after it. The first database error ends the run and is reported in the
 * result instead of being thrown.
 */
#include "core/database/linhas.h"
#include "core/database/migracao.h"

#include "core/database/dm.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace velkor {

namespace {
// Exactly four digits, then an underscore: "0012_clientes.sql" is script 12. Files named otherwise
// are passed over by lePasta without a message.
const QRegularExpression &nomeScript()
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})_[A-Za-z0-9_]+\\.sql$"));
    return re;
}

QList<ScriptBanco> lePasta(const QString &pasta)
{
    QList<ScriptBanco> lista;
    const QDir dir(pasta);
    for (const QString &nome : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const auto m = nomeScript().match(nome);
        if (!m.hasMatch()) continue;
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) continue;
        lista.append({m.captured(1).toInt(), nome, QString::fromUtf8(f.readAll())});
    }
    std::sort(lista.begin(), lista.end(), [](const auto &a, const auto &b) { return a.numero < b.numero; });
    return lista;
}

// True for a view of that name as well, since rdb$relations lists both.
bool tabelaExiste(TDm &dm, const QString &tabela)
{
    QSqlQuery q = dm.executa(QStringLiteral("select 1 from rdb$relations where rdb$relation_name = ?"),
                             {tabela.toUpper()});
    return ProximaLinha(dm, q);
}

// The notices the scripts after `de` up to `ate` left (avisoatualizacao).
QStringList avisosDasVersoes(TDm &dm, int de, int ate)
{
    QStringList avisos;
    // The lower bound is excluded: going from 3 to 5 gives the notices of 4 and 5. A database
    // without the table simply has none.
    if (ate <= de || !tabelaExiste(dm, QStringLiteral("AVISOATUALIZACAO"))) return avisos;
    QSqlQuery q = dm.executa(QStringLiteral("select ava_texto from avisoatualizacao where ava_versao > ? and "
                                            "ava_versao <= ? order by ava_versao, ava_codigo"),
                             {de, ate});
    while (ProximaLinha(dm, q)) avisos << q.value(0).toString();
    return avisos;
}

// The script that creates the configuration table (the first one of a new
// database), whose version can only be written once its DDL is committed.
bool criaAConfiguracao(const ScriptBanco &script)
{
    static const QRegularExpression criaConfig(QStringLiteral("^create\\s+table\\s+config\\s*\\("),
                                               QRegularExpression::CaseInsensitiveOption);
    const QStringList instrucoes = InstrucoesDoScript(script);
    return std::any_of(instrucoes.begin(), instrucoes.end(),
                       [](const QString &i) { return criaConfig.match(i).hasMatch(); });
}

// Every table of the database is one `script` creates: nothing in it but
// what that script (committed whole) made, so it is this program's own
// creation stopped before its version, not another system's database that
// happens to have a table of that name.
bool soOQueOScriptCria(TDm &dm, const ScriptBanco &script)
{
    static const QRegularExpression criaTabela(QStringLiteral("^create\\s+table\\s+\"?([A-Za-z0-9_$]+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QSet<QString> criadas;
    for (const QString &i : InstrucoesDoScript(script))
        if (const auto m = criaTabela.match(i); m.hasMatch()) criadas.insert(m.captured(1).toUpper());
    // Leaves out system tables and views, so a view does not count as something foreign.
    QSqlQuery q = dm.executa(QStringLiteral("select trim(rdb$relation_name) from rdb$relations "
                                            "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null"));
    while (ProximaLinha(dm, q))
        if (!criadas.contains(q.value(0).toString().toUpper())) return false;
    return true;
}

// Works with or without the row in place. It does not commit: the number becomes lasting only when
// the caller confirms its transaction.
void gravaVersao(TDm &dm, int numero)
{
    dm.executa(QStringLiteral("update or insert into config (cfg_codigo, cfg_versao) values (1, ?) "
                              "matching (cfg_codigo)"),
               {numero});
}
}  // namespace

QList<ScriptBanco> ScriptsDoPrograma() { return lePasta(QStringLiteral(":/db/scripts")); }

QList<ScriptBanco> ScriptsDaPasta(const QString &pasta) { return lePasta(pasta); }

QStringList DivideInstrucoes(const QString &texto)
{
    QStringList instrucoes;
    QString atual;
    QString terminador = QStringLiteral(";");
    // Matched against a finished instruction, without its terminator. "SET TERM ^ ;" arrives as
    // "SET TERM ^" and makes "^" the terminator; "SET TERM ; ^" later restores the semicolon. This
    // is a client command the server does not know, so it never enters the list.
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);

    const auto fecha = [&] {
        const QString s = atual.trimmed();
        atual.clear();
        if (s.isEmpty()) return;
        const auto m = setTerm.match(s);
        if (m.hasMatch()) {
            terminador = m.captured(1);
            return;
        }
        instrucoes.append(s);
    };

    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        // Quoted text is copied whole, so a terminator or comment mark inside it has no effect. A
        // doubled quote reads as two adjoining strings and comes out unchanged; an unclosed one
        // runs to the end of the text.
        if (c == u'\'' || c == u'"') {
            const qsizetype fim = texto.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? n - 1 : fim;
            atual += texto.mid(i, ate - i + 1);
            i = ate;
            continue;
        }
        if (c == u'-' && i + 1 < n && texto.at(i + 1) == u'-') {
            const qsizetype fim = texto.indexOf(u'\n', i);
            // Stops on the line break, which the loop then steps over; the one added below keeps
            // the words on either side apart.
            i = fim < 0 ? n : fim;
            atual += u'\n';
            continue;
        }
        if (c == u'/' && i + 1 < n && texto.at(i + 1) == u'*') {
            const qsizetype fim = texto.indexOf(QStringLiteral("*/"), i + 2);
            i = fim < 0 ? n : fim + 1;
            atual += u' ';
            continue;
        }
        // Tested after quotes and comments, so those take precedence. The terminator may be longer
        // than one character.
        if (texto.mid(i, terminador.size()) == terminador) {
            i += terminador.size() - 1;
            fecha();
            continue;
        }
        atual += c;
    }
    // Takes in a last instruction that has no terminator.
    fecha();
    return instrucoes;
}

QStringList InstrucoesDoScript(const ScriptBanco &script)
{
    // In the one-per-line form the terminator plays no part: each line is an instruction, stripped
    // of trailing semicolons, and lines starting with "--" are dropped.
    if (!script.umaInstrucaoPorLinha) return DivideInstrucoes(script.texto);
    QStringList lista;
    for (QString linha : script.texto.split(u'\n')) {
        linha = linha.trimmed();
        while (linha.endsWith(u';')) linha.chop(1);
        if (!linha.isEmpty() && !linha.startsWith(QStringLiteral("--"))) lista.append(linha);
    }
    return lista;
}

int VersaoBanco(TDm &dm)
{
    // Without this check, the select below would fail on a new database. A missing row or a null
    // version also counts as 0.
    if (!tabelaExiste(dm, QStringLiteral("CONFIG"))) return 0;
    QSqlQuery q = dm.executa(QStringLiteral("select coalesce(cfg_versao, 0) from config where cfg_codigo = 1"));
    return ProximaLinha(dm, q) ? q.value(0).toInt() : 0;
}

ResultadoMigracao AplicaScripts(TDm &dm, const QList<ScriptBanco> &scripts, const AvisosMigracao &avisos)
{
    ResultadoMigracao r;
    r.versaoInicial = r.versaoFinal = VersaoBanco(dm);
    for (const ScriptBanco &s : scripts) {
        // Also skips the second of two scripts with the same number.
        if (s.numero <= r.versaoFinal) continue;
        QString atual;
        bool confirmando = false;
        try {
            // Asked before the script runs, because the script itself may create the table.
            const bool configExistia = tabelaExiste(dm, QStringLiteral("CONFIG"));
            {
                Transacao t(dm);
                if (configExistia) {
                    // Waits for (or fails on) another workstation's update;
                    // what it already applied is skipped.
                    QSqlQuery q = dm.executa(QStringLiteral("select coalesce(cfg_versao, 0) from config "
                                                            "where cfg_codigo = 1 with lock"));
                    const bool temLinha = ProximaLinha(dm, q);
                    // If this run read version 5 and another workstation has since reached 7,
                    // script 6 stops here, versaoFinal becomes 7, and script 7 is then skipped by
                    // the test at the top of the loop.
                    if (temLinha && q.value(0).toInt() >= s.numero) {
                        t.confirma();
                        r.versaoFinal = q.value(0).toInt();
                        continue;
                    }
                    // Running the script again would fail on tables that already exist, so only
                    // its number is written. All four conditions are needed: without the last,
                    // another system's database with an empty config table would be marked as up
                    // to date.
                    if (!temLinha && r.versaoFinal == 0 && criaAConfiguracao(s) && soOQueOScriptCria(dm, s)) {
                        // The table this script creates is there without its
                        // row: the script was committed whole by a run that
                        // stopped before writing its version.
                        gravaVersao(dm, s.numero);
                        t.confirma();
                        r.versaoFinal = s.numero;
                        if (avisos.passo) avisos.passo(QStringLiteral("Versão %1 gravada").arg(s.numero));
                        continue;
                    }
                }
                if (avisos.scriptAberto) avisos.scriptAberto();
                if (avisos.passo) avisos.passo(QStringLiteral("Aplicando %1").arg(s.nome));
                const QStringList instrucoes = InstrucoesDoScript(s);
                for (qsizetype i = 0; i < instrucoes.size(); ++i) {
                    // Remembered outside the try block so that the handler can report which
                    // instruction failed.
                    atual = instrucoes.at(i);
                    if (avisos.instrucao)
                        avisos.instrucao(QStringLiteral("%1 instrução %2 de %3")
                                             .arg(s.numero, 4, 10, QLatin1Char('0'))
                                             .arg(i + 1)
                                             .arg(instrucoes.size()));
                    dm.executa(atual);
                }
                // From here on a failure is not the last instruction's, so the handler falls back
                // to the SQL carried by the error.
                atual.clear();
                // Written in the script's own transaction, so the changes and their number are
                // confirmed together.
                if (configExistia) gravaVersao(dm, s.numero);
                if (avisos.passo) avisos.passo(QStringLiteral("Confirmando %1").arg(s.nome));
                // Set before the commit, and it stays set for the separate version write below, so
                // an error there is also reported as one of confirmation.
                confirmando = true;
                t.confirma();
            }
            if (!configExistia) {
                // The script created the configuration table itself: its row can
                // only be written once that DDL is committed.
                Transacao t(dm);
                // A stop between the two commits leaves the table without its row, the state the
                // next run recognises above.
                gravaVersao(dm, s.numero);
                t.confirma();
            }
            r.versaoFinal = s.numero;
            if (avisos.passo) avisos.passo(QStringLiteral("Versão %1 gravada").arg(s.numero));
        } catch (const ErroBanco &e) {
            r.scriptComFalha = s.numero;
            r.erro = e.mensagem();
            r.instrucao = atual.isEmpty() ? e.sql() : atual;
            r.naConfirmacao = confirmando;
            // Later scripts may rely on this one, so none is tried; versaoFinal keeps the last
            // version that went in.
            break;
        }
    }
    try {
        // Covers just the versions this run moved through, and is skipped after a failure.
        if (r.ok()) r.avisos = avisosDasVersoes(dm, r.versaoInicial, r.versaoFinal);
    } catch (const ErroBanco &) {
        // The scripts are in; only their notices could not be read.
    }
    return r;
}

}  // namespace velkor
