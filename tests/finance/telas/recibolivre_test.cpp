// The free receipt's screen offscreen: the member looked up, "Gerar" only
// with what the receipt needs, two copies shown; and its name registered.

#include "recibolivreteste.h"
#include "telasteste.h"

#include "core/components/data.h"
#include "core/components/memoformatado.h"
#include "core/components/znedit.h"
#include "core/report/relatorio.h"
#include "core/shell/acoesmenu.h"
#include "finance/recibolivre.h"
#include "finance/telas/frmemissaorecibo.h"
#include "finance/telas/telasfinanceiro.h"

#include <QComboBox>
#include <QPushButton>

using namespace velkor;
using namespace velkor::financeiro;

namespace {

class RecibosLivres : public teste::ComTelas<teste::ComRecibosLivres> {};

TEST_F(RecibosLivres, Tela)
{
    std::vector<relatorio::Documento> mostrados;
    TFrmEmissaoRecibo::Mostra = [&mostrados](const relatorio::Documento &d, QWidget *) { mostrados.push_back(d); };
    TFrmEmissaoRecibo t(nullptr);
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Emissão de recibos"));
    EXPECT_FALSE(t.btGerar->isEnabled());
    t.edAssociado->setText(QStringLiteral("9999"));
    t.edAssociadoExit();
    EXPECT_EQ(mensagens.back().first, AssociadoNaoEncontrado);
    t.edAssociado->setText(QStringLiteral("5010"));
    t.edAssociadoExit();
    EXPECT_EQ(t.edNome->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(t.edEndereco->text(), QStringLiteral("RUA DOIS, 20 - CENTRO  ARARAQUARA - SP"));
    t.edValor->setText(QStringLiteral("1.234,56"));
    EXPECT_FALSE(t.btGerar->isEnabled());
    t.mmReferente->setPlainText(QStringLiteral("AUXILIO FUNERAL"));
    ASSERT_TRUE(t.btGerar->isEnabled());
    // An emptied issue date comes back as today.
    t.edEmissao->clear();
    t.edEmissaoExit();
    EXPECT_EQ(t.edEmissao->data(), QDate::currentDate());
    t.cbNatureza->setCurrentIndex(1);
    t.cbVias->setCurrentIndex(1);
    t.btGerar->click();
    ASSERT_EQ(mostrados.size(), 1u);
    EXPECT_EQ(mostrados[0].quantidadePaginas(), 1);
    const QStringList textos = mostrados[0].paginas[0].textos();
    EXPECT_EQ(textos.count(QStringLiteral("R E C I B O")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("ASSISTENCIA FAMILIAR LTDA")), 4);  // header and "Recebi de :", twice
    EXPECT_EQ(textos.count(QStringLiteral("MARIA DA SILVA")), 2);            // the signature line
    EXPECT_TRUE(t.btGerar->isEnabled());
    TFrmEmissaoRecibo::Mostra = {};
}

// Leaving the contract field after a member was found: another member's
// contract brings his name and address, a contract of no active member
// empties both, so that no name is printed beside a contract not its own.
TEST_F(RecibosLivres, ContratoTrocadoNuncaFicaComONomeDeOutro)
{
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, pes_endereco, "
                                "pes_numero, bai_codigo, cid_codigo) values (12, 1, 'JOSE SOUZA', 5012, 'RUA TRES', "
                                "'30', 1, 1)"));
    struct Caso {
        const char *contrato;
        const char *nome, *endereco;
        bool naoEncontrado;
    };
    const Caso casos[] = {
        {"5012", "JOSE SOUZA", "RUA TRES, 30 - CENTRO  ARARAQUARA - SP", false},
        {"9999", "", "", true},  // no member
        {"5011", "", "", true},  // a deleted member
        {"5010", "MARIA DA SILVA", "RUA DOIS, 20 - CENTRO  ARARAQUARA - SP", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.contrato);
        TFrmEmissaoRecibo t(nullptr);
        t.edAssociado->setText(QStringLiteral("5010"));
        t.edAssociadoExit();
        ASSERT_EQ(t.edNome->text(), QStringLiteral("MARIA DA SILVA"));
        mensagens.clear();
        t.edAssociado->setText(QString::fromLatin1(c.contrato));
        t.edAssociadoExit();
        EXPECT_EQ(t.edNome->text(), QString::fromLatin1(c.nome));
        EXPECT_EQ(t.edEndereco->text(), QString::fromLatin1(c.endereco));
        EXPECT_EQ(!mensagens.empty() && mensagens.back().first == AssociadoNaoEncontrado, c.naoEncontrado);
        // Without a name the receipt cannot be generated.
        t.edValor->setText(QStringLiteral("10,00"));
        t.mmReferente->setPlainText(QStringLiteral("AUXILIO"));
        EXPECT_EQ(t.btGerar->isEnabled(), !c.naoEncontrado);
    }
}

// The menu and the funeral list open it by name, with no argument.
TEST_F(RecibosLivres, RegistradaPeloNome)
{
    RegistraTelasFinanceiro();
    for (const char *nome : {"TFrmEmissaoRecibo", "TFrmPgto", "TFrmMovCheque"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(nome))) << nome;
}

}  // namespace
