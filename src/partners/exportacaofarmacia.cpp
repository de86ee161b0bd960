/*
 * Writes members and their dependants to one delimited text file in either of two layouts, then
 * records an event for each member. ExportaFarmacia walks the list in runs: dependentesDe fetches
 * a run's dependants with one query, and LinhaFarmacia turns each member into a line while adding
 * to the counts of separators it had to blank. The file is finished before the events are saved,
 * so a failed file leaves no event. The counts end up in the closing message.
 */
#include "partners/exportacaofarmacia.h"

#include "core/base/arquivotexto.h"
#include "core/base/erros.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/preparados.h"
#include "core/database/rotinasbanco.h"

#include <QDir>
#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace velkor {

namespace {
// Each line carries this many dependant slots whatever the member has, which keeps the number of
// fields constant.
constexpr int Vagas = 7;

// An invalid date becomes an empty field, so the fields after it keep their places.
QString dataBr(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString sexo(bool masculino) { return masculino ? QStringLiteral("M") : QStringLiteral("F"); }

// %1 takes one marker per member code. A null dep_excluido counts as not deleted. The order by
// dep_codigo decides which dependants get a slot when a member has more than seven.
const QString SqlDependentes = QStringLiteral(
    "select pes_codigo, dep_nome, dep_dtnascimento, dep_sexo from dependente "
    "where coalesce(dep_excluido, 0) = 0 and pes_codigo in (%1) order by pes_codigo, dep_codigo");

// The dependants of a run of listed members, by member.
QHash<qint64, QList<DependenteFarmacia>> dependentesDe(TDm &dm, const QVariantList &codigos)
{
    QHash<qint64, QList<DependenteFarmacia>> r;
    QSqlQuery q = dm.executa(SqlDependentes.arg(MarcadoresSql(codigos.size())), codigos, true);
    // Rows are appended in query order, so each list stays sorted by dependant number. A dep_sexo
    // of 0 is male, and a null reads as 0 too. A member without dependants gets no key; callers
    // use value(), which then gives an empty list.
    while (ProximaLinha(dm, q))
        r[q.value(0).toLongLong()].append({q.value(1).toString(), q.value(2).toDate(), q.value(3).toInt() == 0});
    return r;
}
}  // namespace

QString TituloExportacaoFarmacia(ModoFarmacia modo)
{
    return modo == ModoFarmacia::SoftPharma ? QStringLiteral("Exportação para SoftPharma")
                                            : QStringLiteral("Exportação para Concent Sistemas");
}

QString AvisoSeparadoresTrocados(qint64 quantidade, qint64 virgulas)
{
    QStringList trocados;
    if (quantidade > 0) trocados << QStringLiteral("%1 \";\"").arg(quantidade);
    if (virgulas > 0) trocados << QStringLiteral("%1 \",\"").arg(virgulas);
    if (trocados.isEmpty()) return {};
    return trocados.join(QStringLiteral(" e ")) +
           QStringLiteral(" dos dados foram gravados como espaço, por separarem os campos.");
}

QString LinhaFarmacia(ModoFarmacia modo, const AssociadoExportacao &a, const QList<DependenteFarmacia> &dependentes,
                      qint64 *trocados, qint64 *virgulas)
{
    const bool concent = modo == ModoFarmacia::Concent;
    const QString s = concent ? QStringLiteral(";") : QStringLiteral(";;");
    qint64 n = 0, nv = 0;
    // Works on a copy and counts before replacing, as the separators are gone afterwards. Names
    // come in already cut to their width, so a ";" past the cut is not counted.
    const auto valor = [&n](QString v) {
        n += v.count(u';');
        return v.replace(u';', u' ');
    };
    // Concent separates a dependant's name, birth date and sex by ",".
    const auto nomeDependente = [&](const QString &nome) {
        QString v = valor(nome);
        if (!concent) return v;
        nv += v.count(u',');
        return v.replace(u',', u' ');
    };
    // SoftPharma's line holds 19 values, 12 of the member and 7 slots, with ";;" between them and
    // a single ";" at both ends. Concent's holds 20, the sex being added, each followed by ";". A
    // member there with one dependant ends in JOSE,01/02/2015,M; and six times VAZIO;.
    QString l = concent ? QString() : QStringLiteral(";");
    for (const QString &campo : {QString::number(a.contrato), a.nome.left(40), a.cpf, a.cep, a.endereco, a.numero,
                                 a.fone, a.celular, a.cidade, a.bairro, a.rg, dataBr(a.nascimento)})
        l += valor(campo) + s;
    if (concent) l += sexo(a.masculino) + s;
    for (int i = 0; i < Vagas; ++i) {
        if (i > 0) l += s;
        if (i >= dependentes.size()) {
            l += QStringLiteral("VAZIO");
            continue;
        }
        const DependenteFarmacia &d = dependentes[i];
        l += nomeDependente(d.nome.left(39));
        // Both commas are written even without a birth date, giving JOSE,,M, so the sex stays
        // third.
        if (concent) l += u',' + dataBr(d.nascimento) + u',' + sexo(d.masculino);
    }
    // Added to the caller's totals, not assigned, so one pair of variables sums up the whole list.
    if (trocados) *trocados += n;
    if (virgulas) *virgulas += nv;
    return l + u';';
}

QList<DependenteFarmacia> DependentesFarmacia(TDm &dm, qint64 pesCodigo)
{
    return dependentesDe(dm, {pesCodigo}).value(pesCodigo);
}

Desfecho ExportaFarmacia(TDm &dm, ModoFarmacia modo, const QList<AssociadoExportacao> &lista, const QString &pasta,
                         const Progresso &progresso)
{
    if (lista.isEmpty()) return Desfecho::recusado(ListaExportacaoVazia);
    qint64 substituidos = 0, trocados = 0, virgulas = 0;
    // Declared outside the try because the message for failed events needs the path once `arquivo`
    // is gone.
    QString caminho;
    try {
        // Every run of members' dependants of one moment (LeituraDeUmMomento),
        // ended before the events are written.
        LeituraDeUmMomento momento(dm);
        ArquivoTexto arquivo(QDir(pasta).filePath(ArquivoFarmacia));
        caminho = arquivo.caminho();
        for (qsizetype inicio = 0; inicio < lista.size(); inicio += AssociadosPorConsulta) {
            // The last run may be shorter: with runs of 100, a list of 250 is read as 0 to 99, 100
            // to 199 and 200 to 249. This bounds the markers in each query.
            const qsizetype fim = std::min(lista.size(), inicio + AssociadosPorConsulta);
            QVariantList codigos;
            for (qsizetype i = inicio; i < fim; ++i) codigos << lista[i].codigo;
            const auto dependentes = dependentesDe(dm, codigos);
            for (qsizetype i = inicio; i < fim; ++i) {
                arquivo.escreve(
                    LinhaFarmacia(modo, lista[i], dependentes.value(lista[i].codigo), &trocados, &virgulas));
                progresso.mostraPasso({}, int(i + 1), int(lista.size()));
            }
        }
        arquivo.conclui();
        substituidos = arquivo.substituidos();
    } catch (const ErroComMensagem &e) {
        return Desfecho::erro(e.mensagem());
    } catch (const ErroBanco &e) {
        return Desfecho::erro(e.mensagem());
    }
    OpcoesGravacao opcoes;
    opcoes.form = FormExportaFarmacia;
    opcoes.falha = QStringLiteral("O arquivo %1 foi gravado, mas os eventos dos associados não foram registrados.")
                       .arg(QDir::toNativeSeparators(caminho));
    // All the events go through one set of prepared commands in a single save, and both layouts
    // record the same event and form. If it fails, the outcome carries the text set above, as the
    // file is already in place.
    const Desfecho eventos = ExecutaGravacao(dm, opcoes, [&]() -> Desfecho {
        ComandosPreparados sql(dm);
        for (const AssociadoExportacao &a : lista)
            GravaEventoPessoa(sql, QString::number(a.codigo), FormExportaFarmacia, EventoExportacaoFarmacia,
                              QStringLiteral("0"), QString());
        return Desfecho::feito();
    });
    if (!eventos.ok()) return eventos;
    QString feito = TextoExportacaoConcluida(lista.size(), substituidos);
    if (trocados > 0 || virgulas > 0) feito += u'\n' + AvisoSeparadoresTrocados(trocados, virgulas);
    return Desfecho::feito(feito);
}

}  // namespace velkor
