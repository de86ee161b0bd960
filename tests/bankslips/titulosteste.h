#pragma once
// The two parties of the bank-module tests' slips. Each bank's test sets its
// own account, numbers, dates and amounts on top, and changes a party where
// its layout wants another shape of the same data.

#include "bankslips/titulo.h"

namespace velkor::teste {

// The company's slip of bank `banco` to João da Silva, a person in Manaus.
inline TRLBTitulo tituloEmpresaAPessoa(const QString &banco)
{
    TRLBTitulo t;
    TRLCedente &c = t.Cedente;
    c.Nome = QStringLiteral("Velkor Assistência Familiar");
    c.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    c.NumeroCPFCGC = QStringLiteral("12.345.678/0001-95");
    c.ContaBancaria.Banco.setCodigo(banco);
    TRLPessoa &s = t.Sacado;
    s.TipoInscricao = TTipoInscricao::tiPessoaFisica;
    s.NumeroCPFCGC = QStringLiteral("123.456.789-09");
    s.Nome = QStringLiteral("João da Silva");
    s.Endereco.Rua = QStringLiteral("Rua das Acácias");
    s.Endereco.Numero = QStringLiteral("120");
    s.Endereco.Complemento = QStringLiteral("Apto 3");
    s.Endereco.Bairro = QStringLiteral("Centro");
    s.Endereco.Cidade = QStringLiteral("Manaus");
    s.Endereco.setEstado(QStringLiteral("AM"));
    s.Endereco.setCEP(QStringLiteral("69000"));
    return t;
}

// The payer of the files' second titles: a funeral home in São Paulo whose
// name is longer than any layout's field, with no district.
inline void empresaEmSaoPaulo(TRLPessoa &s)
{
    s.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    s.NumeroCPFCGC = QStringLiteral("98765432000110");
    s.Nome = QStringLiteral("Funerária São José de Ribamar Comércio e Serviços Ltda");
    s.Endereco.Rua = QStringLiteral("Av. Paulista");
    s.Endereco.Numero = QStringLiteral("1000");
    s.Endereco.Complemento.clear();
    s.Endereco.Bairro.clear();
    s.Endereco.Cidade = QStringLiteral("São Paulo");
    s.Endereco.setEstado(QStringLiteral("SP"));
    s.Endereco.setCEP(QStringLiteral("01310-10"));
}

}  // namespace velkor::teste
