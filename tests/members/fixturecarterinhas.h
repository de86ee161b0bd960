/*
 * Collects printed documents in a vector and points the session's raw card printer at a file in a
 * temporary directory, so a test can inspect both kinds of output. SetUp runs the base first,
 * because the kinship and dependant rows go into its database and hang on its member 500. TearDown
 * removes the print redirect before the base is torn down.
 */
#pragma once
// Member cards kept instead of printed: the holder with two dependants and an
// excluded one, the raw card printer a file.

#include "fixtureparcelas.h"

#include "core/report/destino.h"
#include "members/carterinhas.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace velkor::teste {

class Carterinhas : public FixtureParcelas {
protected:
    QTemporaryDir pasta;
    std::vector<relatorio::Documento> impressos;

    void SetUp() override
    {
        FixtureParcelas::SetUp();
        // The lambda captures this, so the redirect must not outlive the fixture object.
        relatorio::DefineDesvioImpressao(
            [this](const relatorio::Documento &d, const relatorio::DestinoImpressao &) { impressos.push_back(d); });
        sessao().InfoUsuario.Usr_impCarterinha = pasta.filePath(QStringLiteral("cartoes.txt"));
        executa("insert into parentesco (prt_codigo, prt_descricao) values (1, 'FILHO')");
        executa("insert into dependente (pes_codigo, dep_codigo, prt_codigo, dep_nome, dep_dtcadastro) values "
                "(500, 1, 1, 'ANA FILHA', '2026-03-01')");
        executa("insert into dependente (pes_codigo, dep_codigo, prt_codigo, dep_nome, dep_dtcadastro) values "
                "(500, 2, 1, 'BETO FILHO', '2026-04-01')");
        executa("insert into dependente (pes_codigo, dep_codigo, prt_codigo, dep_nome, dep_excluido) values "
                "(500, 3, 1, 'EXCLUIDO', 1)");
    }
    void TearDown() override
    {
        relatorio::DefineDesvioImpressao({});
        FixtureParcelas::TearDown();
    }
    QByteArray arquivo()
    {
        // A file that was never written and an empty one both read as an empty array.
        QFile f(sessao().InfoUsuario.Usr_impCarterinha);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int eventos() { return conta(QStringLiteral("select count(*) from pessoaevento where pev_evento = 'IMPRESSÃO DE CARTERINHA'")); }
};

}  // namespace velkor::teste
