#pragma once
// The free receipt's fixture: company 1 in ARARAQUARA - SP with its phone and
// an empty fax mask; member 10 "MARIA DA SILVA" (contract 5010) with his
// address and the deleted member 11 (5011); a receipt's data of either
// nature for member 10.

#include "financeteste.h"

#include "core/base/money.h"
#include "finance/recibolivre.h"

#include <QDate>

namespace velkor::teste {

class ComRecibosLivres : public ComFinanceiro {
protected:
    void SetUp() override
    {
        ComFinanceiro::SetUp();
        for (const char *s : {
                 "insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'ARARAQUARA', 'SP')",
                 "insert into bairro (bai_codigo, bai_descricao) values (1, 'CENTRO')",
                 "update empresa set emp_razao = 'ASSISTENCIA FAMILIAR LTDA', emp_endereco = 'RUA UM', "
                 "emp_numero = '100', emp_cep = '14800-000', emp_fone = '(16)3333-4444', emp_fax = '(  )     -    ', "
                 "cid_codigo = 1 where emp_codigo = 1",
                 "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, pes_endereco, pes_numero, "
                 "bai_codigo, cid_codigo) values (10, 1, 'MARIA DA SILVA', 5010, 'RUA DOIS', '20', 1, 1)",
                 "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, pes_excluido) values "
                 "(11, 1, 'EXCLUIDO', 5011, 1)",
             })
            dm().executa(QString::fromUtf8(s));
    }
    financeiro::DadosRecibo dados(financeiro::NaturezaRecibo n, int vias = 1)
    {
        financeiro::DadosRecibo d;
        d.natureza = n;
        d.vias = vias;
        d.emissao = QDate(2026, 12, 14);
        d.valor = *Money::fromBr(u"1.234,56");
        d.referente = QStringLiteral("AUXILIO FUNERAL");
        d.contrato = QStringLiteral("5010");
        const auto a = financeiro::BuscaAssociadoRecibo(dm(), d.contrato);
        d.nome = a->nome;
        d.endereco = a->endereco;
        return d;
    }
};

}  // namespace velkor::teste
