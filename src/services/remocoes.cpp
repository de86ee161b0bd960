#include "services/remocoes.h"

#include "core/base/carimbos.h"
#include "core/base/sessao.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/listagem.h"
#include "core/database/rotinasbanco.h"
#include "members/valoressql.h"

#include <QSqlQuery>

namespace velkor {

std::optional<MembroRemocao> CarregaMembroRemocao(TDm &dm, qint64 contrato)
{
    QSqlQuery q = dm.executa(
        QStringLiteral("select p.pes_codigo, p.pes_contrato, p.pes_nome, p.pes_endereco, p.pes_numero, c.cid_descricao, "
                       "c.cid_uf, p.pes_cpfcnpj, p.pes_rgie, b.bai_descricao, p.col_codcobrador, p.emp_codigo, "
                       "p.pes_dtvencimento from pessoa p "
                       "join cidade c on c.cid_codigo = p.cid_codigo join bairro b on b.bai_codigo = p.bai_codigo "
                       "where p.pes_contrato = ? and p.pes_natureza = 1 and coalesce(p.pes_excluido,0) = 0"),
        {contrato});
    if (!q.next()) return std::nullopt;
    const auto t = [&q](int i) { return LeColunaTexto(q.value(i)).trimmed(); };
    MembroRemocao m;
    m.codigo = q.value(0).toLongLong();
    m.contrato = q.value(1).toLongLong();
    m.nome = t(2);
    m.endereco = t(3) + QStringLiteral(", ") + t(4);
    m.cidade = t(5) + QStringLiteral(" - ") + t(6);
    m.cpf = t(7);
    m.rg = t(8);
    m.bairro = t(9);
    m.cobrador = q.value(10).toInt();
    m.empresa = q.value(11).toInt();
    m.proximoVencimento = q.value(12).toDate();
    return m;
}

QString EnderecoProposto(const MembroRemocao &m) { return m.endereco + QStringLiteral(" - ") + m.bairro; }

QList<PessoaRemovivel> RemoviveisDoMembro(TDm &dm, qint64 membro)
{
    QList<PessoaRemovivel> r;
    QSqlQuery q = dm.executa(
        QStringLiteral("select 0, pes_nome, 0 from pessoa where pes_codigo = ? union all "
                       "select dep_codigo, dep_nome, 1 from dependente where pes_codigo = ? and coalesce(dep_excluido,0) = 0 "
                       "order by 3, 2"),
        {membro, membro});
    while (q.next()) r << PessoaRemovivel{q.value(0).toInt(), LeColunaTexto(q.value(1)).trimmed()};
    return r;
}

QDate VencimentoRemocao(const QDate &proximoVencimento, const QDate &hoje)
{
    if (!proximoVencimento.isValid()) return {};
    const int dia = proximoVencimento.day();
    const QDate mes = dia < hoje.day() ? QDate(hoje.year(), hoje.month(), 1).addMonths(1)
                                       : QDate(hoje.year(), hoje.month(), 1);
    return QDate(mes.year(), mes.month(), qMin(dia, mes.daysInMonth()));
}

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
    const QStringList faltam = FaltamRemocao(r);
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    if (r.removido.trimmed().isEmpty())
        return Desfecho::recusado(QStringLiteral("Selecione o removido antes de gravar a remoção."));
    qint64 serie = 0, numero = 0;
    const Desfecho d = ExecutaGravacao(dm, QStringLiteral("FrmCadRemocao"), [&] {
        serie = dm.GeraCodigo(QStringLiteral("gen_recpag"));
        numero = dm.GeraCodigo(QStringLiteral("gen_recpag"));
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
             sqlvalor::texto(r.endereco.toUpper().left(500)), sqlvalor::texto(r.removido.left(150)), sqlvalor::texto(r.destino.toUpper().left(500)),
             qMax(r.dependente, 0), QStringLiteral("REM ") + QString::number(numero), sqlvalor::texto(r.obs.left(1000)),
             sqlvalor::texto(r.fone), sqlvalor::texto(r.celular), numero});
        dm.executa(QStringLiteral("insert into rpgctcusto (ctc_codigo, rpg_codigo, rpg_parcela, rpc_valor) "
                                  "values (?, ?, 1, ?)"),
                   {BuscaCentroCustoEmpresa(r.empresaMembro), serie, r.valor.toVariant()});
        return Desfecho::feito(RemocaoCadastrada);
    });
    if (d.ok()) {
        r.serie = serie;
        r.numero = numero;
    }
    return d;
}

QList<LinhaRemocao> RemocoesDoCobrador(TDm &dm, int cobrador, SituacaoRemocao situacao, const QString &empresas)
{
    QString sql = QStringLiteral(
        "select recpag.rpg_dtremocao, recpag.rpg_hrremocao, recpag.rpg_removido, recpag.rpg_dtvencimento, "
        "recpag.rpg_valor, pessoa.pes_contrato from recpag "
        "join pessoa on pessoa.pes_codigo = recpag.pes_codigo and pessoa.pes_natureza = 1 "
        "and coalesce(pessoa.pes_excluido,0) = 0 "
        "where recpag.rpg_codigo > 0 and coalesce(recpag.rpg_removido,'') <> '' and pessoa.col_codcobrador = ?");
    QVariantList v{cobrador};
    if (situacao == SituacaoRemocao::Pendente) sql += QStringLiteral(" and recpag.rpg_vlrpendente > 0");
    if (situacao == SituacaoRemocao::Pago) sql += QStringLiteral(" and recpag.rpg_vlrpendente = 0");
    QVariantList emp = CodigosDaLista(empresas).value_or(QVariantList());
    if (emp.isEmpty()) emp = CodigosDaLista(sessao().InfoUsuario.Usr_EmpVisualiza).value_or(QVariantList());
    if (emp.isEmpty()) return {};
    FiltroSql porEmpresa;
    porEmpresa.acrescentaLista(QStringLiteral("pessoa.emp_codigo"), emp);
    sql += porEmpresa.condicao;
    v << porEmpresa.valores;
    QList<LinhaRemocao> r;
    QSqlQuery q = dm.executa(sql, v);
    while (q.next())
        r << LinhaRemocao{q.value(0).toDate(),         LeColunaTexto(q.value(1)), LeColunaTexto(q.value(2)),
                          q.value(3).toDate(),         Money::fromVariant(q.value(4)), q.value(5).toLongLong()};
    return r;
}

}  // namespace velkor
