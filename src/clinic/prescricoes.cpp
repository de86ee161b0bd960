/*
 * Builds a medicine prescription from a booking and later closes it on the patient's medical
 * record. The booking gives the patient's names; the lines live in a plain list that the caller
 * owns, kept to one line per medicine and in the order shown. Saving turns that list into a
 * prescricao row and its numbered prescricaoitem rows, and gives back the new code. Finishing
 * needs that code: it reads the stored items again, not the list in memory, to compose the block
 * for the record. The list functions touch no database.
 */
#include "clinic/prescricoes.h"

#include "clinic/documentoatendimento.h"
#include "core/base/sqlliterals.h"
#include "core/database/datas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/database/medidascolunas.h"
#include "core/database/gravacao.h"

#include <QSqlQuery>

namespace velkor {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. The caption and the text differ on purpose: "AR" on the button puts "ATÉ O RETORNO"
// in the line.
const QList<QuantidadePronta> &QuantidadesProntas()
{
    static const QList<QuantidadePronta> q{
        {QStringLiteral("C"), QStringLiteral("Colocar quantidade como contínuo."), QStringLiteral("CONTÍNUO")},
        {QStringLiteral("1 CX"), QStringLiteral("Colocar quantidade como 1 caixa."), QStringLiteral("01 CAIXA")},
        {QStringLiteral("2 CX"), QStringLiteral("Colocar quantidade como 2 caixas."), QStringLiteral("02 CAIXAS")},
        {QStringLiteral("30 CP"), QStringLiteral("Colocar quantidade como 30 comprimidos"), QStringLiteral("30 CP")},
        {QStringLiteral("60 CP"), QStringLiteral("Colocar quantidade como 60 comprimidos."), QStringLiteral("60 CP")},
        {QStringLiteral("AR"), QStringLiteral("Colocar quantidade como até o retorno."), QStringLiteral("ATÉ O RETORNO")},
        {QStringLiteral("1 UN"), QStringLiteral("Colocar quantidade como 1 unidade."), QStringLiteral("01 UNIDADE")},
        {QStringLiteral("2 UN"), QStringLiteral("Colocar quantidade como 2 unidades."), QStringLiteral("02 UNIDADES")}};
    return q;
}

// Without a row for the booking the result keeps its defaults and `achado` stays false, so callers
// test that before using the names. `hoje` matters just for the holder's age.
PacientePrescricao PacienteDaPrescricao(TDm &dm, qint64 agendamento, const QDate &hoje)
{
    PacientePrescricao p;
    // Both joins are left joins, so a booking whose person or dependant has no matching row is
    // still found, with null names. The dep_excluido test sits in the join and not in the where: a
    // dependant marked as deleted loses dep_nome but does not make the booking disappear.
    QSqlQuery q = dm.executa(
        QStringLiteral("select a.pes_codigo, coalesce(a.dep_codigo, 0), a.col_medico, a.esp_codigo, a.agm_pessoa, "
                       "t.pes_nome, t.pes_sexo, t.pes_dtnascimento, d.dep_nome "
                       "from agmedica a "
                       "left join pessoa t on t.pes_codigo = a.pes_codigo and t.pes_natureza = 1 "
                       "left join dependente d on d.pes_codigo = a.pes_codigo and d.dep_codigo = a.dep_codigo "
                       "and coalesce(d.dep_excluido, 0) = 0 "
                       "where a.agm_codigo = ?"),
        {agendamento});
    if (!ProximaLinha(dm, q)) return p;
    p.achado = true;
    p.agendamento = agendamento;
    p.associado = q.value(0).toLongLong();
    p.dependente = q.value(1).toInt();
    p.medico = q.value(2).toInt();
    p.especialidade = q.value(3).toInt();
    p.agendado = q.value(4).toString();
    // A dependant gets neither title nor age, and label and clean name are the same. The name as
    // booked stands in when dep_nome is null.
    if (p.dependente > 0) {
        p.rotulo = p.nomeLimpo = q.value(8).isNull() ? q.value(4).toString() : q.value(8).toString();
        return p;
    }
    const QString nome = q.value(5).isNull() ? q.value(4).toString() : q.value(5).toString();
    const QString prefixo = q.value(6).toInt() == 0 ? QStringLiteral("SR. ") : QStringLiteral("SRA ");
    p.nomeLimpo = prefixo + nome;
    const QDate nascimento = q.value(7).toDate();
    // The age goes into the label alone, never into the printed name. A holder ANA with pes_sexo
    // 1, aged 40, gives "SRA ANA - 40 ANOS " in `rotulo` and "SRA ANA" in `nomeLimpo`.
    p.rotulo = nascimento.isValid()
        ? QStringLiteral("%1 - %2 ANOS ").arg(p.nomeLimpo).arg(CalculaIdade(nascimento, hoje))
        : p.nomeLimpo + QStringLiteral(" - IDADE NÃO INFORMADA");
    return p;
}

int LinhaDoMedicamento(const QList<LinhaPrescricao> &linhas, qint64 medicamento)
{
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].medicamento == medicamento) return i;
    return -1;
}

// A refusal leaves the list as it was. Medicines are compared by code, so the same code under
// another prescribed name is still a repeat.
Desfecho IncluiLinha(QList<LinhaPrescricao> &linhas, const LinhaPrescricao &linha)
{
    if (LinhaDoMedicamento(linhas, linha.medicamento) >= 0) return Desfecho::recusado(MedicamentoRepetido);
    linhas.append(linha);
    return Desfecho::feito();
}

int MoveLinha(QList<LinhaPrescricao> &linhas, int linha, int direcao)
{
    // Just the sign of `direcao` counts: -5 moves one place up, and 0 goes down like +1.
    const int destino = linha + (direcao < 0 ? -1 : 1);
    if (linha < 0 || linha >= linhas.size() || destino < 0 || destino >= linhas.size()) return linha;
    linhas.swapItemsAt(linha, destino);
    return destino;
}

Desfecho GravaPrescricao(TDm &dm, qint64 agendamento, const QList<LinhaPrescricao> &linhas, qint64 &codigo,
                         const QDateTime &quando)
{
    // Tested before anything is written, so an empty list leaves no prescription row without
    // items.
    if (linhas.isEmpty()) return Desfecho::faltam({SemMedicamentos});
    // As the medicine's dialog names its texts.
    const RotulosDaGravacao rotulos(dm, {{"pit_qtde", "Qtde"},
                                         {"pit_posologia", "Posologia"},
                                         {"pit_posologia2", "Posologia"},
                                         {"pit_posologia3", "Posologia"},
                                         {"pit_posologia4", "Posologia"},
                                         {"pit_posologia5", "Posologia"},
                                         {"pit_obs", "Obs"}});
    // The doctor and speciality are the booking's too.
    return GravaDocumentoAgendamento(
        dm, {QStringLiteral("TFrmPrescricaoMed"), ErroGravacaoPrescricao, QStringLiteral("gen_prescricao")}, agendamento,
        QStringLiteral("insert into prescricao (pre_codigo, pes_codigo, dep_codigo, col_codigo, pre_data, pre_hora, "
                       "agm_codigo, esp_codigo) "
                       "select ?, pes_codigo, coalesce(dep_codigo, 0), col_medico, ?, ?, agm_codigo, esp_codigo "
                       "from agmedica where agm_codigo = ?"),
        {quando.date(), quando.time().toString(QStringLiteral("HH:mm"))}, codigo, [&](qint64 novo, QString &ultimo) {
            // The quantity text goes to pit_apresentacao, while pit_qtde is stored as null.
            // Thirteen placeholders remain around the four fixed values, and the list below must
            // fill them in exactly this order.
            const QString sql = QStringLiteral(
                "insert into prescricaoitem (pre_codigo, pit_codigo, mto_descricao, mto_codigo, pit_apresentacao, "
                "pit_qtde, mfo_codigo, pos_codigo, pos_obs, pit_via, pit_posologia, pit_posologia2, pit_posologia3, "
                "pit_posologia4, pit_posologia5, pit_obs, pit_imprimejunto) "
                "values (?, ?, ?, ?, ?, null, 0, null, 0, ?, ?, ?, ?, ?, ?, ?, ?)");
            // Items are numbered from 1 in list order, so three lines become 1, 2 and 3. Readers
            // sort by pit_codigo, which is how the order set with MoveLinha survives.
            int numero = 0;
            for (const LinhaPrescricao &l : linhas) {
                // A route that NomeVia has no name for is stored as ViaPadrao.
                QVariantList v{novo, ++numero, TextoValor(l.nome, true), l.medicamento, TextoValor(l.apresentacao, true),
                               NomeVia(l.via).isEmpty() ? ViaPadrao : l.via};
                // All five go in, empty ones too: skipping one would shift the values after it
                // into the wrong columns.
                for (const QString &p : l.posologias) v << TextoValor(p, true);
                v << TextoValor(l.obs, true) << (l.separada ? 1 : 0);
                ExecutaRegistrando(dm, ultimo, sql, v);
            }
        });
}

QString ObservacaoComRetorno(const QString &observacao, const QString &retornarEm)
{
    if (retornarEm == QStringLiteral("0")) return observacao;
    QStringList linhas;
    // Splitting an empty text would give one empty line, and the note would then stand below two
    // blank lines instead of one. "REPOUSO" with "30" becomes "REPOUSO", a blank line and "FAVOR
    // RETORNAR EM 30 DIAS".
    if (!observacao.isEmpty()) linhas = observacao.split(u'\n');
    linhas << QString() << QStringLiteral("FAVOR RETORNAR EM ") + retornarEm + QStringLiteral(" DIAS");
    return linhas.join(u'\n');
}

QStringList LinhasBlocoPrescricao(TDm &dm, qint64 prescricao)
{
    // The inner join to medicamento gives no column but leaves out items whose medicine has no row
    // there. The form is a left join, so an item without one still gets its line.
    QSqlQuery q = dm.executa(
        QStringLiteral("select i.pit_codigo, i.mto_descricao, f.mfo_jeito, i.pit_qtde, f.mfo_descricao, "
                       "i.pit_posologia, i.pit_posologia2, i.pit_posologia3 "
                       "from prescricaoitem i join medicamento m on m.mto_codigo = i.mto_codigo "
                       "left join medicamentoforma f on f.mfo_codigo = i.mfo_codigo "
                       "where i.pre_codigo = ? order by i.pit_codigo"),
        {prescricao});
    QStringList l;
    while (ProximaLinha(dm, q)) {
        const auto t = [&q](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); };
        // The number is padded to two digits: 3 gives "03", 12 stays "12". Separators stay when a
        // part is empty, so an item without second and third dosage ends in " /  / ".
        l << QStringLiteral("  ") + QStringLiteral("%1").arg(q.value(0).toInt(), 2, 10, QLatin1Char('0')) +
                 QStringLiteral(" - ") + t(1) + u' ' + t(2) + u' ' + t(3) + u' ' + t(4) + u' ' + t(5) +
                 QStringLiteral(" / ") + t(6) + QStringLiteral(" / ") + t(7);
    }
    return l;
}

Desfecho FinalizaPrescricao(TDm &dm, qint64 prescricao, qint64 prontuario, const std::optional<QString> &observacao,
                            const QDateTime &quando)
{
    // Stays empty when there is no observation, and the update is then not passed on at all. An
    // observation that is present but empty is another case: it does run the update.
    std::function<void(QString &)> escreve;
    if (observacao)
        escreve = [&](QString &ultimo) {
            ExecutaRegistrando(dm, ultimo, QStringLiteral("update prescricao set pre_obs = ? where pre_codigo = ?"),
                               {TextoValor(*observacao, true), prescricao});
        };
    // The block's lines are handed over as a function, so they are read when the helper asks for
    // them. Both functions hold references to this call's arguments and must not outlive it.
    return FinalizaDocumentoAgendamento(
        dm, {QStringLiteral("TFrmFinPrescMedica"), ErroGravacaoPrescricao, {}}, prontuario, TituloBlocoPrescricao,
        [&] { return LinhasBlocoPrescricao(dm, prescricao); }, escreve, quando);
}

Linhas PrescricoesDoPaciente(TDm &dm, qint64 associado, int dependente)
{
    // One row per item, with the prescription's columns repeated; a prescription without items
    // does not appear. Times are saved to the minute, so pre_codigo settles the order of two
    // prescriptions from the same minute and keeps their items from mixing. Pass 0 as `dependente`
    // for the holder, as saving stores it.
    return LeLinhas(dm,
                    QStringLiteral("select p.pre_codigo, p.col_codigo, p.pre_data, p.pre_hora, c.col_nome, "
                                   "i.mto_descricao, i.pit_posologia, i.pit_apresentacao, i.pit_via, f.mfo_descricao, "
                                   "i.pit_obs from prescricao p "
                                   "join prescricaoitem i on i.pre_codigo = p.pre_codigo "
                                   "left join colaborador c on c.col_codigo = p.col_codigo "
                                   "left join medicamentoforma f on f.mfo_codigo = i.mfo_codigo "
                                   "where p.pes_codigo = ? and p.dep_codigo = ? and p.pre_codigo > 0 "
                                   "order by p.pre_data desc, p.pre_hora desc, p.pre_codigo desc, i.pit_codigo"),
                    {associado, dependente});
}

Desfecho PodeImprimirPrescricao(int medicoDaPrescricao, int usuario)
{
    return PodeImprimirDocumento(medicoDaPrescricao, usuario, ReceitaDeOutroMedico);
}

}  // namespace velkor
