#pragma once
// A service's record (a funeral, a loan) opened for a new one and active,
// with a member's contract and a product chosen: ready for the item's line.

#include "core/base/modocadastro.h"
#include "core/forms/campoconsulta.h"

#include <QString>
#include <QTest>

namespace velkor::teste {

// False when the window never became active (nothing chosen then).
template <class Tela>
[[nodiscard]] bool AbreComItem(Tela &tela, const QString &contrato, const QString &produto)
{
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.activateWindow();
    if (!QTest::qWaitForWindowActive(&tela)) return false;
    tela.edContrato->edCodigo->setText(contrato);
    tela.edContrato->busca();
    tela.edProduto->edCodigo->setText(produto);
    tela.edProduto->busca();
    return true;
}

}  // namespace velkor::teste
