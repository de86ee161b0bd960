/*
 * Screen-side wrappers around the member lookups: the lookup gives a result, and the wrapper turns
 * a miss into a message, a focus change and the value 0. Callers therefore only test for 0. The
 * dependant combos are filled by one shared query that differs only in the code given to the
 * holder.
 */
#include "members/telas/consultasassociado.h"

#include "core/base/mensagem.h"
#include "core/components/comportamento.h"
#include "core/components/zncombo.h"
#include "core/forms/consultas.h"

#include <QLineEdit>

namespace velkor {

namespace {
// A null field reads as empty text, so the lookup still runs.
QString textoDe(const QLineEdit *edit) { return edit ? edit->text() : QString(); }
}  // namespace

qint64 AssociadoDoCampo(QLineEdit *edit)
{
    const qint64 codigo = BuscaCodigoAssociado(textoDe(edit));
    if (codigo == 0) AvisaAssociadoNaoEncontrado(edit);
    return codigo;
}

void AvisaAssociadoNaoEncontrado(QLineEdit *edit)
{
    Mensagem(QStringLiteral("Associado não encontrado."), MsgInformacao);
    if (edit) edit->setFocus();
}

int BuscaCobradorAssociado(QLineEdit *edit, qint64 pesCodigo)
{
    // The result itself is tested, not the number in it: a collector code of 0 that was found is
    // returned without the message.
    if (const auto c = BuscaCobradorAssociado(pesCodigo)) return *c;
    if (edit) VoltaFoco(edit);
    Mensagem(QStringLiteral("Cobrador não encontrado."), MsgInformacao);
    return 0;
}

int BuscaEmpresaAssociado(QLineEdit *edit, qint64 pesCodigo)
{
    if (const auto c = BuscaEmpresaAssociado(pesCodigo)) return *c;
    // A missing company gets the same answer as a missing member, text included.
    AvisaAssociadoNaoEncontrado(edit);
    return 0;
}

void VerificaCpfDuplicado(const QString &cpf, const QString &contrato)
{
    const QString texto = TextoCpfDuplicado(cpf, contrato);
    if (!texto.isEmpty()) Mensagem(texto, MsgInformacao);
}

namespace {
void dependentes(TZNCombo *combo, qint64 pesCodigo, const QString &codigo, bool titularPeloCodigo)
{
    // Column 3 puts the holder (0) ahead of the dependants (1), and column 2 then sorts by name.
    // The member code is bound twice, once for each half of the union. A null dep_excluido counts
    // as not excluded.
    PreencheCombo(combo,
             QStringLiteral("select %1 codigo, pes_nome nome, 0 ordem from pessoa where pes_codigo = ? and pes_natureza = 1 "
                            "union all select dep_codigo, dep_nome, 1 from dependente where pes_codigo = ? and "
                            "coalesce(dep_excluido,0) = 0 order by 3, 2")
                 .arg(titularPeloCodigo ? QStringLiteral("pes_codigo") : QStringLiteral("0")),
             {pesCodigo, pesCodigo}, false);
    if (codigo.trimmed().isEmpty()) {
        if (combo->count() > 0) combo->setCurrentIndex(0);
        return;
    }
    // A code that is not in the list gives -1, which leaves the combo with nothing selected.
    combo->setCurrentIndex(int(combo->Vetor.lastIndexOf(codigo.trimmed())));
}
}  // namespace

// For member 50 with dependants 7 and 9, the codes are 0, 7 and 9 here, and 50, 7 and 9 in the
// function below.
void CarregaDependentes(TZNCombo *c, qint64 pes, const QString &codigo) { dependentes(c, pes, codigo, false); }
void CarregaDependentesTitular(TZNCombo *c, qint64 pes, const QString &codigo) { dependentes(c, pes, codigo, true); }

}  // namespace velkor
