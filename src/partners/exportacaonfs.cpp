/*
 * Turns the selected members of one company and batch into a fixed-width text file, records each
 * file written as a row of the export log, and reads that log for the monitor. CarregaNfs keeps
 * the members found together with the company and batch; ExportaNfs formats them with LinhaNfs,
 * sums their values while writing, finishes the file and only then logs it. The log's month is the
 * text MesReferenciaNfs gives, which ExportacaoNfsNoMes and ExportacoesNfs compare as it is.
 * ExportaNfs does not look for an earlier export of the month: that check is the caller's to make.
 */
#include "partners/exportacaonfs.h"

#include "core/base/arquivotexto.h"
#include "core/base/carimbos.h"
#include "core/base/erros.h"
#include "core/base/textos.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"
#include "core/database/rotinasbanco.h"
#include "partners/linhafixa.h"

#include <QDir>
#include <QSqlQuery>

namespace velkor {

QList<AssociadoNfs> AssociadosNfs(TDm &dm, qint64 empresa, qint64 lote)
{
    // The joins are inner ones, so a member whose plan, district, city or collector has no
    // matching row drops out of the list without notice. The values are bound by position, batch
    // before company, the reverse of the parameters.
    QSqlQuery q = dm.executa(
        QStringLiteral("select p.pes_contrato, p.pes_nome, p.pes_cpfcnpj, p.pes_rgie, p.pes_endereco, p.pes_numero, "
                       "pl.pla_valor, c.cid_descricao, b.bai_descricao, p.pes_cep, p.pes_fone, p.pes_email "
                       "from pessoa p join colaborador col on col.col_codigo = p.col_codcobrador "
                       "join plano pl on pl.pla_codigo = p.pla_codigo join bairro b on b.bai_codigo = p.bai_codigo "
                       "join cidade c on c.cid_codigo = p.cid_codigo "
                       "where p.pes_natureza = 1 and p.pes_situacao = 1 and coalesce(p.pes_excluido, 0) = 0 "
                       "and p.pes_sel = 1 and p.lnf_codigo = ? and col.emp_codigo = ? order by p.pes_contrato"),
        {lote, empresa}, true);
    QList<AssociadoNfs> r;
    while (ProximaLinha(dm, q)) {
        AssociadoNfs a;
        // Columns are read by position: a change in the order of the select must be made here too.
        a.contrato = q.value(0).toLongLong();
        a.nome = q.value(1).toString();
        a.cpf = q.value(2).toString();
        a.rg = q.value(3).toString();
        a.endereco = q.value(4).toString();
        a.numero = q.value(5).toString();
        a.valor = Money::fromVariant(q.value(6));
        a.cidade = q.value(7).toString();
        a.bairro = q.value(8).toString();
        a.cep = q.value(9).toString();
        a.fone = q.value(10).toString();
        a.email = q.value(11).toString();
        r.append(a);
    }
    return r;
}

QString LinhaNfs(const AssociadoNfs &a)
{
    LinhaFixa l(LarguraNfs);
    // The widths add up to LarguraNfs: 11 + 60 + 20 + 15 + 60 + 10 + 15 + 60 + 60 + 8 + 15 + 500 =
    // 834. A change to one of them changes the constant and shifts the fields after it for whoever
    // reads the file.
    l.zeros(a.contrato, 11)
        .texto(a.nome, 60)
        .texto(a.cpf, 20)
        .texto(a.rg, 15)
        .texto(a.endereco, 60)
        .texto(a.numero, 10)
        .zeros(a.valor.units(), 15)  // in cents
        .texto(a.cidade, 60)
        .texto(a.bairro, 60)
        .texto(SomenteDigitos(a.cep), 8)
        .texto(a.fone, 15)
        .texto(a.email, 500);
    return std::move(l).linha();
}

CargaNfs CarregaNfs(TDm &dm, qint64 empresa, qint64 lote) { return {empresa, lote, AssociadosNfs(dm, empresa, lote)}; }

Desfecho ExportaNfs(TDm &dm, const CargaNfs &carga, const QString &pasta, const QDate &hoje, const Progresso &progresso)
{
    return ExportaNfs(dm, carga.empresa, carga.lote, carga.associados, pasta, hoje, progresso);
}

QString MesReferenciaNfs(const QDate &dia) { return dia.toString(QStringLiteral("MM/yyyy")); }

bool ExportacaoNfsNoMes(TDm &dm, qint64 empresa, qint64 lote, const QString &mes)
{
    // The month is compared as whole text, so it has to come in the form MesReferenciaNfs gives:
    // 03/2024 for any day of March 2024, where 3/2024 would find nothing.
    QSqlQuery q = dm.executa(QStringLiteral("select count(lee_codigo) from logexportacaonfs where lee_codigo > 0 "
                                            "and emp_codigo = ? and lnf_codigo = ? and lee_data = ?"),
                             {empresa, lote, mes});
    return ProximaLinha(dm, q) && q.value(0).toInt() > 0;
}

Desfecho ExportaNfs(TDm &dm, qint64 empresa, qint64 lote, const QList<AssociadoNfs> &associados, const QString &pasta,
                    const QDate &hoje, const Progresso &progresso)
{
    // Refused before the file is opened, so an earlier export in the folder stays as it is.
    if (associados.isEmpty())
        return Desfecho::recusado(QStringLiteral("Para exportar é necessário primeiro escolher a empresa."));
    QString caminho;
    qint64 substituidos = 0;
    Money total;
    try {
        ArquivoTexto arquivo(QDir(pasta).filePath(ArquivoNfs));
        caminho = QDir::toNativeSeparators(arquivo.caminho());
        for (qsizetype i = 0; i < associados.size(); ++i) {
            arquivo.escreve(LinhaNfs(associados[i]), LarguraNfs);
            // Summed from the same list as the lines, so the value and count in the log are those
            // of the file.
            total += associados[i].valor;
            progresso.mostraPasso({}, int(i + 1), int(associados.size()));
        }
        arquivo.conclui();
        substituidos = arquivo.substituidos();
    } catch (const ErroComMensagem &e) {
        return Desfecho::erro(e.mensagem());
    }
    OpcoesGravacao opcoes;
    opcoes.form = QStringLiteral("frmExportarZn4Nfs");
    opcoes.falha = QStringLiteral("O arquivo %1 foi gravado, mas a exportação não foi registrada no monitor.").arg(caminho);
    const Desfecho log = ExecutaGravacao(dm, opcoes, [&]() -> Desfecho {
        dm.executa(QStringLiteral("insert into logexportacaonfs (lee_codigo, lnf_codigo, emp_codigo, lee_dthrexportacao, "
                                  "lee_microlog, lee_diretorio, lee_data, lee_qtde, lee_valor) "
                                  "values (gen_id(gen_logexportacaonfs, 1), ?, ?, current_timestamp, ?, ?, ?, ?, ?)"),
                   {lote, empresa, UsuarioLog(), caminho, MesReferenciaNfs(hoje), int(associados.size()),
                    total.toVariant()});
        return Desfecho::feito();
    });
    if (!log.ok()) return log;
    QString feito = QStringLiteral("Exportação concluída com sucesso.");
    // The warning is added to the success message: replacements do not make the export fail.
    if (substituidos > 0) feito += u'\n' + AvisoSubstituidos(substituidos);
    return Desfecho::feito(feito);
}

QList<LinhaMonitorNfs> ExportacoesNfs(TDm &dm, const FiltroMonitorNfs &filtro)
{
    // Each condition is added together with its values, so f.valores follows the order of the
    // placeholders in f.condicao.
    FiltroSql f;
    if (!filtro.empresas.isEmpty()) f.acrescentaLista(QStringLiteral("l.emp_codigo"), filtro.empresas);
    if (!filtro.lotes.isEmpty()) f.acrescentaLista(QStringLiteral("l.lnf_codigo"), filtro.lotes);
    if (!filtro.referencia.trimmed().isEmpty()) f.acrescenta(" and l.lee_data = ?", filtro.referencia.trimmed());
    // lee_codigo settles the order of exports logged at the same instant. The inner joins leave
    // out log rows whose company or batch is no longer registered.
    QSqlQuery q = dm.executa(
        QStringLiteral("select l.lee_dthrexportacao, l.lee_data, l.lee_qtde, l.lee_valor, l.lee_microlog, "
                       "l.lee_diretorio, e.emp_razao, n.lnf_descricao from logexportacaonfs l "
                       "join empresa e on e.emp_codigo = l.emp_codigo join lotensf n on n.lnf_codigo = l.lnf_codigo "
                       "where l.lee_codigo > 0") +
            f.condicao + QStringLiteral(" order by l.lee_dthrexportacao desc, l.lee_codigo desc"),
        f.valores, true);
    QList<LinhaMonitorNfs> r;
    // The braces fill LinhaMonitorNfs in the order its fields are declared, which the select
    // follows. Moving a field in the struct alone would swap texts such as quemFez and local with
    // no compile error.
    while (ProximaLinha(dm, q))
        r.append({q.value(0).toDateTime(), q.value(1).toString(), q.value(2).toInt(), Money::fromVariant(q.value(3)),
                  q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()});
    return r;
}

}  // namespace velkor
