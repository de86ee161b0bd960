/*
 * Reads a staff member's open tasks, closes them once their work is done, and sends the welcome
 * SMS still pending. Booklet tasks are loaded as rows, printed through a callback and closed one
 * by one; the same rows can feed a printed checklist. Welcome messages are loaded from holders and
 * dependants, sent through another callback and then marked on the person. In both flows the
 * outside action comes first and the database write after it, one transaction per item, so a
 * failure midway leaves the earlier items recorded and the failed one pending.
 */
#include "members/tarefas.h"

#include "core/base/carimbos.h"
#include "core/base/textos.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/base/locale.h"
#include "core/report/layout.h"
#include "members/documentosassociado.h"
#include "members/valoressql.h"

#include <QDate>

namespace velkor {

// Open here means the finish date is null, whereas the tablet list tests the finish time. The task
// code closes the sort, so tasks created at the same date and time keep a fixed order.
Linhas CarregaTarefasCarne(TDm &dm, int colaborador)
{
    return LeLinhas(dm,
                    QStringLiteral("select pes_codigo, tar_codigo, tar_descricao, tar_dtcriacao, tar_hrcriacao, "
                                   "rpg_codigo from tarefa where tar_dtfinalizacao is null and tar_tipo = ? "
                                   "and col_codigo = ? order by tar_dtcriacao asc, tar_hrcriacao, tar_codigo"),
                    {tarefa::Carne, colaborador});
}

Linhas CarregaTarefasTablet(TDm &dm, int colaborador, int tipo)
{
    // The inner join drops a task whose member has no row of pes_natureza 1. The values bind by
    // position, staff member first and kind second, the reverse of the booklet query.
    return LeLinhas(dm,
                    QStringLiteral("select tarefa.tar_dtcriacao, pessoa.pes_contrato, pessoa.pes_nome, "
                                   "tarefa.tar_codigo from tarefa inner join pessoa on "
                                   "(pessoa.pes_codigo = tarefa.pes_codigo and pessoa.pes_natureza = 1) "
                                   "where tarefa.col_codigo = ? and tarefa.tar_tipo = ? "
                                   "and coalesce(tarefa.tar_hrfinalizacao,'') = '' "
                                   "order by tarefa.tar_dtcriacao asc, tarefa.tar_codigo"),
                    {colaborador, tipo});
}

// Fills both the finish date and the finish time, because the booklet list looks at one and the
// tablet list at the other; setting only one would leave the task open in one of them.
bool FinalizaTarefa(TDm &dm, qint64 codigo)
{
    OpcoesGravacao o;
    o.form = QStringLiteral("TFrmTarefa");
    const Desfecho d = ExecutaGravacao(dm, o, [&]() -> Desfecho {
        // The test for an open task sits in the update itself, so no separate read can go stale
        // before the write. A second call on the same task finds both columns filled, matches 0
        // rows and ends as refused, hence false.
        const int n = dm.executaComando(
            QStringLiteral("update tarefa set tar_dtfinalizacao = ?, tar_hrfinalizacao = ? where tar_codigo = ? "
                           "and (tar_dtfinalizacao is null or coalesce(tar_hrfinalizacao,'') = '')"),
            {QDate::currentDate(), HoraAtual(), codigo});
        return n > 0 ? Desfecho::feito() : Desfecho::recusado(QString());
    });
    return d.ok();
}

namespace {
// A blank description falls back to the code: task 57 becomes "Tarefa 57", so the warning can
// still point at it.
QString nomeTarefa(const TarefaCarne &t)
{
    const QString d = t.descricao.trimmed();
    return d.isEmpty() ? QStringLiteral("Tarefa ") + QString::number(t.tarefa) : d;
}
}  // namespace

ResultadoCarnes ImprimeCarnesTarefas(TDm &dm, const QList<TarefaCarne> &tarefas, int leiaute,
                                     const ImpressaoCarne &imprime)
{
    ResultadoCarnes r;
    if (tarefas.isEmpty()) return r;
    // One layout serves the whole run, so the document is resolved once. With 0 nothing is printed
    // and no task is touched.
    const int documento = impresso::DocumentoDoLeiauteCarne(leiaute);
    if (documento == 0) {
        r.aviso = LeiauteSemCarne(leiaute) + QStringLiteral(": nenhuma tarefa foi finalizada.");
        return r;
    }
    QStringList pendentes;
    // Each task ends on its own. If the first prints, the second throws and the third has its
    // dialog closed, then the first goes to finalizadas, the second to falhas, and only the third
    // is named in the warning.
    for (const TarefaCarne &t : tarefas) {
        SaidaCarne saida = SaidaCarne::NaoImpresso;
        try {
            saida = imprime(t.membro, documento);
        } catch (const std::exception &) {
            // The booklet did not come out: the task stays open for another try.
            r.falhas << t.tarefa;
            continue;
        }
        if (saida != SaidaCarne::Impresso) {
            pendentes << nomeTarefa(t) + QStringLiteral(": ") + PorQueCarneNaoImpresso(saida);
            continue;
        }
        // Reached only after a real print, since both other outcomes continue the loop earlier.
        if (FinalizaTarefa(dm, t.tarefa)) r.finalizadas << t.tarefa;
    }
    if (!pendentes.isEmpty())
        r.aviso = QStringLiteral("Essas tarefas continuam pendentes:\n") + pendentes.join(u'\n') +
                  QStringLiteral("\nPara finalizar uma tarefa sem imprimir o carnê, use \"Baixar\".");
    return r;
}

std::unique_ptr<relatorio::Relatorio> RelatorioTarefasPendentes(const Linhas &tarefas, const QDate &hoje)
{
    using namespace relatorio;
    // The rows need the date, time and description columns of the booklet query; the tablet query
    // does not select the last two. Texts are cut to 15, 15 and 100 characters.
    std::vector<QVariantList> linhas;
    for (int i = 0; i < tarefas.tamanho(); ++i)
        linhas.push_back({formataData(tarefas.valor(i, QStringLiteral("TAR_DTCRIACAO")).toDate()).left(15),
                          sqlvalor::textoDe(tarefas.valor(i, QStringLiteral("TAR_HRCRIACAO"))).left(15),
                          sqlvalor::textoDe(tarefas.valor(i, QStringLiteral("TAR_DESCRICAO"))).left(100)});
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Lista de Tarefas Pendentes");
    // The names follow the order in which the values were pushed above, and the detail fields
    // below refer to them; change all three places together.
    r->dados = std::make_shared<DadosMemoria>(
        QStringList{QStringLiteral("DATA"), QStringLiteral("HORA"), QStringLiteral("DESCRICAO")}, std::move(linhas));
    const double largura = r->papel.larguraUtil();
    Banda &c = r->cabecalhoPagina;
    c.altura = 18;
    c.rotulo(0, 0, 120, 6, QStringLiteral("Lista de Tarefas Pendentes")).fonte = Fonte{QStringLiteral("Arial"), 12, true};
    c.rotulo(0, 7, 120, 5, ptBR().toString(hoje, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy")));
    c.sistema(largura - 40, 0, 40, 5, InfoSistema::PaginaDeTotal, QStringLiteral("Pag.: # de #")).alinhamento = Qt::AlignRight;
    c.linha(0, 17, largura, 17);
    Banda &t = r->cabecalhoColunas;
    t.altura = 6;
    const Fonte negrito{QStringLiteral("Arial"), 9, true};
    t.rotulo(0, 0, 25, 5, QStringLiteral("Data")).fonte = negrito;
    t.rotulo(27, 0, 18, 5, QStringLiteral("Hora")).fonte = negrito;
    // The width leaves a gap of 2 before the last column: with a usable width of 190 the
    // description runs from 47 to 160 and "Realizada ?" starts at 162. The detail field repeats
    // these numbers to stay aligned.
    t.rotulo(47, 0, largura - 77, 5, QStringLiteral("Descricao")).fonte = negrito;
    t.rotulo(largura - 28, 0, 28, 5, QStringLiteral("Realizada ?")).fonte = negrito;
    Banda &d = r->detalhe;
    d.altura = 7;
    d.campo(0, 1, 25, 5, QStringLiteral("DATA"));
    d.campo(27, 1, 18, 5, QStringLiteral("HORA"));
    d.campo(47, 1, largura - 77, 5, QStringLiteral("DESCRICAO")).cresce = true;
    d.retangulo(largura - 18, 1, 5, 5, Qt::black);
    return r;
}

// ---- welcome SMS

QList<SmsBoasVindas> CarregaSmsBoasVindas(TDm &dm)
{
    // Only an explicit 0 in the mark is pending, as a null counts as 1. Dependants of an excluded
    // holder are left out too. The sort by contract and then dependant code puts the holder,
    // selected with code 0, ahead of his dependants.
    const Linhas l = LeLinhas(
        dm, QStringLiteral("select p.pes_codigo, 0 dep_codigo, p.pes_contrato, p.pes_nome nome, p.pes_celular celular "
                           "from pessoa p where p.pes_natureza = 1 and coalesce(p.pes_excluido,0) = 0 "
                           "and coalesce(p.pes_smsboasvindas,1) = 0 "
                           "union all "
                           "select p.pes_codigo, d.dep_codigo, p.pes_contrato, d.dep_nome nome, d.dep_celular celular "
                           "from dependente d inner join pessoa p on (p.pes_codigo = d.pes_codigo and "
                           "p.pes_natureza = 1) where coalesce(d.dep_excluido,0) = 0 "
                           "and coalesce(p.pes_excluido,0) = 0 and coalesce(d.dep_smsboasvindas,1) = 0 "
                           "order by 3, 2"));
    QList<SmsBoasVindas> r;
    for (int i = 0; i < l.tamanho(); ++i) {
        SmsBoasVindas s;
        s.membro = l.valor(i, QStringLiteral("PES_CODIGO")).toLongLong();
        s.dependente = l.valor(i, QStringLiteral("DEP_CODIGO")).toInt();
        s.contrato = sqlvalor::textoDe(l.valor(i, QStringLiteral("PES_CONTRATO")));
        s.nome = sqlvalor::textoDe(l.valor(i, QStringLiteral("NOME")));
        s.celular = sqlvalor::textoDe(l.valor(i, QStringLiteral("CELULAR")));
        // An empty mask such as "(  )     -    " is no number.
        if (SomenteDigitos(s.celular).isEmpty()) continue;
        // The number is kept as stored, mask included; the digits are extracted again at the send,
        // while the event text shows the stored form.
        r << s;
    }
    return r;
}

QString TextoSmsBoasVindas(const QString &nome)
{
    return QStringLiteral("Ola ") + nome +
           QStringLiteral(", seja bem vindo ao quadro de associados TALIVEX. Aproveite todos os nossos beneficios.");
}

ResultadoSms EnviaSmsBoasVindas(TDm &dm, const QList<SmsBoasVindas> &lista, const EnvioSms &envia,
                                const std::function<void(const SmsBoasVindas &)> &antes)
{
    ResultadoSms r;
    OpcoesGravacao o;
    o.form = QStringLiteral("TAREFA");
    for (const SmsBoasVindas &s : lista) {
        if (antes) antes(s);
        // The send stays outside the repeated block below; inside it, each new run of the
        // transaction would send the message again.
        if (!envia(SomenteDigitos(s.celular), TextoSmsBoasVindas(s.nome))) {
            r.falhas << s.nome;
            continue;
        }
        // Only the mark: the message went out above and a mark that meets his
        // editor's save of the same moment waits for it and runs again.
        const Desfecho d = ExecutaGravacaoRepetindo(dm, o, [&]() -> Desfecho {
            // A dependant is found by member and dependant code together, and gets the mark
            // without an event.
            if (!s.titular()) {
                dm.executa(QStringLiteral("update dependente set dep_smsboasvindas = 1 where pes_codigo = ? "
                                          "and dep_codigo = ?"),
                           {s.membro, s.dependente});
                return Desfecho::feito();
            }
            // Mark and event share the transaction, so a rerun after a conflict does not leave an
            // event from the abandoned attempt.
            dm.executa(QStringLiteral("update pessoa set pes_smsboasvindas = 1 where pes_natureza = 1 and pes_codigo = ?"),
                       {s.membro});
            GravaEventoPessoa(QString::number(s.membro), QStringLiteral("TAREFA"), QStringLiteral("ENVIO DE SMS"), false,
                              QStringLiteral("1"), QStringLiteral("ENVIO DE SMS PARA O FONE ") + s.celular);
            return Desfecho::feito();
        });
        // Sent is sent: a mark that could not be saved (ExecutaGravacao has
        // logged why) only means it goes again next time.
        ++r.enviados;
        // Such a name is counted in enviados as well, so the two results overlap.
        if (!d.ok()) r.naoMarcados << s.nome;
    }
    return r;
}

}  // namespace velkor
