#pragma once
// The member lookups as the screens call them on leaving a field: a member
// not found puts the focus back and says so; the CPF warning is shown; the
// combos of a member's holder and dependants.

#include "members/buscasassociado.h"

class QLineEdit;

namespace velkor {

class TZNCombo;

// The contract field left: the code of the contract's active member; none:
// the focus back on the field, "Associado não encontrado." and 0.
qint64 AssociadoDoCampo(QLineEdit *edit);
// That answer for a screen whose rule looked the member up itself (no field:
// the message only).
void AvisaAssociadoNaoEncontrado(QLineEdit *edit);
// 0 (focus back and message) when the member is missing.
int BuscaCobradorAssociado(QLineEdit *edit, qint64 pesCodigo);
int BuscaEmpresaAssociado(QLineEdit *edit, qint64 pesCodigo);
// Shows the duplicate-CPF warning, if any; never refuses.
void VerificaCpfDuplicado(const QString &cpf, const QString &contrato);
// The member's dependants (the holder first, as 0 or by his own code) with
// the entry of that code selected (the first when the code is empty).
void CarregaDependentes(TZNCombo *combo, qint64 pesCodigo, const QString &codigo);
void CarregaDependentesTitular(TZNCombo *combo, qint64 pesCodigo, const QString &codigo);

}  // namespace velkor
