/*
 * Redirects printing into a list that keeps each document beside its destination, so tests can
 * check the content and the routing of a printout together. SetUp fills the session with distinct
 * printer names, CARNES and MINI, and completes member 500 after the base has created him. Tests
 * then write fees with mensalidades, run the printing code and read emitidos, clearing it
 * themselves between cases. TearDown takes the redirect away, since its lambda points into this
 * object.
 */
#pragma once
// Member printouts kept instead of printed: every document with where it
// would have gone, a member with a district and a seller, and his monthly fees.

#include "fixtureparcelas.h"

#include "core/report/destino.h"
#include "members/impressoassociado.h"
#include "members/parcelas.h"

#include <gtest/gtest.h>

namespace velkor::teste {

using relatorio::BarrasPagina;
using relatorio::DestinoImpressao;
using relatorio::Documento;

struct Emitido {
    Documento doc;
    DestinoImpressao destino;
};

class ImpressoAssociado : public FixtureParcelas {
protected:
    std::vector<Emitido> emitidos;

    void SetUp() override
    {
        FixtureParcelas::SetUp();
        relatorio::DefineDesvioImpressao(
            [this](const Documento &d, const DestinoImpressao &de) { emitidos.push_back({d, de}); });
        auto &s = sessao();
        s.InfoCfg.Cfg_QtdePclImpCarne = 12;
        s.InfoCfg.Cfg_tpOrdemCarne = 0;
        s.InfoUsuario.Usr_impCarne = QStringLiteral("CARNES");
        s.InfoUsuario.Usr_MiniImpressora = QStringLiteral("MINI");
        // Both previews start switched off, so a preview seen by a test comes from its own setting
        // or from the document.
        s.InfoUsuario.Usr_PreviewCarne = 0;
        s.InfoUsuario.Usr_PreviewRemRecAut = 0;
        s.InfoEmp.Emp_Razao = QStringLiteral("TALIVEX ASSISTENCIA LTDA");
        s.InfoEmp.Emp_CidadeUF = QStringLiteral("MARINGA - PR");
        s.InfoEmp.Emp_qtdeViaRecibo = 1;
        executa("insert into bairro (bai_codigo, bai_descricao) values (1, 'CENTRO')");
        executa("insert into colaborador (col_codigo, col_nome) values (30, 'VENDEDOR UM')");
        executa("update pessoa set bai_codigo = 1, col_codvendedor = 30, pes_endereco = 'RUA A', pes_numero = '10', "
                "pes_cep = '87000-000' where pes_codigo = 500");
    }
    void TearDown() override
    {
        relatorio::DefineDesvioImpressao({});
        FixtureParcelas::TearDown();
    }

    // `n` monthly fees from January 2027 on, with their barcodes.
    void mensalidades(int n, qint64 serie = 10, qint64 membro = Membro)
    {
        // Months are counted from January 2027, so instalment 13 falls on 10/01/2028.
        for (int i = 1; i <= n; ++i) {
            titulo(serie, i, 1, 1, QDate(2027, 1, 10).addMonths(i - 1), 89.90, membro);
            // titulo sets neither barcode nor issue date. The code is dereferenced unchecked, so
            // series and instalment must be ones that CodigoBarrasTitulo can encode.
            dm().executa(QStringLiteral("update recpag set rpg_barras = ?, rpg_dtemissao = ? where rpg_codigo = ? and "
                                        "rpg_parcela = ?"),
                         {*CodigoBarrasTitulo(serie, i), QDate(2026, 12, 14), serie, i});
        }
    }
    // Keeps the order of the rows, so comparing the list also checks the sorting.
    QList<QDate> vencimentos(const Linhas &l)
    {
        QList<QDate> v;
        for (int i = 0; i < l.tamanho(); ++i) v << l.valor(i, QStringLiteral("RPG_DTVENCIMENTO")).toDate();
        return v;
    }
    int eventos(const QString &titulo)
    {
        // Matches the whole event title, including any name or number it carries.
        return conta(QStringLiteral("select count(*) from pessoaevento where pev_evento = ?"), {titulo});
    }
    static int barras(const Documento &d)
    {
        int n = 0;
        // A page item is a variant, and each one holding a BarrasPagina adds 1.
        for (const auto &p : d.paginas)
            for (const auto &i : p.itens) n += std::holds_alternative<BarrasPagina>(i);
        return n;
    }
};

}  // namespace velkor::teste
