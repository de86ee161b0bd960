/*
 * Adds rows to the exam and disease tables on top of the clinic fixture, so that searches by code
 * and name have known matches, and counts the frequency columns present on those two tables.
 */
#pragma once
// A few AMB exams and CID diseases (one without a code, names with "%" and
// "_"), over the clinic's ground.

#include "fixtureclinica.h"

#include <initializer_list>
#include <utility>

namespace velkor::teste {

class FixtureTabelasExames : public FixtureClinica {
protected:
    void SetUp() override
    {
        FixtureClinica::SetUp();
        for (const auto &[codigo, nome] : std::initializer_list<std::pair<int, const char *>>{
                 {101, "HEMOGRAMA COMPLETO"}, {102, "GLICEMIA DE JEJUM"}, {103, "RAIO X DE TORAX"}})
            dm().executa(QStringLiteral("insert into amb (amb_codigo, amb_descricao) values (?, ?)"),
                         {codigo, QString::fromUtf8(nome)});
        // The pairs tell literal text from LIKE wildcards: an unescaped "100%" also matches "1000
        // DIAS DE INTERNAÇÃO", and an unescaped "A_B" also matches "AXB TESTE".
        for (const auto &[codigo, nome] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"A00", "CÓLERA"},
                 {"A01", "FEBRES TIFÓIDE E PARATIFÓIDE"},
                 {"Z991", "100% DEPENDENTE DE RESPIRADOR"},
                 {"Z992", "1000 DIAS DE INTERNAÇÃO"},
                 {"X01", "A_B TESTE"},
                 {"X02", "AXB TESTE"},
                 {"", "SEM CÓDIGO"}})
            dm().executa(QStringLiteral("insert into cid (cid_codigo, cid_descricao) values (?, ?)"),
                         {QString::fromLatin1(codigo), QString::fromUtf8(nome)});
    }

    // The doctors' frequent-mark columns on both tables.
    int colunasFrequencia()
    {
        // Firebird keeps unquoted names in upper case in its catalogue, hence the upper-case
        // literals. The result is 0 while neither table has such a column.
        return umValor(QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name in ('AMB', 'CID') "
                                      "and (rdb$field_name starting with 'AMB_FREQ' or rdb$field_name starting with "
                                      "'CID_FREQ')"))
            .toInt();
    }
};

}  // namespace velkor::teste
