/*
 * Builds one member's whole record in the database and gives tests short ways to look at single
 * titles in it. Everything hangs on member 500 from FixtureParcelas, whose SetUp has to run first
 * because its helpers and rows are used right away. Series 1, 2 and 3 hold the paired titles, 40
 * the removal and 50 the loan, so a test adding titles of its own needs other series numbers. A
 * title is then found by series and instalment, either in a tab's rows or by counting in the
 * tables.
 */
#pragma once
// The member of the instalment fixture with two titles of each status, a
// dependant, an attachment, an event, a note, a removal, a loan title, a
// collection entry, a booking, a requisition and an app notification: the
// ground of the member record's tests, rules and screen alike.

#include "fixtureparcelas.h"

#include "core/database/linhas.h"
#include "members/fichaassociado.h"

#include <gtest/gtest.h>

namespace velkor::teste {

class FichaAssociado : public FixtureParcelas {
protected:
    inline static const QString Tela = QStringLiteral("Cadastro de associado");

    void SetUp() override
    {
        FixtureParcelas::SetUp();
        const QDate d(2026, 2, 10);
        // Due dates are counted from 10/02/2026: series 1 falls on 10/02 and 10/03, series 2 on
        // 01/01 and 06/01, series 3 on 11/01 and 16/01.
        titulo(1, 1, 1, 1, d);      // N
        titulo(1, 2, 1, 1, d.addMonths(1));  // N
        titulo(2, 1, 1, 1, d.addDays(-40));  // P
        titulo(2, 2, 1, 1, d.addDays(-35));  // P
        titulo(3, 1, 1, 1, d.addDays(-30));  // A
        titulo(3, 2, 1, 1, d.addDays(-25));  // A
        paga(2, 1);
        paga(2, 2);
        // Series 3 gets a discount equal to its value, and the settlement below repeats it. The
        // titles are thus settled in full with nothing received, unlike series 2, where paga
        // writes no discount.
        for (int p : {1, 2})
            dm().executa(QStringLiteral("update recpag set rpg_desconto = rpg_valor where rpg_codigo = 3 and "
                                        "rpg_parcela = ?"),
                         {p});
        // Selecting from recpag writes one settlement per instalment of series 3, so this runs
        // after the titles exist.
        dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, bxa_valor, bxa_desconto, "
                                    "bxa_dtbaixa) select gen_id(gen_Baixa,1), rpg_codigo, rpg_parcela, rpg_valor, "
                                    "rpg_valor, current_date from recpag where rpg_codigo = 3"));
        executa("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_tipo) values (500, 1, 'LIA', 0)");
        executa("insert into pessoaanexo (pes_codigo, pan_codigo, pan_titulo, pan_documento, pan_data, pan_hora, "
                "pan_ext) values (500, gen_id(gen_pessoaanexo,1), 'RG', 'abc', current_date, '10:00', '.pdf')");
        executa("insert into pessoaevento (pev_codigo, pes_codigo, pev_data, pev_hora, pev_evento, pev_mostratelacad) "
                "values (gen_id(gen_pessoaevento,1), 500, current_date, '10:00', 'INCLUSÃO DE CONTRATO', 1)");
        executa("insert into pessoahistorico (phi_codigo, pes_codigo, phi_data, phi_hora, phi_titulo, phi_texto) "
                "values (gen_id(gen_pessoahistorico,1), 500, current_date, '09:00', 'LIGACAO', 'PEDIU 2A VIA')");
        // a removal of 12,50 and a loan title
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                    "rpg_dtvencimento, rpg_dtemissao, rpg_valor, rpg_removido, rem_codigo, "
                                    "rpg_enderecoremocao) values (40, 1, 1, 2, 500, ?, ?, 12.50, 'JOSE', 9, 'RUA A')"),
                     {d, d});
        executa("insert into emprestimo (ept_codigo, pes_codigo, ept_dtemprestimo) values (1, 500, '2026-01-05')");
        // ept_codigo 1 ties the title to the loan row inserted just before.
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                    "rpg_dtvencimento, rpg_dtemissao, rpg_valor, ept_codigo) "
                                    "values (50, 1, 1, 20, 500, ?, ?, 30, 1)"),
                     {d, d});
        executa("insert into cobranca (cob_codigo, rpg_codigo, rpg_parcela, cob_data, cob_hora, cob_obs) "
                "values (1, 1, 1, current_date, '08:00', 'PROMETEU PAGAR')");
        // The two bookings differ in hour and in status, 4 against 0.
        executa("insert into agmedica (agm_codigo, agm_data, agm_hora, col_medico, agm_pessoa, agm_status, "
                "pes_codigo) values (1, current_date, '14:00', 20, 'JOSE DA SILVA', 4, 500)");
        executa("insert into agmedica (agm_codigo, agm_data, agm_hora, col_medico, agm_pessoa, agm_status, "
                "pes_codigo) values (2, current_date, '15:00', 20, 'JOSE DA SILVA', 0, 500)");
        executa("insert into medico (med_codigo, med_nome) values (1, 'DR HOUSE')");
        executa("insert into clinica (cli_codigo, cli_nome) values (1, 'CLINICA')");
        executa("insert into requisicaomedica (rme_codigo, rme_data, rme_hora, med_codigo, cli_codigo, pes_codigo, "
                "rme_paciente, rme_valor) values (1, current_date, '10:00', 1, 1, 500, 'LIA', 80)");
        // The notification is tied to a CPF, not to a member code.
        executa("insert into pessoappnotificacao (pap_codigo, pap_titulo, pap_data, pap_hora, pes_cpf) "
                "values (gen_id(gen_pessoappnotificacao,1), 'AVISO', current_date, '10:00', '123.456.789-09')");
    }

    // Reads the tab afresh on each call, so it shows changes made since the last one. A title that
    // is not there records a failure without stopping the test, which goes on with an empty
    // TituloFicha.
    TituloFicha tituloDe(AbaFicha aba, qint64 serie, int parcela)
    {
        const Linhas l = LeAbaFicha(dm(), aba, Membro);
        for (int i = 0; i < l.tamanho(); ++i) {
            const TituloFicha t = TituloDaLinha(l, i);
            if (t.serie == serie && t.parcela == parcela) return t;
        }
        ADD_FAILURE() << "title " << serie << "/" << parcela << " not listed";
        return {};
    }
    // Counts the title's rows whatever its status: 0 means it is gone from the table.
    int titulos(qint64 serie, int parcela)
    {
        return conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and rpg_parcela = ?"),
                     {serie, parcela});
    }
    // Titles written by titulo start with one cost centre row, so 0 afterwards shows that the row
    // went too.
    int rateios(qint64 serie, int parcela)
    {
        return conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = ?"),
                     {serie, parcela});
    }
};

class PreContratos : public FichaAssociado {
protected:
    int preContratos() { return conta(QStringLiteral("select count(*) from precontrato")); }
};

}  // namespace velkor::teste
