#pragma once
// The finance screens' fixture: user 3 "ANA" of company 1 logged in, deletes
// re-authenticated, questions answered yes, and a one-value read.

#include "bancoteste.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/cfglista.h"
#include "core/forms/ganchosformularios.h"

#include <QSqlQuery>

namespace velkor::teste {

class ComFinanceiro : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        ganchosFormularios() = GanchosFormularios{};
        ganchosFormularios().Reautentica = [](QWidget *) { return true; };
        sessao().InfoUsuario.Usr_Codigo = 3;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
        sessao().InfoUsuario.Usr_EmpCodigo = 1;
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
        dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario) values (3, 'ANA', 'ANA')"));
        dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (1, 'EMPRESA', 'LOJA')"));
        AbreCfgLista(3);
        respostaPergunta = BotaoSim;
    }
    void TearDown() override
    {
        ganchosFormularios() = GanchosFormularios{};
        ComBanco::TearDown();
    }
    QVariant valor(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(sql, v);
        return q.next() ? q.value(0) : QVariant();
    }
};

}  // namespace velkor::teste
