#pragma once
// The member printouts reached by name, and the card-printing screen.
//
// The action "TFrmImpAssociado" takes a map with "documento" (the number of
// members/documentosassociado.h), "codigo" (or "pes_codigo": the member),
// "chave" (the removal, settlement or requisition of documents 4, 8, 15 and
// 16; else the member's code is their key), "dependente" (or "dep_codigo":
// letters 9 and 10) and "motivo" (or "aux": declaration 12), or a list in the
// order (key, document, dependant, text).
//
// The action "TFrmImpContrato" takes a map with "modelo", "codigo" (or
// "pes_codigo"), "dependente" (or "dep_codigo") and "finalidade" (or
// "texto"), or a list in the order (member, model, dependant, purpose).

#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

namespace velkor {

// A printout reached by name: the value of the screens' map under either key;
// a failure to print shows its message. A list in place of the map holds the
// values in the order `posicoes` names them.
QVariant ArgumentoImpressao(const QVariantMap &argumentos, const char *chave, const char *alternativa);
void RegistraImpressao(const QString &nome, const QStringList &posicoes,
                       std::function<void(QWidget *, const QVariantMap &)> imprime);

// Registers "TFrmImpAssociado" and the card screen "TFrmImpCarterinha" (called once at start-up).
void RegistraImpressosAssociado();
// Registers "TFrmImpContrato" (called once at start-up).
void RegistraImpressoContrato();

}  // namespace velkor
