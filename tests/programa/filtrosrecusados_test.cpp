// A date, month or hour its field refuses stays in the field for the
// correction; nothing reads it as a filter left empty. Every report screen of
// the menu refuses "Gerar" and "Excel" while one of its fields holds such a
// text, and so does every list that searches on typed dates, naming the
// field each time; no report is previewed and no search runs.

#include "bancoteste.h"

#include "core/base/mensagem.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncompetencia.h"
#include "core/components/znhora.h"
#include "core/forms/frmpadrao.h"
#include "core/forms/frmrelatoriopadrao.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/menuprincipal.h"
#include "telasprograma.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace velkor;

namespace {

// What a field of each kind refuses, as an office typed it.
QString textoRecusado(const QLineEdit *campo)
{
    if (qobject_cast<const TData *>(campo)) return QStringLiteral("31/11/2026");
    if (qobject_cast<const TZNCompetencia *>(campo)) return QStringLiteral("13/2026");
    if (qobject_cast<const TZNHora *>(campo))
        return campo->inputMask().startsWith(QLatin1String("00:00:00")) ? QStringLiteral("25:70:00")
                                                                        : QStringLiteral("25:70");
    return {};
}

// The date, month and hour fields the user can type in.
QList<QLineEdit *> camposDigitaveis(QWidget *tela)
{
    QList<QLineEdit *> r;
    for (QLineEdit *e : tela->findChildren<QLineEdit *>())
        if (!textoRecusado(e).isEmpty() && e->isEnabled() && !e->isReadOnly() && e->isVisibleTo(tela)) r << e;
    return r;
}

// The menu row that opens `alvo`, for its argument; the name alone when none does.
QVariant argumentoDe(const QString &alvo)
{
    for (const QList<ItemMenu> *tabela : {&TabelaMenuPrincipal(), &TabelaPmFinanceiro()})
        for (const ItemMenu &i : *tabela)
            if (i.alvo == alvo) return ArgumentoDoItem(i);
    return {};
}

// Opens the screen registered as `alvo` and hands it, once shown, to `teste`;
// the screen is closed afterwards. False when nothing showed.
bool NaTela(const QString &alvo, const std::function<void(QDialog *)> &teste)
{
    bool viu = false;
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *tela = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!tela) return;
        vigia.stop();
        viu = true;
        teste(tela);
        tela->done(QDialog::Rejected);
    });
    vigia.start();
    ExecutaAcao(alvo, nullptr, argumentoDe(alvo));
    return viu;
}

class FiltrosRecusados : public teste::ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        RegistraTelasDoPrograma();
        respostaPergunta = BotaoSim;
        relatorio::DefineDesvioImpressao([this](const relatorio::Documento &, const relatorio::DestinoImpressao &) {
            ++emitidos;
        });
    }
    void TearDown() override
    {
        relatorio::DefineDesvioImpressao({});
        ComBanco::TearDown();
    }

    // After `aciona`, the one message is the field's own refusal, naming it,
    // and nothing was printed.
    void confereRecusa(QLineEdit *campo, const std::function<void()> &aciona, const QString &onde)
    {
        const QString antes = campo->displayText();
        campo->setText(textoRecusado(campo));
        const QString recusa = RecusaDoCampo(campo);
        EXPECT_TRUE(recusa.startsWith(QStringLiteral("Data inválida em \"")) ||
                    recusa.startsWith(QStringLiteral("Hora inválida em \"")))
            << onde.toStdString() << ": the refusal names no field: " << recusa.toStdString();
        mensagens.clear();
        const int impressos = emitidos;
        aciona();
        QStringList ditas;
        for (const auto &m : mensagens) ditas << m.first;
        EXPECT_EQ(mensagens.size(), 1u) << onde.toStdString() << ": " << ditas.join(QStringLiteral(" | ")).toStdString();
        if (!mensagens.empty()) {
            EXPECT_EQ(mensagens.front().first, recusa) << onde.toStdString();
        }
        EXPECT_EQ(emitidos, impressos) << onde.toStdString() << ": printed with a refused filter";
        campo->setText(antes);
    }

    int emitidos = 0;
};

}  // namespace

TEST_F(FiltrosRecusados, CadaRelatorioDoMenuRecusaGerarEExcel)
{
    QStringList alvos;
    for (const QList<ItemMenu> *tabela : {&TabelaMenuPrincipal(), &TabelaPmFinanceiro()})
        for (const ItemMenu &i : *tabela)
            if ((i.alvo.startsWith(QStringLiteral("TFrmRel")) || i.alvo == QStringLiteral("TFrmEmissaoRecibo")) &&
                !alvos.contains(i.alvo) && AcaoDisponivel(i.alvo))
                alvos << i.alvo;
    ASSERT_GE(alvos.size(), 35);
    int campos = 0;
    for (const QString &alvo : alvos) {
        SCOPED_TRACE(alvo.toStdString());
        const bool abriu = NaTela(alvo, [&](QDialog *janela) {
            auto *tela = qobject_cast<TFrmRelatorioPadrao *>(janela);
            ASSERT_TRUE(tela) << "no report screen";
            for (QLineEdit *campo : camposDigitaveis(tela)) {
                ++campos;
                const QString onde = alvo + u'.' + campo->objectName();
                confereRecusa(campo, [tela] { tela->btGerarClick(); }, onde + QStringLiteral(" Gerar"));
                EXPECT_TRUE(tela->btGerar->isEnabled() || alvo == QStringLiteral("TFrmEmissaoRecibo")) << onde.toStdString();
                if (tela->Button1)
                    confereRecusa(campo, [tela] { tela->Button1Click(); }, onde + QStringLiteral(" Excel"));
            }
        });
        EXPECT_TRUE(abriu);
    }
    EXPECT_GE(campos, 50) << "the menu's reports hold their period fields";
}

// The lists that search on typed dates or months: the search is refused the
// same way, the grid left as it was.
TEST_F(FiltrosRecusados, CadaBuscaPorDataRecusaODigitadoQueOCampoRecusa)
{
    const struct {
        const char *alvo, *campo, *botao;  // botao: object name or caption; none: the list's own search
    } casos[] = {
        {"TFrmRemessaBanco", "edVencimentoFim", "btBuscar"},
        {"TFrmVencimentoDiarioBoleto", "edAte", "btBuscar"},
        {"TfrmCaixaEnviadoTablet", "edDataFim", "Buscar"},
        {"TFrmConferenciaCaixa", "edDataFim", "Buscar"},
        {"TFrmControleCartoes", "edVencimentoFim", "Buscar"},
        {"TFrmConciliacaoBancariaManual", "edFinal", "Buscar"},
        {"TFrmMovCheque", "edVencimentoAte", "Buscar"},
        {"TFrmMovContaCorrente", "edVencimentoFim", "Buscar"},
        {"TFrmPgto", "edVencimentoAte", "Buscar"},
        {"TFrmRecPag", "edVencimentoAte", nullptr},
        {"TFrmFuneral", "edSepAte", nullptr},
        {"TFrmArqAssocCancelado", "edDtFinal", "Buscar"},
        {"TFrmCobranca", "edFinal", "btBuscar"},
        {"TFrmConReqConsulta", "edAte", "btBuscar"},
        {"TFrmMonitorExportacao", "edReferente", "btCarregar"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.alvo);
        ASSERT_TRUE(AcaoDisponivel(QString::fromLatin1(c.alvo)));
        const bool abriu = NaTela(QString::fromLatin1(c.alvo), [&](QDialog *tela) {
            auto *campo = tela->findChild<QLineEdit *>(QString::fromLatin1(c.campo));
            ASSERT_TRUE(campo);
            ASSERT_FALSE(textoRecusado(campo).isEmpty()) << "not a date, month or hour field";
            if (!c.botao) {
                auto *lista = qobject_cast<TFrmPadrao *>(tela);
                ASSERT_TRUE(lista);
                confereRecusa(campo, [lista] { lista->Pesquisa(); }, QString::fromLatin1(c.alvo));
                return;
            }
            QAbstractButton *botao = nullptr;
            for (QAbstractButton *b : tela->findChildren<QAbstractButton *>())
                if (b->objectName() == QString::fromLatin1(c.botao) ||
                    b->text().remove(u'&') == QString::fromLatin1(c.botao))
                    botao = b;
            ASSERT_TRUE(botao);
            confereRecusa(campo, [botao] { botao->click(); }, QString::fromLatin1(c.alvo));
        });
        EXPECT_TRUE(abriu);
    }
}
