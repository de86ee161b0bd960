/*
 * Fills the database with members in three situations and signs in user 3 of company 1, so list
 * actions can run with nobody at the keyboard. Rows go in after the base SetUp has opened the
 * database, and tests read results back with valor.
 */
#pragma once
// Three members of the list (active, funeral-blocked, blocked), a dependant
// and a cancellation reason, with the support session that may do anything.

#include "bancoteste.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"

#include <QSqlQuery>

namespace velkor::teste {

class MembrosDaLista : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        auto &u = sessao().InfoUsuario;
        u.Usr_Codigo = 3;
        u.Usr_Nome = QStringLiteral("CAIXA");
        u.Usr_EmpCodigo = 1;
        sessao().SessaoSuporte = true;
        // Values follow the placeholders: code, contract, name, situation and CPF. An empty
        // QVariant writes null.
        const QVariantList membros[] = {
            {10, 100, "JOSE DA SILVA", 1, "529.982.247-25"},
            {11, 110, "MARIA FUNERAL", 3, QVariant()},
            {12, 120, "ANA BLOQUEADA", 2, QVariant()},
        };
        for (const auto &m : membros)
            dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, "
                                        "pes_situacao, pes_cpfcnpj, pes_endereco, emp_codigo) values "
                                        "(?, 1, ?, ?, ?, ?, 'RUA A', 1)"),
                         m);
        dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome) values (11, 1, 'PEDRO FILHO')"));
        dm().executa(QStringLiteral("insert into motivocancelamento (mco_codigo, mco_descricao) values (5, 'MUDOU')"));
        // Questions are answered yes by default; a test of a refusal changes this after SetUp.
        respostaPergunta = BotaoSim;
    }
    qint64 valor(const QString &sql)
    {
        // No row gives -1, which keeps it apart from a count or a stored value of 0.
        QSqlQuery q = dm().executa(sql);
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};

}  // namespace velkor::teste
