/*
 * Builds and runs the SQL behind collection work on members' open titles. The work list goes from
 * a FiltroCobranca through ConsultaCobranca to ListaCobranca, which turns rows into TituloCobranca
 * values. The two writes, notes and territory transfer, run as lambdas under
 * ExecutaGravacaoRepetindo, which may call them more than once, so each lambda reads its data and
 * builds its values anew. The rescheduled list and its count share one from/where text.
 * Throughout, bound values must be appended in the order of their question marks.
 */
#include "members/cobranca.h"

#include "core/base/carimbos.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/database/medidascolunas.h"
#include "core/database/gravacao.h"
#include "core/database/listagem.h"
#include "members/valoressql.h"
#include "core/base/textos.h"

#include <QSqlQuery>

namespace velkor::cobranca {

namespace {

// " and (column >= ? and column <= ?)" over the ends that are given; empty
// when neither is.
QString periodo(const QString &coluna, const FiltroCobranca &f, QVariantList &valores)
{
    // Adds each date to valores in the same step as its question mark, so the two stay in line.
    // The text comes back without a leading "and" or parentheses; the caller adds them. Both ends
    // are inclusive.
    QStringList partes;
    if (f.inicial.isValid()) {
        partes << coluna + QStringLiteral(" >= ?");
        valores << f.inicial;
    }
    if (f.final.isValid()) {
        partes << coluna + QStringLiteral(" <= ?");
        valores << f.final;
    }
    return partes.join(QStringLiteral(" and "));
}


}  // namespace

QList<int> EmpresasDaLista(const QString &lista)
{
    QList<int> r;
    // A list that cannot be parsed arrives without a value and is taken as an empty one, so the
    // result has no companies rather than some of them.
    for (const QVariant &v : CodigosDaLista(lista).value_or(QVariantList())) r << v.toInt();
    return r;
}

// Conditions are appended in a fixed order: member, period, collector, companies, then the sort.
// The values follow the same order, so a new condition with a question mark must add its value at
// the same point.
FiltroSql ConsultaCobranca(const FiltroCobranca &f)
{
    FiltroSql r;
    // A title counts as open by its pending amount, not its full value, and one with a nonzero
    // rpg_agrupamento is left out. A null pes_natureza on the title is read as 1, while the joined
    // person must really have 1.
    r.condicao = QStringLiteral(
        "select pessoa.pes_codigo, pessoa.pes_contrato, pessoa.pes_nome, pessoa.pes_fone, pessoa.pes_celular, "
        "pessoa.pes_whatsapp, recpag.rpg_codigo, recpag.rpg_parcela, recpag.rpg_dtvencimento, recpag.rpg_valor, "
        "recpag.rpg_cobobs "
        "from recpag inner join pessoa on (pessoa.pes_codigo = recpag.pes_codigo and pessoa.pes_natureza = 1) "
        "where recpag.rpg_vlrpendente > 0 and coalesce(recpag.rpg_agrupamento,0) = 0 and recpag.rpg_tipo = 1 "
        "and recpag.pes_codigo > 0 and coalesce(recpag.pes_natureza,1) = 1");
    if (f.membro > 0) r.acrescenta(QStringLiteral(" and recpag.pes_codigo = ?"), f.membro);
    switch (f.tipo) {
    case TipoCobranca::Ambos: {
        // A title scheduled in the period or due in it: the union of both ranges.
        QVariantList agendamento, vencimento;
        // Each range collects its values in a list of its own, because they may join the statement
        // only once both texts are in place: scheduling dates first, then due dates. With both
        // ends given that makes four values.
        const QString a = periodo(QStringLiteral("recpag.rpg_dtagendamento"), f, agendamento);
        const QString v = periodo(QStringLiteral("recpag.rpg_dtvencimento"), f, vencimento);
        // Both texts come from the same two ends, so they are empty together and testing one is
        // enough. Without any date no period condition is added, and titles with and without a
        // scheduling date are listed.
        if (!a.isEmpty()) {
            // The outer parentheses keep the "or" from escaping the other conditions; without them
            // a title due in the period would be listed whatever its member or pending amount.
            r.condicao += QStringLiteral(" and ((") + a + QStringLiteral(") or (") + v + QStringLiteral("))");
            r.valores << agendamento << vencimento;
        }
        break;
    }
    case TipoCobranca::Agendamentos: {
        // Needed when no period is given: with a bound, the comparison already drops a null date,
        // but without one the unscheduled titles would come through.
        r.condicao += QStringLiteral(" and recpag.rpg_dtagendamento is not null");
        const QString a = periodo(QStringLiteral("recpag.rpg_dtagendamento"), f, r.valores);
        if (!a.isEmpty()) r.condicao += QStringLiteral(" and ") + a;
        break;
    }
    case TipoCobranca::Vencidos: {
        const QString v = periodo(QStringLiteral("recpag.rpg_dtvencimento"), f, r.valores);
        if (!v.isEmpty()) r.condicao += QStringLiteral(" and ") + v;
        break;
    }
    }
    if (f.cobrador > 0) r.acrescenta(QStringLiteral(" and recpag.col_codcobrador = ?"), f.cobrador);
    r.acrescentaLista(QStringLiteral("pessoa.emp_codigo"), f.empresas);
    r.condicao += QStringLiteral(" order by recpag.pes_codigo, recpag.rpg_dtvencimento, recpag.rpg_parcela");
    return r;
}

QList<TituloCobranca> ListaCobranca(TDm &dm, const FiltroCobranca &f, const QDate &hoje)
{
    const FiltroSql c = ConsultaCobranca(f);
    const Linhas l = LeLinhas(dm, c.condicao, c.valores);
    QList<TituloCobranca> r;
    r.reserve(l.tamanho());
    for (int i = 0; i < l.tamanho(); ++i) {
        const auto v = [&](const char *campo) { return l.valor(i, QString::fromLatin1(campo)); };
        TituloCobranca t;
        t.membro = v("PES_CODIGO").toLongLong();
        t.serie = v("RPG_CODIGO").toLongLong();
        t.parcela = v("RPG_PARCELA").toInt();
        t.associado = sqlvalor::textoDe(v("PES_CONTRATO")) + QStringLiteral(" - ") + sqlvalor::textoDe(v("PES_NOME"));
        t.vencimento = v("RPG_DTVENCIMENTO").toDate();
        t.valor = Money::fromVariant(v("RPG_VALOR"));
        // Counts days from the due date to hoje: due five days earlier gives 5, due in three days
        // gives -3 and is raised to 0. A title without a valid due date also gets 0.
        t.atraso = std::max<qint64>(0, t.vencimento.isValid() ? t.vencimento.daysTo(hoje) : 0);
        t.anotado = v("RPG_COBOBS").toInt() == 1;
        t.fone = sqlvalor::textoDe(v("PES_FONE"));
        t.celular = sqlvalor::textoDe(v("PES_CELULAR"));
        t.whatsapp = sqlvalor::textoDe(v("PES_WHATSAPP"));
        r << t;
    }
    return r;
}

Desfecho GravaObservacaoCobranca(TDm &dm, const QList<TituloAnotado> &titulos, const QDate &agendar,
                                 const QString &obs, const QString &tela)
{
    if (titulos.isEmpty())
        return Desfecho::recusado(
            QStringLiteral("Para gerar a observação é necessário pelo menos uma mensalidade selecionada."));
    OpcoesGravacao o;
    o.form = tela;
    o.falha = QStringLiteral("Erro ao registrar observação.");
    // The note's caption on the notes dialog.
    const RotulosDaGravacao rotulos(dm, {{"cob_obs", "Obs"}});
    // The user, date, time and log text are read inside the lambda, so a repeated run stamps its
    // notes with the moment of that run. Within one run, all notes carry the same date and time.
    return ExecutaGravacaoRepetindo(dm, o, [&]() -> Desfecho {
        const auto &u = sessao().InfoUsuario;
        const QDate hoje = QDate::currentDate();
        const QString hora = HoraAtual();
        const QString microlog = UsuarioLog();
        // No date typed: the title keeps the collection date it already had.
        const QString atualiza =
            agendar.isValid()
                ? QStringLiteral("update recpag set rpg_dtagendamento = ?, rpg_cobobs = 1 "
                                 "where rpg_codigo = ? and rpg_parcela = ?")
                : QStringLiteral("update recpag set rpg_cobobs = 1 where rpg_codigo = ? and rpg_parcela = ?");
        for (const TituloAnotado &t : titulos) {
            // The key comes from a Firebird generator, which a rollback does not turn back, so
            // gaps in cob_codigo are normal. The note is stored in upper case.
            dm.executa(QStringLiteral("insert into cobranca (cob_codigo, emp_codigo, rpg_codigo, rpg_parcela, cob_obs, "
                                      "cob_data, cob_hora, cob_dtagendamento, col_codigo, cob_microlog) values "
                                      "(gen_id(gen_cobranca,1), ?, ?, ?, cast(? as blob sub_type text), ?, ?, ?, ?, ?)"),
                       {sqlvalor::codigo(u.Usr_EmpCodigo), t.serie, t.parcela, TextoValor(EmMaiusculas(obs), true), hoje,
                        hora, sqlvalor::data(agendar), sqlvalor::codigo(u.Usr_Codigo), microlog});
            QVariantList valores{t.serie, t.parcela};
            // The statement that sets the date has its question mark before the two of the key, so
            // the date goes to the front. Without a date the statement has just the two key
            // values.
            if (agendar.isValid()) valores.prepend(agendar);
            // No row updated means the title is gone. Its note and those of earlier titles are
            // already inserted by then, so the message holds only because the refusal undoes the
            // whole transaction.
            if (dm.executaComando(atualiza, valores) == 0)
                return Desfecho::recusado(QStringLiteral("A parcela %1 da mensalidade %2 não existe mais, nenhuma "
                                                         "observação foi registrada.")
                                              .arg(t.parcela)
                                              .arg(t.serie),
                                          MsgAlerta);
        }
        return Desfecho::feito(QStringLiteral("Observação registrada com sucesso."));
    });
}

Linhas CarregaHistoricoCobranca(TDm &dm, qint64 serie, int parcela)
{
    // Notes saved with the same date and time are ordered by their code, so the one inserted later
    // still comes first.
    return LeLinhas(dm,
                    QStringLiteral("select cob_data, cob_hora, cob_dtagendamento, cob_microlog, cob_obs from cobranca "
                                   "where rpg_codigo = ? and rpg_parcela = ? "
                                   "order by cob_data desc, cob_hora desc, cob_codigo desc"),
                    {serie, parcela});
}

namespace {
// The collector's rescheduled titles due for collection by today, as the list
// shows them and the start-up count counts them.
const QString DeParcelasReagendadas = QStringLiteral(
    " from recpag inner join pessoa on (pessoa.pes_codigo = recpag.pes_codigo and pessoa.pes_natureza = 1) "
    "where recpag.rpg_tipo = 1 and pessoa.col_codcobrador = ? and recpag.rpg_cobobs = 1 "
    "and recpag.rpg_dtcobranca <= current_date and recpag.rpg_vlrpendente > 0 "
    "and coalesce(recpag.rpg_desconto,0) = 0 and coalesce(pessoa.pes_excluido,0) = 0 "
    "and coalesce(recpag.rpg_agrupamento,0) = 0");
}  // namespace

// The collector compared here is the member's, pessoa.col_codcobrador, whereas ConsultaCobranca
// compares the title's own. After TransfereQuadrante a moved member's rescheduled titles therefore
// appear under the new collector. A title with a null rpg_dtcobranca is not listed.
Linhas CarregaParcelasReagendadas(TDm &dm, int colaborador)
{
    return LeLinhas(dm,
                    QStringLiteral("select recpag.rpg_dtvencimento, recpag.rpg_dtcobranca, pessoa.pes_codigo, "
                                   "pessoa.pes_nome, pessoa.pes_contrato") +
                        DeParcelasReagendadas +
                        QStringLiteral(" order by recpag.rpg_dtcobranca, pessoa.pes_nome, recpag.rpg_dtvencimento"),
                    {colaborador});
}

// The extra condition is appended to the shared where clause, so that text must not end in a sort.
// Code 98999 is counted and 99000 is not, so the count can be lower than the number of rows
// listed.
int ContaParcelasReagendadas(TDm &dm, int colaborador)
{
    QSqlQuery q = dm.executa(QStringLiteral("select count(*)") + DeParcelasReagendadas +
                                 QStringLiteral(" and recpag.pes_codigo < 99000"),
                             {colaborador});
    return ProximaLinha(dm, q) ? q.value(0).toInt() : 0;
}

// ---- territory transfer

namespace {
// City and district narrow the selection independently, each only when above zero. The sort makes
// the transfer go through the members in ascending code order.
FiltroSql consultaQuadrante(const Quadrante &q)
{
    FiltroSql f{QStringLiteral("select pes_codigo from pessoa where pes_natureza = 1 and "
                               "coalesce(pessoa.pes_excluido,0) = 0 and pessoa.col_codcobrador = ?"),
                {q.de}};
    if (q.cidade > 0) f.acrescenta(QStringLiteral(" and cid_codigo = ?"), q.cidade);
    if (q.bairro > 0) f.acrescenta(QStringLiteral(" and bai_codigo = ?"), q.bairro);
    f.condicao += QStringLiteral(" order by pes_codigo");
    return f;
}

}  // namespace

QList<qint64> AssociadosDoQuadrante(TDm &dm, const Quadrante &q)
{
    const FiltroSql f = consultaQuadrante(q);
    QList<qint64> r;
    QSqlQuery s = dm.executa(f.condicao, f.valores);
    while (ProximaLinha(dm, s)) r << s.value(0).toLongLong();
    return r;
}

// Changes the collector on the pessoa rows only; the collector stored on the titles is not updated
// here. A missing origin or destination, or the same collector on both sides, is turned down
// before any transaction starts.
Desfecho TransfereQuadrante(TDm &dm, const Quadrante &q, const QString &tela, const Progresso &p)
{
    if (q.de <= 0 || q.para <= 0) return Desfecho::faltam({QStringLiteral("De"), QStringLiteral("Para")});
    if (q.de == q.para)
        return Desfecho::recusado(QStringLiteral("Escolha um cobrador de destino diferente do cobrador de origem."));
    OpcoesGravacao o;
    o.form = tela;
    o.falha = QStringLiteral("Erro ao alterar quadrante.");
    return ExecutaGravacaoRepetindo(dm, o, [&]() -> Desfecho {
        // Read again inside the transaction: the members as they are now.
        const QList<qint64> membros = AssociadosDoQuadrante(dm, q);
        if (membros.isEmpty())
            return Desfecho::recusado(QStringLiteral("Esse cobrador não possui associados em seu quadrante."));
        // Keeps the former collector in col_codcobradorbkp while setting the new one, which is why
        // the values below run destination, origin, member. A second transfer overwrites that
        // backup.
        const QString sql = QStringLiteral("update pessoa set col_codcobrador = ?, col_codcobradorbkp = ? "
                                           "where pes_natureza = 1 and coalesce(pessoa.pes_excluido,0) = 0 "
                                           "and pes_codigo = ?");
        const QString evento = QStringLiteral("DE : ") + QString::number(q.de) + QStringLiteral(" - ") + q.nomeDe +
                              QStringLiteral("\rPARA : ") + QString::number(q.para) + QStringLiteral(" - ") +
                              q.nomePara;
        // Starts at zero inside the lambda, so a repeated run shows its progress from the first
        // member again.
        int posicao = 0;
        for (qint64 m : membros) {
            const QVariantList valores{q.para, q.de, m};
            dm.executa(sql, valores);
            // The event and the SQL log are written per member, right after his update, so each
            // moved member has his own trace with the same from/to text.
            GravaEventoPessoa(QString::number(m), tela, QStringLiteral("TROCA DE QUADRANTE"), false, QStringLiteral("1"),
                              evento);
            GravaLogSql(sql, valores, tela);
            ++posicao;
            p.mostraPasso(QStringLiteral("Andamento : %1 de %2").arg(posicao).arg(membros.size()), posicao,
                          int(membros.size()));
        }
        return Desfecho::feito(QStringLiteral("Quadrante transferido com sucesso de ") + q.nomeDe +
                               QStringLiteral(" para ") + q.nomePara);
    });
}

}  // namespace velkor::cobranca
