// The closing screen's "Imprimir" reaches the bill by its action name, with
// the model and the closing, and shows it in the preview.

#include "fixtureimpressaoconvenio.h"

#include "core/shell/acoesmenu.h"
#include "core/shell/visualizacao.h"
#include "partners/impressaoconvenio.h"
#include "partners/telas/telasparceiros.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

class AcaoImpressaoConvenio : public FixtureImpressaoConvenio {
protected:
    void SetUp() override
    {
        FixtureImpressaoConvenio::SetUp();
        RegistraTelasParceiros();
    }
};

TEST_F(AcaoImpressaoConvenio, AbreAVisualizacaoDoModeloPedido)
{
    const qint64 codigo = fechamentoMarco();
    struct Caso {
        QVariant argumento;
        QString texto;  // in the preview; empty: no preview opens
        QString mensagem;
    };
    const Caso casos[] = {
        {QVariantList{ConvenioComDesconto, codigo}, QStringLiteral("DESCONTO 10%")},
        {QVariantList{ConvenioSemDesconto, codigo}, QStringLiteral("TOTAL 225,50")},
        {QVariantList{ConvenioPorSetor, codigo}, QStringLiteral("SETOR PRODUCAO")},
        // Gone from another workstation: said, not silent.
        {QVariantList{ConvenioPorSetor, codigo + 1}, {}, FechamentoConvenioNaoEncontrado},
        {QVariantList{4, codigo}, {}},
        {QVariant(), {}},
    };
    for (const Caso &c : casos) {
        mensagens.clear();
        QStringList visto;
        bool abriu = false;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<relatorio::DlgVisualizacao *>(QApplication::activeModalWidget());
            if (!dlg) return;
            abriu = true;
            visto = linhas(dlg->documento());
            dlg->reject();
        });
        ASSERT_TRUE(ExecutaAcao(QStringLiteral("TFrmImpConvenio"), nullptr, c.argumento));
        QApplication::processEvents();  // the timer of a case without preview
        EXPECT_EQ(abriu, !c.texto.isEmpty()) << c.texto.toStdString();
        if (abriu) {
            EXPECT_TRUE(visto.join(u'\n').contains(c.texto)) << c.texto.toStdString();
            EXPECT_EQ(visto.value(1), QStringLiteral("CONVÊNIO EMPRESARIAL: METALURGICA ACO FORTE LTDA"));
        }
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(mensagens.empty());
        } else {
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_EQ(mensagens[0].first, c.mensagem);
        }
    }
}

}  // namespace
}  // namespace velkor::teste
