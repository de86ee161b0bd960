/*
 * Loads and saves the two alert texts kept on a patient's record, found by the member's code and
 * the dependant's number together. Saving passes the new texts, those the dialog loaded and those
 * stored now through the same conversion, so that they can be compared in one form.
 */
#include "clinic/alertasprontuario.h"

#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"
#include "core/base/textos.h"

namespace velkor {

namespace {

// Text of blanks alone becomes a null value, and " asma " is stored as "asma".
QVariant textoOuNulo(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// The two texts as stored: the record's alert in capitals, an empty one null.
ValoresColunas comoGravados(const AlertasProntuario &a)
{
    return {{QStringLiteral("pro_alertaprontuario"), textoOuNulo(EmMaiusculas(a.prontuario))},
            {QStringLiteral("pro_alertaprescricao"), textoOuNulo(a.prescricao)}};
}

}  // namespace

// With more than one record for the patient, the one with the lowest pro_codigo is read. Without a
// record both texts come back empty, the same as a record with no alerts.
AlertasProntuario CarregaAlertas(TDm &dm, qint64 associado, int dependente)
{
    QSqlQuery q = dm.executa(QStringLiteral("select pro_alertaprontuario, pro_alertaprescricao from prontuario "
                                            "where pes_codigo = ? and dep_codigo = ? order by pro_codigo"),
                             {associado, dependente});
    AlertasProntuario a;
    if (ProximaLinha(dm, q)) {
        a.prontuario = q.value(0).toString();
        a.prescricao = q.value(1).toString();
    }
    return a;
}

Desfecho GravaAlertas(TDm &dm, qint64 associado, int dependente, const AlertasProntuario &alertas,
                      const AlertasProntuario *lidos)
{
    OpcoesGravacao opcoes;
    opcoes.form = QStringLiteral("FrmCadAlerta");
    opcoes.falha = ErroGravacaoAlertas;
    return ExecutaGravacao(dm, opcoes, [&] {
        // Without a record there is nowhere to keep them: never a silent "saved".
        if (LeLinhas(dm, QStringLiteral("select first 1 1 from prontuario where pes_codigo = ? and dep_codigo = ?"),
                     {associado, dependente})
                .vazio())
            return Desfecho::recusado(PacienteSemProntuario);
        // The row is addressed by both codes; pes_codigo alone would also match the records of the
        // member's dependants.
        AlteracaoLinha a;
        a.tabela = QStringLiteral("prontuario");
        a.chave = QStringLiteral("pes_codigo");
        a.valorChave = associado;
        a.maisChave = {{QStringLiteral("dep_codigo"), dependente}};
        a.selecao = QStringLiteral("pro_alertaprontuario, pro_alertaprescricao");
        a.agora = comoGravados(alertas);
        // Without lidos there is no earlier state to hand over, and a.lidos stays as it was
        // constructed.
        if (lidos) a.lidos = comoGravados(*lidos);
        // Stored text may differ from the converted form in case or outer blanks: "alergia " and
        // "ALERGIA" both give "ALERGIA" for the record's alert, so such a difference does not look
        // like another desk's change.
        a.comoLidos = [](const Linhas &l, int linha) {
            return comoGravados({l.valor(linha, QStringLiteral("pro_alertaprontuario")).toString(),
                                 l.valor(linha, QStringLiteral("pro_alertaprescricao")).toString()});
        };
        // The two texts only: the patient's codes are no field of the dialog.
        a.rotulo = [](const QString &coluna) {
            if (coluna == QLatin1String("pro_alertaprontuario")) return RotuloAlertaProntuario;
            if (coluna == QLatin1String("pro_alertaprescricao")) return RotuloAlertaPrescricao;
            return QString();
        };
        return GravaAlteracaoLinha(dm, a);
    });
}

}  // namespace velkor
