/*
 * Repairs and moves member and title data in bulk, each tool as one transaction. A tool hands its
 * work to executaFerramenta, which runs it again from an empty result when another save held a
 * row, and turns a failure into a result with nothing changed. Inside the work, the usual path is
 * to read the source rows into memory and then write row by row while reporting progress. Tools
 * that fill in a statement for each row note it before it runs, so the error log can name it.
 */
#include "admin/manutencao.h"

#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/base/sqlliterals.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace velkor {

namespace {

// A text blob can arrive as raw bytes or as a string: bytes are decoded as UTF-8, the rest is
// converted as it is, and null gives an empty text.
QString textoBlob(const QVariant &v)
{
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

qint64 contagem(TDm &dm, const QString &sql)
{
    QSqlQuery q = dm.executa(sql);
    return ProximaLinha(dm, q) ? q.value(0).toLongLong() : 0;
}

QString passo(int linha, int total) { return QStringLiteral("Atualizando %1 de %2").arg(linha).arg(total); }

// What one fix runs: its progress and success texts, the query that gives the source rows, a
// progress total for each mode, and the write. `comando` takes the value first and the key second,
// the order in which ExecutaCorrecao binds them.
struct DefinicaoCorrecao {
    QString fase;
    QString sucesso;
    QString fonte;
    QString contagemLote;
    QString contagemPorLinha;
    QString comando;
};

// Members with a collector and that collector's company. A collector
// without a company (none, or 0) leaves his members' companies and titles as
// they are, as the fix by collector does: emptying them would hide the member
// from every screen filtered by company, with nothing to bring him back.
const QString ColaboradorComEmpresa =
    QStringLiteral("join colaborador on (colaborador.col_codigo = pessoa.col_codcobrador "
                   "and coalesce(colaborador.emp_codigo, 0) > 0) ");
// Must stay below ColaboradorComEmpresa: strings of one source file are built in the order they
// are defined. The join leaves out members whose collector has no company; deleted members are not
// filtered out.
const QString FonteAssociados =
    QStringLiteral("select pessoa.pes_codigo chave, colaborador.emp_codigo valor from pessoa ") +
    ColaboradorComEmpresa + QStringLiteral("where pessoa.pes_natureza = 1 order by pessoa.pes_codigo");
// Counts members with or without a collector, so a batch run can end below its total: with 100
// members, 80 of them in the source, it ends at 80 of 100. The count below follows the source and
// ends at 80 of 80.
const QString ContaAssociados =
    QStringLiteral("select count (pessoa.pes_codigo) total from pessoa where pes_codigo > 0 and pes_natureza = 1");
const QString ContaAssociadosComCobrador = QStringLiteral("select count(pessoa.pes_codigo) from pessoa ") +
                                           ColaboradorComEmpresa + QStringLiteral("where pessoa.pes_natureza = 1");

DefinicaoCorrecao definicao(CorrecaoEmpresa c)
{
    switch (c) {
    case CorrecaoEmpresa::EmpresaAssociado:
        return {QStringLiteral("Atualizando cadastro de associados"), QStringLiteral("Cadastro atualizado com sucesso."),
                FonteAssociados, ContaAssociados, ContaAssociadosComCobrador,
                QStringLiteral("update pessoa set emp_codigo = ? where pes_natureza = 1 and pes_codigo = ?")};
    case CorrecaoEmpresa::EmpresaMensalidade:
        // The nature keeps a supplier's titles with the same code out.
        return {QStringLiteral("Atualizando mensalidades"), QStringLiteral("Mensalidades atualizadas com sucesso."),
                FonteAssociados, ContaAssociados, ContaAssociadosComCobrador,
                QStringLiteral("update recpag set emp_codigo = ? where rpg_tipo = 1 and pes_natureza = 1 and pes_codigo = ?")};
    case CorrecaoEmpresa::MicrologMensalidade:
        break;
    }
    const QString conta = QStringLiteral("select count(caixa.cai_codigo) total from caixa where caixa.cai_codigo > 0");
    // The left join keeps desks whose owner's row is gone: they get code 0 and the fixed name,
    // written as "000 - COLAB. EXCLUIDO". CorrigeNomesParcelas uses an inner join and skips such
    // desks.
    return {QStringLiteral("Atualizando mensalidades"), QStringLiteral("Mensalidades atualizadas com sucesso."),
            QStringLiteral("select caixa.cai_codigo chave, coalesce(colaborador.col_codigo,0) col_codigo, "
                           "coalesce(colaborador.col_nome,'COLAB. EXCLUIDO') col_nome from caixa "
                           "left join colaborador on (colaborador.col_codigo = caixa.col_codigo) "
                           "where caixa.cai_codigo > 0 order by caixa.cai_codigo"),
            conta, conta,
            QStringLiteral("update recpag set rpg_microlog = ? where cai_codigo = ? and coalesce(rpg_microlog,'') = ''")};
}

// A row a fix goes through: the key it writes to and the value it writes
// (as read, null included), or the staff member it takes his text or his
// company from (a cash desk's owner, a member's collector).
struct LinhaCorrecao {
    qint64 chave = 0;
    QVariant valor;
    qint64 colaborador = 0;
    QString nome;
};
const ColunasRegistro<LinhaCorrecao> &colunasCorrecao()
{
    // One reader for the differing queries of this file: they rename columns with aliases to fit
    // it, and each query gives only some of the four. AtualizaEmpresaPeloCobrador, for one,
    // returns the collector as col_codigo.
    static const ColunasRegistro<LinhaCorrecao> c = [] {
        using L = LinhaCorrecao;
        ColunasRegistro<L> t;
        t.inteiro(QStringLiteral("chave"), &L::chave)
            .leitura(QStringLiteral("valor"), [](L &l, const QVariant &v) { l.valor = v; })
            .inteiro(QStringLiteral("col_codigo"), &L::colaborador)
            .texto(QStringLiteral("col_nome"), &L::nome);
        return t;
    }();
    return c;
}

const ColunasRegistro<AssociadoTransferencia> &colunasTransferencia()
{
    static const ColunasRegistro<AssociadoTransferencia> c = [] {
        using A = AssociadoTransferencia;
        ColunasRegistro<A> t;
        t.inteiro(QStringLiteral("pes_codigo"), &A::codigo)
            .texto(QStringLiteral("pes_nome"), &A::nome)
            .inteiro(QStringLiteral("emp_codigo"), &A::empresa)
            .texto(QStringLiteral("emp_razao"), &A::nomeEmpresa);
        return t;
    }();
    return c;
}

// A tool's work in one transaction: a member's or title's row that a save of
// the same moment holds (its editor's) makes the whole of it run again once
// that save ended, from an empty result. On failure nothing stays: the
// result says so with the database's message, and the error log has it with
// `ultimo` (when set) as its statement.
ResultadoManutencao executaFerramenta(TDm &dm, const QString &form, const QString *ultimo,
                                      const std::function<void(ResultadoManutencao &)> &trabalho)
{
    ResultadoManutencao r;
    OpcoesGravacao o;
    o.form = form;
    o.falha.clear();  // the database's own message
    // A pointer, so the log sees the statement as the work last set it; the caller's string must
    // outlive the call.
    o.sqlDoLog = ultimo;
    const Desfecho d = ExecutaGravacaoRepetindo(dm, o, [&] {
        // Each run starts from zero, or a repeated run would add its counts to those of the undone
        // one: 30 rows and then 50 would show 80.
        r = {};
        trabalho(r);
        return Desfecho::feito();
    });
    r.ok = d.ok();
    if (!r.ok) {
        // The changes were undone, so none count; `linhas` still tells how far the run came.
        r.alteradas = 0;
        r.erro = d.texto;
    }
    return r;
}

}  // namespace

QString DonoCaixa(qint64 codigo, const QString &nome)
{
    // Pads to at least three digits and never cuts: 7 gives "007", 1234 stays "1234". The name
    // goes in last, so a % sign in it is not taken for a placeholder.
    return QStringLiteral("%1 - %2").arg(codigo, 3, 10, QLatin1Char('0')).arg(nome);
}

ResultadoManutencao CopiaHistorico(TDm &dm, const Progresso &p)
{
    // Bound as text blobs: a varchar parameter on the UTF-8 connection stops at 8191 characters.
    const QString sql =
        QStringLiteral("update pessoa set pes_vobs = cast(? as blob sub_type text), "
                       "pes_vhistorico = cast(? as blob sub_type text) where pes_natureza = 1 and pes_codigo = ?");
    // The lambda's parameter hides the outer `r`, which has no value until executaFerramenta
    // returns: the work must write to the parameter. The tools below are built the same way.
    ResultadoManutencao r = executaFerramenta(dm, QStringLiteral("FrmVelkor"), &sql, [&](ResultadoManutencao &r) {
        QSqlQuery fonte =
            dm.executa(QStringLiteral("select pes_codigo,pes_observacao,pes_historico from pessoa where pes_natureza = 1"));
        QSqlQuery comando = dm.prepara(sql);
        // The cursor stays open while the same table is updated; the columns written are neither
        // selected nor filtered on.
        while (ProximaLinha(dm, fonte)) {
            ++r.linhas;
            // The cut counts UTF-16 units after decoding, not bytes. A member is written even when
            // his copy already matches, so `alteradas` counts rows written and not rows that
            // differ.
            r.alteradas += dm.executaPreparado(comando, {TextoValor(textoBlob(fonte.value(1)).left(9999), true),
                                                         TextoValor(textoBlob(fonte.value(2)).left(9999), true),
                                                         fonte.value(0)});
            p.mostraPasso(passo(r.linhas, 0), r.linhas, 0);
        }
    });
    r.mensagem = r.ok ? QStringLiteral("Histórico atualizado com sucesso.")
                      : QStringLiteral("Erro ao atualizar histórico.\n") + r.erro;
    return r;
}

ResultadoManutencao CorrigeNomesParcelas(TDm &dm, const Progresso &p)
{
    const QString sql =
        QStringLiteral("update recpag set rpg_microlog = ? where cai_codigo = ? and coalesce(rpg_microlog,'') = ''");
    const QString form = QStringLiteral("FrmCorrecaoParcelas");
    ResultadoManutencao r = executaFerramenta(dm, form, &sql, [&](ResultadoManutencao &r) {
        p.mostraFase(QStringLiteral("Vendo quantidade de registros"));
        // Collected in full first: the update below fills rpg_microlog, which this query filters
        // on.
        std::vector<qint64> caixas;
        // A title paid in the desk and absorbed by a renegotiation afterwards
        // (kind 3) was settled there too.
        QSqlQuery q = dm.executa(QStringLiteral("select distinct cai_codigo from recpag "
                                                "where coalesce(recpag.rpg_microlog,'') = '' and rpg_tipo in (1, 3) "
                                                "and cai_codigo > 0 and rpg_vlrpago > 0 order by cai_codigo"));
        while (ProximaLinha(dm, q)) caixas.push_back(q.value(0).toLongLong());
        q.finish();
        p.mostraFase(QStringLiteral("Abrindo caixas"));

        QSqlQuery comando = dm.prepara(sql);
        const int total = int(caixas.size());
        for (qint64 caixa : caixas) {
            // Counted before the owner is looked up, so a skipped desk still moves the progress on
            // and the last step shows the full total.
            ++r.linhas;
            p.mostraPasso(passo(r.linhas, total), r.linhas, total);
            const auto dono = colunasCorrecao().primeiro(
                dm,
                QStringLiteral("select colaborador.col_codigo,col_nome from caixa join colaborador on "
                               "(colaborador.col_codigo = caixa.col_codigo) where caixa.cai_codigo = ?"),
                {caixa});
            // No desk row or no owner row: the titles keep their empty stamp, and the tool can
            // still end as a success.
            if (!dono) continue;
            // Goes by desk, not by title: any title of the desk with an empty stamp is filled,
            // also one that the first query's kind and payment filters left out.
            r.alteradas += dm.executaPreparado(comando, {TextoValor(DonoCaixa(dono->colaborador, dono->nome), true), caixa});
        }
    });
    r.mensagem = r.ok ? QStringLiteral("Finalizada com sucesso.")
                      : QStringLiteral("Falha na correção, nada foi alterado: ") + r.erro;
    return r;
}

ResultadoManutencao ExecutaCorrecao(TDm &dm, CorrecaoEmpresa correcao, ModoCorrecao modo, const Progresso &p)
{
    const DefinicaoCorrecao d = definicao(correcao);
    // Batch mode leaves this as the command with its ? marks; row mode replaces it with the values
    // filled in, so the log shows the row that failed.
    QString ultimo = d.comando;
    QStringList rastro;  // the trace of the last run, kept when it failed
    ResultadoManutencao r = executaFerramenta(dm, QStringLiteral("FrmManutencaoEmpresa"), &ultimo,
                                              [&](ResultadoManutencao &r) {
        p.mostraFase(d.fase);
        p.mostraPasso(QStringLiteral("Abrindo listagem de associados "), 0, 0);
        const int maximo = int(contagem(dm, modo == ModoCorrecao::Lote ? d.contagemLote : d.contagemPorLinha));
        // Read first: the statements below change the tables the list comes from.
        std::vector<std::pair<QVariant, qint64>> linhas;
        for (const LinhaCorrecao &l : colunasCorrecao().lista(dm, d.fonte)) {
            // The stamp fix has no `valor` column: its text is made from the desk's owner. The
            // company fixes pass on the collector's company as read.
            const QVariant valor = correcao == CorrecaoEmpresa::MicrologMensalidade
                                       ? TextoValor(DonoCaixa(l.colaborador, l.nome), true)
                                       : l.valor;
            linhas.emplace_back(valor, l.chave);
        }

        QSqlQuery comando;
        if (modo == ModoCorrecao::Lote) comando = dm.prepara(d.comando);
        rastro.clear();
        for (const auto &[valor, chave] : linhas) {
            ++r.linhas;
            p.mostraPasso(passo(r.linhas, maximo), r.linhas, maximo);
            const QVariantList valores{valor, chave};
            if (modo == ModoCorrecao::Lote) {
                r.alteradas += dm.executaPreparado(comando, valores);
            } else {
                // Set before the statement runs, so a failing row is the last one in both the
                // trace and the log.
                ultimo = SqlComValores(d.comando, valores);
                rastro << QStringLiteral("%1 - %2").arg(r.linhas).arg(ultimo);
                r.alteradas += dm.executaComando(d.comando, valores);
            }
        }
        if (correcao == CorrecaoEmpresa::MicrologMensalidade)
            p.mostraFase(QStringLiteral("Enviando informações para o servidor . . ."));
    });
    r.rastro = rastro;
    if (r.ok) {
        r.mensagem = d.sucesso;
    } else {
        r.mensagem = QStringLiteral("Falha, nada foi alterado: ") + r.erro;
        // The trace keeps the statements of the failed run although they were undone, with the
        // database's message as its last line.
        r.rastro << r.erro;
    }
    p.mostraFase(r.mensagem);
    return r;
}

const std::vector<ItemManutencaoEmpresa> &ItensManutencaoEmpresa()
{
    // The position in this list is the box's number in `marcados` and also the order of running:
    // moving an entry changes both.
    static const std::vector<ItemManutencaoEmpresa> itens = {
        {QStringLiteral("Empresa do associado FB 2.5"), CorrecaoEmpresa::EmpresaAssociado, ModoCorrecao::Lote},
        {QStringLiteral("Empresa da mensalidade FB 2.5"), CorrecaoEmpresa::EmpresaMensalidade, ModoCorrecao::Lote},
        {QStringLiteral("Microlog da mensalidade FB 2.5"), CorrecaoEmpresa::MicrologMensalidade, ModoCorrecao::Lote},
        {QStringLiteral("Empresa do associado FB 2.1"), CorrecaoEmpresa::EmpresaAssociado, ModoCorrecao::PorLinha},
        {QStringLiteral("Empresa da mensalidade FB 2.1"), CorrecaoEmpresa::EmpresaMensalidade, ModoCorrecao::PorLinha},
        {QStringLiteral("Microlog da mensalidade FB 2.1"), CorrecaoEmpresa::MicrologMensalidade, ModoCorrecao::PorLinha},
    };
    return itens;
}

std::vector<ResultadoItemManutencao> ExecutaManutencaoEmpresa(TDm &dm, const std::vector<int> &marcados,
                                                              const Progresso &p)
{
    std::vector<ResultadoItemManutencao> resultados;
    const auto &itens = ItensManutencaoEmpresa();
    // Goes through the boxes, not through `marcados`: {4, 0, 0} runs box 0 and then box 4, each
    // once, and a number outside the list matches nothing.
    for (int i = 0; i < int(itens.size()); ++i) {
        if (std::find(marcados.begin(), marcados.end(), i) == marcados.end()) continue;
        resultados.push_back({itens[i].rotulo, ExecutaCorrecao(dm, itens[i].correcao, itens[i].modo, p)});
    }
    return resultados;
}

QString ResumoManutencaoEmpresa(const std::vector<ResultadoItemManutencao> &resultados)
{
    // Only failed items are listed; the success text also closes an empty run.
    QStringList falhas;
    for (const auto &r : resultados)
        if (!r.resultado.ok) falhas << QStringLiteral("%1: %2").arg(r.rotulo, r.resultado.erro);
    if (falhas.isEmpty()) return QStringLiteral("Base de dados atualizada com sucesso.");
    return QStringLiteral("A manutenção não foi concluída. Estas atualizações falharam e foram desfeitas:\n") +
           falhas.join(u'\n');
}

std::optional<AssociadoTransferencia> BuscaAssociadoTransferencia(TDm &dm, qint64 contrato)
{
    // When two members share a contract, the lower code wins. The left join still finds a member
    // without a company, with company 0 and no company name.
    return colunasTransferencia().primeiro(
        dm,
        QStringLiteral("select first 1 pessoa.pes_codigo, pessoa.pes_nome, "
                       "coalesce(pessoa.emp_codigo,0) emp_codigo, empresa.emp_razao from pessoa "
                       "left join empresa on (empresa.emp_codigo = pessoa.emp_codigo) "
                       "where pessoa.pes_natureza = 1 and coalesce(pessoa.pes_excluido,0) = 0 "
                       "and pessoa.pes_contrato = ? order by pessoa.pes_codigo"),
        {contrato});
}

ResultadoManutencao TransfereAssociadoEmpresa(TDm &dm, const AssociadoTransferencia &a, int novaEmpresa,
                                              const QString &nomeNovaEmpresa, const QString &form, const Progresso &p)
{
    // Refused before any transaction: `ok` is false while `erro` stays empty, which sets it apart
    // from a database failure. A member without a company has 0 here, so any company above 0
    // passes.
    if (novaEmpresa == a.empresa) {
        ResultadoManutencao r;
        r.mensagem = QStringLiteral("Selecione uma empresa diferente para transferir o associado.");
        return r;
    }
    QString ultimo;
    ResultadoManutencao r = executaFerramenta(dm, form, &ultimo, [&](ResultadoManutencao &r) {
        const QVariantList valores{novaEmpresa, a.codigo};
        // Both statements take the same two values in the same order, company then member.
        // `alteradas` adds them up: one member and four open titles give 5.
        const auto executa = [&](const QString &sql) {
            ultimo = SqlComValores(sql, valores);
            r.alteradas += dm.executaComando(sql, valores);
        };
        p.mostraFase(QStringLiteral("> Transferindo cadastro do associado . . ."));
        executa(QStringLiteral("update pessoa set emp_codigo = ? where pes_natureza = 1 and pes_codigo = ?"));
        p.mostraFase(QStringLiteral("> Transferindo mensalidades pendentes para a nova empresa . . ."));
        executa(QStringLiteral("update recpag set emp_codigo = ? where rpg_vlrpendente > 0 and rpg_tipo = 1 "
                               "and pes_natureza = 1 and pes_codigo = ?"));
        // The event's statement is not known here; left set, a failure of the event would be
        // logged under the title update.
        ultimo.clear();
        GravaEventoPessoa(QString::number(a.codigo), form, QStringLiteral("TRANSFERÊNCIA ENTRE EMPRESA"), false,
                          QStringLiteral("1"),
                          QStringLiteral("DE : ") + a.nomeEmpresa + QStringLiteral("\r\n") + QStringLiteral("PARA : ") +
                              nomeNovaEmpresa);
        r.linhas = 1;
    });
    r.mensagem = r.ok ? QStringLiteral("O Associado ") + a.nome + QStringLiteral(" foi transferido para a empresa ") +
                            nomeNovaEmpresa + QStringLiteral(" com sucesso.")
                      : QStringLiteral("Erro ao transferir associado. ") + r.erro;
    return r;
}

int EmpresaDoColaborador(TDm &dm, qint64 colaborador)
{
    // A failed read becomes 0 like a missing row, so the caller cannot tell the two apart.
    try {
        QSqlQuery q = dm.executa(QStringLiteral("select emp_codigo from colaborador where col_codigo = ?"), {colaborador});
        return ProximaLinha(dm, q) ? q.value(0).toInt() : 0;
    } catch (const ErroBanco &) {
        return 0;
    }
}

ResultadoManutencao AtualizaEmpresaPeloCobrador(TDm &dm, const Progresso &p)
{
    const QString sql = QStringLiteral("update pessoa set emp_codigo = ? where pes_natureza = 1 and pes_codigo = ?");
    QString ultimo;
    const QString form = QStringLiteral("FrmAtEmpCadAssoc");
    ResultadoManutencao r = executaFerramenta(dm, form, &ultimo, [&](ResultadoManutencao &r) {
        p.mostraFase(QStringLiteral("Iniciando contagem de pessoas . . ."));
        // Same conditions as the list below, so the steps end at the total unless rows change in
        // between.
        const int total = int(contagem(dm, QStringLiteral("select count(pes_codigo) from pessoa where pes_natureza = 1 and "
                                                          "coalesce(pes_excluido,0) = 0 and coalesce(col_codcobrador,0) <> 0")));
        p.mostraFase(QStringLiteral("Iniciando atualizacao"));
        const QList<LinhaCorrecao> associados =
            colunasCorrecao().lista(dm, QStringLiteral("select pes_codigo chave, col_codcobrador col_codigo from pessoa "
                                                       "where pes_natureza = 1 and coalesce(pes_excluido,0) = 0 "
                                                       "and coalesce(col_codcobrador,0) <> 0 order by pes_codigo"));

        QSqlQuery comando = dm.prepara(sql);
        for (const LinhaCorrecao &l : associados) {
            // `colaborador` holds the collector here: the query renames col_codcobrador to
            // col_codigo.
            const qint64 associado = l.chave, cobrador = l.colaborador;
            ++r.linhas;
            p.mostraPasso(QStringLiteral("atualizando %1 de %2").arg(r.linhas).arg(total), r.linhas, total);
            const int empresa = EmpresaDoColaborador(dm, cobrador);
            // Never writes 0: a member whose collector is missing or has no company keeps the one
            // he has, as in the bulk fixes, but still counts in `linhas`.
            if (empresa <= 0) continue;
            ultimo = SqlComValores(sql, {empresa, associado});
            r.alteradas += dm.executaPreparado(comando, {empresa, associado});
        }
    });
    if (r.ok) {
        p.mostraFase(QStringLiteral("Atualização finalizada."));
        r.mensagem = QStringLiteral("Dados atualizados com sucesso.");
    } else {
        // The caller gets the database's message followed by the last statement noted, which is
        // empty when the failure came before any update.
        r.erro = r.erro + QStringLiteral(" - ") + ultimo + QStringLiteral(" - ");
        r.mensagem = QStringLiteral("Erro ao atualizar dados.");
    }
    return r;
}

}  // namespace velkor
