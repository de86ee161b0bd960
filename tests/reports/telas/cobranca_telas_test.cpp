// The collection and overdue report screens: opened from the menu, their
// empty messages, the dot-matrix list sent to a file device, the printed
// layouts sent to the preview and the spreadsheet.

#include "emitidosteste.h"
#include "fixturerelatorios.h"
#include "planilhateste.h"

#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/forms/campoconsulta.h"
#include "core/network/servicos.h"
#include "core/shell/acoesmenu.h"
#include "reports/telas/frmrelatrasoperiodo.h"
#include "reports/telas/frmrelcobranca.h"
#include "reports/telas/frmrelmetacobranca.h"
#include "reports/telas/telasrelatorios.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// CARLA DIAS (503, collector 7 in MARINGA) made active with two open fees.
class TelasCobranca : public FixtureRelatorios {
protected:
    void SetUp() override
    {
        FixtureRelatorios::SetUp();
        RegistraTelasRelatorios();
        executa("insert into bairro (bai_codigo, bai_descricao) values (1, 'CENTRO')");
        executa("update pessoa set bai_codigo = 1, pes_situacao = 1, pes_crtldocassoc = 1, "
                "pes_referencia = 'PERTO DA PRAÇA' where pes_codigo = 503");
        for (int i = 1; i <= 2; ++i)
            executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                   "pes_natureza, rpg_dtvencimento, rpg_dtcobranca, rpg_valor, rpg_vlrpago) "
                                   "values (?, 1, 1, 1, 503, 1, ?, ?, 45.5, 0)"),
                    {i, QDate(2026, i, 10), QDate(2026, i, 10)});
        sessao().InfoEmp.Emp_Razao = QStringLiteral("ASSISTENCIA LTDA");
        sessao().InfoEmp.Emp_Parametro = QStringLiteral("10000000000000000");
    }
    void TearDown() override
    {
        sessao().TabelaPermissao[45].clear();
        FixtureRelatorios::TearDown();
    }
    TFrmRelCobranca *cobranca()
    {
        auto *tela = new TFrmRelCobranca(nullptr);
        tela->show();
        tela->cbCobrador->setCurrentIndex(tela->cbCobrador->findText(QStringLiteral("BRUNO COBRADOR")));
        tela->cbCidade->setCurrentIndex(tela->cbCidade->findText(QStringLiteral("MARINGA"), Qt::MatchStartsWith));
        tela->edFinal->setText(QStringLiteral("28/02/2026"));
        return tela;
    }
    DocumentosEmitidos emitidos;
};

TEST_F(TelasCobranca, CadaTelaDoMenuSemLinhasDizOQueNaoAchou)
{
    executa("delete from recpag");
    const struct {
        const char *alvo, *titulo, *mensagem;
    } casos[] = {
        {"TFrmRelCobranca", "Cobrança",
         "Não existe cobrança para o cobrador (a) BRUNO COBRADOR e cidade MARINGA entre período de datas escolhido."},
        {"TFrmRelAtrasoPeriodo", "Atrasos por período", "Não foram encontrados registros com esse filtro."},
        {"TFrmRelMenAtraso", "Envio para cobrança", "Não foi encontrado cobranças com esse filtro."},
        {"TFrmRelMetaCobranca", "Meta de cobrança", "Não foram encontrados dados com esse filtro."},
    };
    for (const auto &c : casos) {
        bool viu = false;
        mensagens.clear();
        QTimer::singleShot(0, [&] {
            auto *tela = qobject_cast<TFrmRelatorioPadrao *>(QApplication::activeModalWidget());
            if (!tela) return;
            viu = true;
            EXPECT_EQ(tela->windowTitle(), QString::fromUtf8(c.titulo));
            if (tela->edFinal) tela->edFinal->setText(QStringLiteral("28/02/2026"));
            if (auto *cb = tela->findChild<TZNCombo *>(QStringLiteral("cbCobrador")); cb && !cb->MostraCheckbox())
                cb->setCurrentIndex(cb->findText(QStringLiteral("BRUNO COBRADOR")));
            if (auto *cb = tela->findChild<TZNCombo *>(QStringLiteral("cbCidade")))
                cb->setCurrentIndex(cb->findText(QStringLiteral("MARINGA"), Qt::MatchStartsWith));
            tela->btGerarClick();
            EXPECT_EQ(mensagens.empty() ? QString() : mensagens.back().first, QString::fromUtf8(c.mensagem)) << c.alvo;
            EXPECT_TRUE(tela->btGerar->isEnabled());
            tela->close();
        });
        EXPECT_TRUE(ExecutaAcao(QString::fromLatin1(c.alvo), nullptr)) << c.alvo;
        EXPECT_TRUE(viu) << c.alvo;
    }
    EXPECT_TRUE(emitidos.empty());
}

TEST_F(TelasCobranca, MatricialEscreveNoDispositivoDoUsuario)
{
    QTemporaryDir pasta;
    sessao().InfoUsuario.Usr_MiniImpressora = pasta.filePath(QStringLiteral("lpt1.txt"));
    sessao().InfoEmp.Emp_Parametro = QStringLiteral("00000000000000000");
    auto *tela = cobranca();
    tela->btGerarClick();
    EXPECT_TRUE(emitidos.empty());
    QFile f(sessao().InfoUsuario.Usr_MiniImpressora);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArrayList linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 15);
    EXPECT_EQ(linhas[0], "ASSISTENCIA LTDA\r");
    EXPECT_EQ(linhas[3], "  COBRADOR.: BRUNO COBRADOR\r");
    EXPECT_EQ(linhas[4], "  CIDADE...: MARINGA\r");
    EXPECT_EQ(linhas[5], "  ATE......: 28/02/2026\r");
    EXPECT_EQ(linhas[6], "  PAG 1 DE 1\r");
    EXPECT_TRUE(linhas[10].startsWith("503    CARLA DIAS                          RUA A"));
    EXPECT_TRUE(linhas[10].contains("PERTO DA PRACA     "));
    EXPECT_TRUE(linhas[10].endsWith("91,00        1          10/02/2026        10/01/2026\r"));
    EXPECT_EQ(linhas[12], QByteArray(159, ' ') + "TOTAL A RECEBER 91,00\r");
    EXPECT_EQ(linhas[13], "\f\r");
    EXPECT_TRUE(tela->btGerar->isEnabled());
    tela->close();
}

TEST_F(TelasCobranca, LeiauteImpressoComDesmembramento)
{
    auto *tela = cobranca();
    tela->cbModelo->setCurrentIndex(1);
    tela->cbDesmembramento->setChecked(true);
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = TextoDocumento(emitidos.back());
    for (const char *s : {"ASSISTENCIA LTDA", "CARLA DIAS", "PERTO DA PRAÇA", "DESMEMBRAMENTO DAS PARCELAS",
                          "Total a receber : 91,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    tela->close();
}

TEST_F(TelasCobranca, FlagsDaPermissaoPrendemDataECobrador)
{
    sessao().TabelaPermissao[45] = QStringLiteral("111000000000000000000000000000");
    sessao().InfoUsuario.Usr_Codigo = 7;
    auto *tela = new TFrmRelCobranca(nullptr);
    tela->show();
    EXPECT_FALSE(tela->edFinal->isEnabled());
    EXPECT_EQ(tela->edFinal->data(), TData::Hoje());
    EXPECT_FALSE(tela->cbCobrador->isEnabled());
    EXPECT_EQ(tela->cbCobrador->count(), 1);
    EXPECT_EQ(tela->cbCobrador->currentText(), QStringLiteral("BRUNO COBRADOR"));
    tela->close();
}

TEST_F(TelasCobranca, AtrasosModelosEExcel)
{
    auto *tela = new TFrmRelAtrasoPeriodo(nullptr);
    tela->show();
    tela->edDtFinal->setText(QStringLiteral("28/02/2026"));
    tela->cbModelo->setCurrentIndex(3);
    tela->btGerarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Selecione o modelo do relatório."));
    EXPECT_TRUE(emitidos.empty());
    tela->cbModelo->setCurrentIndex(1);
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = TextoDocumento(emitidos.back());
    for (const char *s : {"Atrasos por período", "Pagina.:", "Bairro ", "CENTRO", "CARLA DIAS", "91,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    QUrl aberto;
    DefineAbridorUrl([&](const QUrl &u) {
        aberto = u;
        return true;
    });
    tela->Button1Click();
    DefineAbridorUrl({});
    ASSERT_TRUE(aberto.isLocalFile());
    const QString textos = QString::fromUtf8(parteXlsx(aberto.toLocalFile(), "xl/sharedStrings.xml"));
    EXPECT_TRUE(textos.contains(QStringLiteral("CARLA DIAS"))) << textos.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("QTDEPAGAS")));
    QFile::remove(aberto.toLocalFile());
    EXPECT_TRUE(tela->Button1->isEnabled());
    tela->close();
}

TEST_F(TelasCobranca, MetaPedeAData)
{
    auto *tela = new TFrmRelMetaCobranca(nullptr);
    tela->show();
    tela->btGerarClick();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("Data"))) << mensagens.back().first.toStdString();
    EXPECT_TRUE(emitidos.empty());
    tela->edDtFinal->setText(QStringLiteral("01/03/2026"));
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = TextoDocumento(emitidos.back());
    EXPECT_TRUE(t.contains(QStringLiteral("BRUNO COBRADOR")));
    EXPECT_TRUE(t.contains(QStringLiteral("91,00")));
    tela->close();
}

}  // namespace
}  // namespace velkor::teste
