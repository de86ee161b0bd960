/*
 * Handles the removal of a deceased person billed to a member: finding the member, listing who can
 * be removed, checking and saving the removal, and querying the removals of a collector. A removal
 * has no table of its own here; it is a title in recpag with the removal's columns filled in, plus
 * its cost centre row in rpgctcusto. Saving checks the data first, writes both rows in one
 * ExecutaGravacao call and hands the new numbers back through the caller's record. The static
 * column maps turn query rows into structs.
 */
#include "services/remocoes.h"

#include "core/base/carimbos.h"
#include "core/base/sessao.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/listagem.h"
#include "core/database/rotinasbanco.h"
#include "members/buscasassociado.h"
#include "members/parcelas.h"
#include "members/valoressql.h"
#include "core/base/textos.h"


namespace velkor {

namespace {
// Trims the text as it is read, so that parts later joined with ", " or " - " carry no stray
// blanks.
QString textoLimpo(const QVariant &v) { return LeColunaTexto(v).trimmed(); }

// The member as the removal shows him: the address and the city are each put
// together from two columns, read in this order.
const ColunasRegistro<MembroRemocao> &colunasMembro()
{
    // Built on the first call and reused afterwards. The column names must match those selected in
    // CarregaMembroRemocao.
    static const ColunasRegistro<MembroRemocao> c = [] {
        using M = MembroRemocao;
        ColunasRegistro<M> t;
        t.inteiro(QStringLiteral("pes_codigo"), &M::codigo).inteiro(QStringLiteral("pes_contrato"), &M::contrato);
        // The plain text columns differ only in the member they fill, so a pointer to member lets
        // one reader serve them all.
        const std::pair<const char *, QString M::*> textos[] = {
            {"pes_nome", &M::nome}, {"pes_cpfcnpj", &M::cpf}, {"pes_rgie", &M::rg}, {"bai_descricao", &M::bairro}};
        for (const auto &[coluna, membro] : textos)
            t.leitura(QString::fromLatin1(coluna), [membro](M &m, const QVariant &v) { m.*membro = textoLimpo(v); });
        // The first reader of each pair assigns and the second appends, so swapping them would
        // lose the appended part. "Rua A" and "12" become "Rua A, 12"; a city and its state become
        // "Cidade - UF".
        t.leitura(QStringLiteral("pes_endereco"), [](M &m, const QVariant &v) { m.endereco = textoLimpo(v); })
            .leitura(QStringLiteral("pes_numero"),
                     [](M &m, const QVariant &v) { m.endereco += QStringLiteral(", ") + textoLimpo(v); })
            .leitura(QStringLiteral("cid_descricao"), [](M &m, const QVariant &v) { m.cidade = textoLimpo(v); })
            .leitura(QStringLiteral("cid_uf"),
                     [](M &m, const QVariant &v) { m.cidade += QStringLiteral(" - ") + textoLimpo(v); });
        t.codigo(QStringLiteral("col_codcobrador"), &M::cobrador)
            .codigo(QStringLiteral("emp_codigo"), &M::empresa)
            // the day stored, else his next due date's (after it)
            .inteiro(QStringLiteral("pes_diacobranca"), &M::diaCobranca)
            .leitura(QStringLiteral("pes_dtvencimento"),
                     [](M &m, const QVariant &v) { m.diaCobranca = DiaDeCobranca(m.diaCobranca, v.toDate()); });
        return t;
    }();
    return c;
}

const ColunasRegistro<PessoaRemovivel> &colunasRemovivel()
{
    static const ColunasRegistro<PessoaRemovivel> c = [] {
        ColunasRegistro<PessoaRemovivel> t;
        t.inteiro(QStringLiteral("dep_codigo"), &PessoaRemovivel::dependente)
            .leitura(QStringLiteral("dep_nome"), [](PessoaRemovivel &p, const QVariant &v) { p.nome = textoLimpo(v); });
        return t;
    }();
    return c;
}

const ColunasRegistro<LinhaRemocao> &colunasLinhaRemocao()
{
    // Hour and removed person are read as stored; the names here are those selected in
    // RemocoesDoCobrador.
    static const ColunasRegistro<LinhaRemocao> c = [] {
        using L = LinhaRemocao;
        ColunasRegistro<L> t;
        t.data(QStringLiteral("rpg_dtremocao"), &L::data)
            .texto(QStringLiteral("rpg_hrremocao"), &L::hora)
            .texto(QStringLiteral("rpg_removido"), &L::removido)
            .data(QStringLiteral("rpg_dtvencimento"), &L::vencimento)
            .valor(QStringLiteral("rpg_valor"), &L::valor)
            .inteiro(QStringLiteral("pes_contrato"), &L::contrato);
        return t;
    }();
    return c;
}
}  // namespace

std::optional<MembroRemocao> CarregaMembroRemocao(TDm &dm, qint64 contrato)
{
    // The contract number is what the user knows; the query works by the person's code. A code of
    // 0 means no member was found, and the query is skipped.
    const qint64 codigo = BuscaCodigoAssociado(dm, contrato);
    if (codigo == 0) return std::nullopt;
    // The inner joins require a city and a district, so a member whose row lacks either is not
    // loaded. The nature condition keeps out other kinds of person with the same code.
    return colunasMembro().primeiro(
        dm,
        QStringLiteral("select p.pes_codigo, p.pes_contrato, p.pes_nome, p.pes_endereco, p.pes_numero, c.cid_descricao, "
                       "c.cid_uf, p.pes_cpfcnpj, p.pes_rgie, b.bai_descricao, p.col_codcobrador, p.emp_codigo, "
                       "p.pes_diacobranca, p.pes_dtvencimento from pessoa p "
                       "join cidade c on c.cid_codigo = p.cid_codigo join bairro b on b.bai_codigo = p.bai_codigo "
                       "where p.pes_codigo = ? and p.pes_natureza = 1"),
        {codigo});
}

QString EnderecoProposto(const MembroRemocao &m) { return m.endereco + QStringLiteral(" - ") + m.bairro; }

QList<PessoaRemovivel> RemoviveisDoMembro(TDm &dm, qint64 membro)
{
    // The member comes with dependent code 0, the same value GravaRemocao stores when nobody else
    // was removed. Sorting by the third column and then by the second puts the member first and
    // the dependents after him by name. A null dep_excluido counts as not excluded.
    return colunasRemovivel().lista(
        dm,
        // The member only: a supplier may have the same code.
        QStringLiteral("select 0 dep_codigo, pes_nome dep_nome, 0 ordem from pessoa where pes_codigo = ? "
                       "and pes_natureza = 1 union all "
                       "select dep_codigo, dep_nome, 1 from dependente where pes_codigo = ? and coalesce(dep_excluido,0) = 0 "
                       "order by 3, 2"),
        {membro, membro});
}

// Returns the screen captions of what is missing, in a fixed order, and an empty list when the
// record is complete. Texts of blanks only count as missing, and so does a value of zero or less.
// The removed person is not checked here, because GravaRemocao refuses that case with a message of
// its own.
QStringList FaltamRemocao(const DadosRemocao &r)
{
    QStringList faltam;
    if (!r.data.isValid()) faltam << QStringLiteral("Data");
    if (r.membro <= 0) faltam << QStringLiteral("Associado");
    if (r.hora.trimmed().isEmpty()) faltam << QStringLiteral("Hora");
    if (r.endereco.trimmed().isEmpty()) faltam << QStringLiteral("Endereço");
    if (!r.vencimento.isValid()) faltam << QStringLiteral("Vencimento");
    if (r.destino.trimmed().isEmpty()) faltam << QStringLiteral("Destino");
    if (r.valor <= Money()) faltam << QStringLiteral("Valor");
    return faltam;
}

Desfecho GravaRemocao(TDm &dm, DadosRemocao &r)
{
    // Both checks come before any number is drawn or row written, so a refused removal leaves the
    // database and `r` untouched.
    const QStringList faltam = FaltamRemocao(r);
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    if (r.removido.trimmed().isEmpty())
        return Desfecho::recusado(QStringLiteral("Selecione o removido antes de gravar a remoção."));
    qint64 serie = 0, numero = 0;
    const Desfecho d = ExecutaGravacao(dm, QStringLiteral("FrmCadRemocao"), [&] {
        // Two numbers are drawn from the same generator: `serie` identifies the title in both
        // tables, while `numero` identifies the removal and appears in the document, as in "REM
        // 502".
        serie = dm.GeraCodigo(QStringLiteral("gen_recpag"));
        numero = dm.GeraCodigo(QStringLiteral("gen_recpag"));
        // The values are bound by position, so a column added or moved needs its mark and its
        // value in the same place. The due date is bound twice, as due and as collection date, and
        // the removal's date serves as issue date too. The title belongs to the logged user's
        // company. The hour keeps five characters, "14:30:00" becoming "14:30", and the long texts
        // are cut to fixed lengths.
        dm.executa(
            QStringLiteral("insert into recpag (rpg_origem, col_codcobrador, emp_codigo, rpg_codigo, rpg_parcela, "
                           "plc_codigo, rpg_dtemissao, rpg_dtvencimento, rpg_dtcobranca, rpg_tipo, rpg_natureza, "
                           "rpg_valor, pes_codigo, pes_natureza, rpg_microloggerou, rpg_dthrgerou, rpg_dtremocao, "
                           "rpg_hrremocao, rpg_enderecoremocao, rpg_removido, rpg_localremocao, dep_codigo, "
                           "rpg_documento, rpg_pcldesc, rpg_historico, rpg_foneremocao, rpg_celularremocao, rem_codigo) "
                           "values (?, ?, ?, ?, 1, ?, ?, ?, ?, 1, ?, ?, ?, 1, ?, current_timestamp, ?, ?, ?, ?, ?, ?, "
                           "?, '01/01', ?, ?, ?, ?)"),
            {constantes::origem::GeracaoManual, sqlvalor::codigo(r.cobrador), sessao().InfoUsuario.Usr_EmpCodigo, serie,
             sqlvalor::codigo(sessao().InfoCfg.Cfg_PclRemocao), r.data, r.vencimento, r.vencimento,
             constantes::natureza::Remocao, r.valor.toVariant(), r.membro, UsuarioLog(), r.data, r.hora.left(5),
             sqlvalor::texto(EmMaiusculas(r.endereco).left(500)), sqlvalor::texto(r.removido.left(150)), sqlvalor::texto(EmMaiusculas(r.destino).left(500)),
             qMax(r.dependente, 0), QStringLiteral("REM ") + QString::number(numero), sqlvalor::texto(r.obs.left(1000)),
             sqlvalor::texto(r.fone), sqlvalor::texto(r.celular), numero});
        // The whole value goes to one cost centre, that of the member's company, which can differ
        // from the logged company on the title. `serie` and instalment 1 tie this row to the title
        // just inserted.
        dm.executa(QStringLiteral("insert into rpgctcusto (ctc_codigo, rpg_codigo, rpg_parcela, rpc_valor) "
                                  "values (?, ?, 1, ?)"),
                   {BuscaCentroCustoEmpresa(r.empresaMembro), serie, r.valor.toVariant()});
        return Desfecho::feito(RemocaoCadastrada);
    });
    // The numbers reach the caller's record only after the saving succeeded, so after a failure
    // `r` still holds what it had before.
    if (d.ok()) {
        r.serie = serie;
        r.numero = numero;
    }
    return d;
}

QList<LinhaRemocao> RemocoesDoCobrador(TDm &dm, int cobrador, SituacaoRemocao situacao, const QString &empresas)
{
    // A title counts as a removal when rpg_removido is filled in. The collector is the member's
    // current one, from pessoa, not the one stored on the title.
    QString sql = QStringLiteral(
        "select recpag.rpg_dtremocao, recpag.rpg_hrremocao, recpag.rpg_removido, recpag.rpg_dtvencimento, "
        "recpag.rpg_valor, pessoa.pes_contrato from recpag "
        "join pessoa on pessoa.pes_codigo = recpag.pes_codigo and pessoa.pes_natureza = 1 "
        "and coalesce(pessoa.pes_excluido,0) = 0 "
        "where recpag.rpg_codigo > 0 and coalesce(recpag.rpg_removido,'') <> '' and pessoa.col_codcobrador = ?");
    // The values must follow the order of the marks in the SQL: the collector first, the companies
    // after him.
    QVariantList v{cobrador};
    // A title paid in part still has a balance and stays among the pending ones. Any other
    // situation adds no condition and returns paid and pending alike.
    if (situacao == SituacaoRemocao::Pendente) sql += QStringLiteral(" and recpag.rpg_vlrpendente > 0");
    if (situacao == SituacaoRemocao::Pago) sql += QStringLiteral(" and recpag.rpg_vlrpendente = 0");
    // An empty or unreadable company list falls back to the companies the logged user may see. If
    // that gives none either, the result is empty; going on without the condition would show the
    // removals of every company.
    QVariantList emp = CodigosDaLista(empresas).value_or(QVariantList());
    if (emp.isEmpty()) emp = CodigosDaLista(sessao().InfoUsuario.Usr_EmpVisualiza).value_or(QVariantList());
    if (emp.isEmpty()) return {};
    FiltroSql porEmpresa;
    porEmpresa.acrescentaLista(QStringLiteral("pessoa.emp_codigo"), emp);
    sql += porEmpresa.condicao;
    v << porEmpresa.valores;
    return colunasLinhaRemocao().lista(dm, sql, v);
}

}  // namespace velkor
