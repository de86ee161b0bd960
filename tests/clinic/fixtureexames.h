#pragma once
// AMB exams (a name with "%" and one with "_"), a group of two of them, two
// CID diseases and both doctors' mark columns, over the prescription's
// booking of Dra. Helena: the ground of the exam requests and referrals.

#include "fixtureprescricao.h"

#include "clinic/colunasmedico.h"
#include "core/report/textorico.h"

#include <QTextDocument>

#include <initializer_list>
#include <utility>

namespace velkor::teste {

class FixtureExames : public FixturePrescricao {
protected:
    static constexpr qint64 Hemograma = 101, Glicemia = 102, RaioX = 103, Vitamina = 104, Ferro = 105;
    static constexpr qint64 GrupoRotina = 7;

    void SetUp() override
    {
        FixturePrescricao::SetUp();
        for (const auto &[codigo, nome] : std::initializer_list<std::pair<qint64, const char *>>{
                 {Hemograma, "HEMOGRAMA COMPLETO"},
                 {Glicemia, "GLICEMIA DE JEJUM"},
                 {RaioX, "RAIO X DE TORAX"},
                 {Vitamina, "VITAMINA D 100% DOSADA"},
                 {Ferro, "FERRO_SERICO"}})
            dm().executa(QStringLiteral("insert into amb (amb_codigo, amb_descricao) values (?, ?)"),
                         {codigo, QString::fromUtf8(nome)});
        dm().executa(QStringLiteral("insert into exameagrupamento (egr_codigo, egr_descricao) values (?, 'ROTINA')"),
                     {GrupoRotina});
        for (qint64 amb : {Hemograma, Glicemia})
            dm().executa(QStringLiteral("insert into ambagrupada (egr_codigo, amb_codigo) values (?, ?)"),
                         {GrupoRotina, amb});
        dm().executa(QStringLiteral("insert into cid (cid_codigo, cid_descricao) values ('J11', 'INFLUENZA')"));
        for (int medico : {int(DraHelena), int(DrPaulo)})
            EXPECT_TRUE(CriaColunasMedico(dm(), {ColunaFrequenteAmb(), ColunaFrequenteCid()}, medico).ok());
    }

    // The record's text as its paragraphs read.
    QString textoProntuario()
    {
        QTextDocument doc;
        relatorio::LeTextoRico(
            umValor(QStringLiteral("select pro_ficha from prontuario where pro_codigo = ?"), {prontuario}).toByteArray(),
            doc);
        return doc.toPlainText();
    }
};

}  // namespace velkor::teste
