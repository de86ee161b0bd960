// Typing right after a click, as a user does: the value shown is replaced,
// masked edits fill from their first blank, and a text that is no number is
// refused on exit instead of turning into 0,00.

#include "core/components/data.h"
#include "core/components/editnumerico.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "colavalor.h"
#include "janelateste.h"

#include <QClipboard>
#include <QLabel>

#include <functional>
#include <string>

using namespace velkor;
using velkor::teste::JanelaTeste;

namespace {
// A click near the right end of the field, past anything shown in it.
void clicaNoFim(QLineEdit *e) { QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2)); }

QLineEdit *mascarada(QWidget *pai, const QString &mascara)
{
    auto *e = new QLineEdit(pai);
    e->setInputMask(mascara);
    return e;
}

TZNEdit *decimal(QWidget *pai)
{
    auto *e = new TZNEdit(pai);
    e->SomenteNumero = true;
    e->FormataDec = true;
    e->QtdeCasaDec = 2;
    return e;
}

TeditNumerico *numerico(QWidget *pai)
{
    auto *e = new TeditNumerico(pai);
    e->MostraTexto = true;
    return e;
}
}  // namespace

class Clique : public JanelaTeste {
protected:
    // One case after another in the same window: a control added to a shown
    // window appears when the event loop runs.
    QLineEdit *mostra(QLineEdit *e)
    {
        monta(e);
        QCoreApplication::processEvents();
        EXPECT_TRUE(e->isVisible());
        return e;
    }
};

TEST_F(Clique, DigitarDepoisDeClicarGuardaODigitado)
{
    struct Caso {
        const char *nome;
        std::function<QLineEdit *(QWidget *)> cria;
        const char *inicial;  // what a screen put in the field
        const char *digitado;
        const char *aposClique;  // the text right after typing
        const char *naSaida;     // after Tab
    } casos[] = {
        {"valor em TeditNumerico", numerico, "0,00", "1234,56", "1234,56", "1.234,56"},
        {"valor em TZNEdit decimal", decimal, "0,00", "1234,56", "1234,56", "1.234,56"},
        {"nome preenchido pelo sistema", [](QWidget *p) { return new TZNEdit(p); }, "RAZAO LTDA", "ASSIST TESTE",
         "ASSIST TESTE", "ASSIST TESTE"},
        {"CNPJ", [](QWidget *p) { return mascarada(p, QStringLiteral("99.999.999/9999-99;_")); }, "",
         "12345678000195", "12.345.678/0001-95", "12.345.678/0001-95"},
        {"CEP em TZNEdit",
         [](QWidget *p) {
             auto *e = new TZNEdit(p);
             e->setInputMask(QStringLiteral("99.999-999;_"));
             return e;
         },
         "", "13045000", "13.045-000", "13.045-000"},
        {"CEP começado", [](QWidget *p) { return mascarada(p, QStringLiteral("99.999-999;_")); }, "13", "045000",
         "13.045-000", "13.045-000"},
        {"telefone", [](QWidget *p) { return mascarada(p, QStringLiteral("(99) 9999-9999;_")); }, "", "1932221234",
         "(19) 3222-1234", "(19) 3222-1234"},
        {"data", [](QWidget *p) { return new TData(p); }, "", "05032020", "05/03/2020", "05/03/2020"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QLineEdit *e = mostra(c.cria(janela.get()));
        e->setText(QString::fromUtf8(c.inicial));
        antes->setFocus(Qt::OtherFocusReason);
        clicaNoFim(e);
        ASSERT_EQ(QApplication::focusWidget(), e);
        QTest::keyClicks(e, QString::fromUtf8(c.digitado));
        EXPECT_EQ(e->displayText(), QString::fromUtf8(c.aposClique));
        sai(e);
        EXPECT_EQ(e->displayText(), QString::fromUtf8(c.naSaida));
        EXPECT_TRUE(mensagens.empty()) << textos().join(u'|').toStdString();
        delete e;
        delete depois;
    }
}

TEST_F(Clique, SegundoCliqueNoCampoPosicionaOCursor)
{
    // Only the click that enters selects: the next one places the cursor to
    // correct one digit.
    auto *e = monta(numerico(janela.get()));
    e->setText(QStringLiteral("150,00"));
    clicaNoFim(e);
    EXPECT_EQ(e->selectedText(), QStringLiteral("150,00"));
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
    EXPECT_FALSE(e->hasSelectedText());
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, QStringLiteral("5"));
    EXPECT_EQ(e->text(), QStringLiteral("150,05"));
}

TEST_F(Clique, TextoQueNaoEValorERecusadoNaSaida)
{
    struct Caso {
        const char *nome;
        std::function<QLineEdit *(QWidget *)> cria;
    } casos[] = {{"TeditNumerico", numerico}, {"TZNEdit decimal", decimal}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        QLineEdit *e = mostra(c.cria(janela.get()));
        e->setText(QStringLiteral("0,00"));
        entra(e);
        QTest::keyClick(e, Qt::Key_End);  // after the zero shown, as a click used to leave it
        QTest::keyClicks(e, QStringLiteral("1234,56"));
        ASSERT_EQ(e->text(), QStringLiteral("0,001234,56"));
        sai(e);
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("\"0,001234,56\" não é um valor válido.")))
            << mensagens[0].first.toStdString();
        EXPECT_EQ(mensagens[0].second, MsgInformacao);
        EXPECT_EQ(QApplication::focusWidget(), e) << "de volta ao campo";
        EXPECT_EQ(e->text(), QStringLiteral("0,001234,56")) << "o texto fica para ser corrigido, nunca 0,00";

        // Corrected, it leaves formatted.
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("1234,56"));
        sai(e);
        EXPECT_EQ(e->text(), QStringLiteral("1.234,56"));
        EXPECT_EQ(mensagens.size(), 1u);
        delete e;
        delete depois;
    }
}

// What is wired to the end of the editing never sees a text the field
// refuses: no editingFinished for it, so no handler reads it as zero or
// writes over it before the refusal, which names the field by its caption
// and leaves the text for correction; a readable text finishes as usual.
TEST_F(Clique, ValorRecusadoNaoTerminaAEdicaoENomeiaOCampo)
{
    struct Caso {
        const char *digitado;
        const char *recusa;  // nullptr: taken
    };
    const Caso casos[] = {
        {"10,555", "\"10,555\" em \"Desconto\" tem mais de 2 casas decimais: digite o valor com no máximo 2 casas "
                   "decimais (ele não é arredondado)."},
        {"1,2,50", "\"1,2,50\" em \"Desconto\" não é um valor válido.\nDigite somente números, com a vírgula antes das "
                   "casas decimais."},
        {"10,5", nullptr},
    };
    const struct {
        const char *nome;
        std::function<QLineEdit *(QWidget *)> cria;
    } campos[] = {{"TeditNumerico", numerico}, {"TZNEdit decimal", decimal}};
    for (const auto &f : campos)
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(f.nome) + " " + c.digitado);
            mensagens.clear();
            auto *rotulo = new QLabel(QStringLiteral("&Desconto:"), janela.get());
            layout->addWidget(rotulo);
            QLineEdit *e = mostra(f.cria(janela.get()));
            rotulo->setBuddy(e);
            QStringList vistos;
            QObject::connect(e, &QLineEdit::editingFinished, e, [&vistos, e] { vistos << e->text(); });
            entra(e);
            QTest::keyClicks(e, QString::fromUtf8(c.digitado));
            sai(e);
            if (c.recusa) {
                EXPECT_TRUE(vistos.isEmpty()) << vistos.join(u'|').toStdString();
                EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.recusa)});
                EXPECT_EQ(QApplication::focusWidget(), e);
                EXPECT_EQ(e->text(), QString::fromUtf8(c.digitado));
            } else {
                EXPECT_EQ(vistos, QStringList{QString::fromUtf8(c.digitado)});
                EXPECT_TRUE(mensagens.empty());
            }
            delete rotulo;
            delete e;
            delete depois;
        }
}

// A pasted amount keeps its dots, which are thousands marks only between
// whole groups of three digits: "150.50", "1.5" or "1.23456" is refused on
// leaving, naming the field, and stays as pasted (never 15.050,00); the
// well-formed ones are read and shown as meant. Ctrl+V and the context
// menu's paste alike.
TEST_F(Clique, ValorColadoComPontoSoSeparaMilhares)
{
    const struct {
        const char *colado;
        const char *mostrado;  // nullptr: refused
    } casos[] = {{"150.50", nullptr},    {"1.5", nullptr},          {"1.23456", nullptr}, {"1,234.56", nullptr},
                 {"12.34", nullptr},     {"1.234,56", "1.234,56"}, {"12.345", "12.345,00"},
                 {"1.234.567,8", "1.234.567,80"}};
    const struct {
        const char *nome;
        std::function<QLineEdit *(QWidget *)> cria;
        bool ctrlV;
    } campos[] = {{"TZNEdit decimal, Ctrl+V", decimal, true},
                  {"TZNEdit decimal, menu", decimal, false},
                  {"TeditNumerico, Ctrl+V", numerico, true},
                  {"TeditNumerico, menu", numerico, false}};
    for (const auto &f : campos)
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(f.nome) + " " + c.colado);
            mensagens.clear();
            auto *rotulo = new QLabel(QStringLiteral("&Valor:"), janela.get());
            layout->addWidget(rotulo);
            QLineEdit *e = mostra(f.cria(janela.get()));
            rotulo->setBuddy(e);
            e->setText(QStringLiteral("0,00"));
            QStringList vistos;
            QObject::connect(e, &QLineEdit::editingFinished, e, [&vistos, e] { vistos << e->text(); });
            entra(e);
            QApplication::clipboard()->setText(QString::fromLatin1(c.colado));
            if (f.ctrlV)
                QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            else
                e->paste();
            ASSERT_EQ(e->text(), QString::fromLatin1(c.colado));
            sai(e);
            if (c.mostrado) {
                EXPECT_EQ(e->text(), QString::fromLatin1(c.mostrado));
                EXPECT_EQ(vistos.size(), 1);
                EXPECT_TRUE(mensagens.empty()) << textos().join(u'|').toStdString();
            } else {
                EXPECT_TRUE(vistos.isEmpty()) << vistos.join(u'|').toStdString();
                EXPECT_EQ(textos(), QStringList{QStringLiteral("\"%1\" em \"Valor\" não é um valor válido.\nDigite "
                                                               "somente números, com a vírgula antes das casas "
                                                               "decimais.\nO ponto só separa os milhares, em grupos "
                                                               "de três algarismos (1.234,56).")
                                                    .arg(QString::fromLatin1(c.colado))});
                EXPECT_EQ(QApplication::focusWidget(), e);
                EXPECT_EQ(e->text(), QString::fromLatin1(c.colado)) << "as pasted, never 15.050,00";
            }
            delete rotulo;
            delete e;
            delete depois;
        }
}

namespace {
// An amount field of either kind declared as `regra` says (sign, empty).
QLineEdit *campoValor(QWidget *pai, bool numericoComum, const RegraValor &regra)
{
    if (numericoComum) {
        auto *e = numerico(pai);
        e->ComSinal = regra.comSinal;
        e->AceitaVazio = regra.aceitaVazio;
        return e;
    }
    auto *e = decimal(pai);
    e->ComSinal = regra.comSinal;
    e->AceitaVazio = regra.aceitaVazio;
    return e;
}
}  // namespace

// No key types "-", but a paste brings one: an amount field takes a sign
// only when declared signed, and otherwise refuses the pasted text on
// leaving and before a save, naming the field and saying why, as it stays
// for correction. A signed field reads "-12,90" as typed.
TEST_F(Clique, ValorComSinalSoNoCampoDeclarado)
{
    const struct {
        const char *colado;
        bool comSinal;
        const char *mostrado;  // nullptr: refused
    } casos[] = {
        {"-300,00", false, nullptr}, {"-150", false, nullptr},     {"+5,00", false, nullptr},
        {"- 55,90", false, nullptr}, {"300,00", false, "300,00"}, {"-12,90", true, "-12,90"},
        {"-1.234,5", true, "-1.234,50"}, {"12,90", true, "12,90"}, {"--12,90", true, nullptr},
    };
    for (bool comum : {false, true})
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(comum ? "TeditNumerico " : "TZNEdit decimal ") + c.colado +
                         (c.comSinal ? " com sinal" : ""));
            mensagens.clear();
            auto *rotulo = new QLabel(QStringLiteral("&Unitário:"), janela.get());
            layout->addWidget(rotulo);
            QLineEdit *e = mostra(campoValor(janela.get(), comum, RegraValor{2, c.comSinal, false}));
            rotulo->setBuddy(e);
            e->setText(QStringLiteral("0,00"));
            entra(e);
            QApplication::clipboard()->setText(QString::fromLatin1(c.colado));
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(e->text(), QString::fromLatin1(c.colado));
            // Saved by Enter on Gravar, before leaving: refused the same.
            EXPECT_EQ(ConfereValores(janela.get()), c.mostrado != nullptr);
            const QStringList antesDeSair = textos();
            mensagens.clear();
            ASSERT_EQ(QApplication::focusWidget(), e);
            sai(e);
            if (c.mostrado) {
                EXPECT_TRUE(antesDeSair.isEmpty()) << antesDeSair.join(u'|').toStdString();
                EXPECT_TRUE(mensagens.empty()) << textos().join(u'|').toStdString();
                EXPECT_EQ(e->text(), QString::fromLatin1(c.mostrado));
            } else {
                QString esperado = QStringLiteral("\"%1\" em \"Unitário\" não é um valor válido.\nDigite somente "
                                                  "números, com a vírgula antes das casas decimais.")
                                       .arg(QString::fromLatin1(c.colado));
                if (QByteArray(c.colado).contains('.'))
                    esperado += QStringLiteral("\nO ponto só separa os milhares, em grupos de três algarismos "
                                               "(1.234,56).");
                if (!c.comSinal)
                    esperado += QStringLiteral("\nEste campo não leva sinal: o valor não pode ser negativo.");
                EXPECT_EQ(antesDeSair, QStringList{esperado});
                EXPECT_EQ(textos(), QStringList{esperado});
                EXPECT_EQ(QApplication::focusWidget(), e);
                EXPECT_EQ(e->text(), QString::fromLatin1(c.colado)) << "as pasted, for correction";
            }
            delete rotulo;
            delete e;
            delete depois;
        }
}

// The "-" key types nothing into an amount field, signed or not: a sign
// comes only by a paste.
TEST_F(Clique, TeclaDeMenosNaoDigitaSinal)
{
    for (bool numericoComum : {false, true}) {
        SCOPED_TRACE(numericoComum ? "TeditNumerico" : "TZNEdit decimal");
        QLineEdit *e = mostra(numericoComum ? static_cast<QLineEdit *>(numerico(janela.get())) : decimal(janela.get()));
        entra(e);
        QTest::keyClicks(e, QStringLiteral("-300,00"));
        EXPECT_EQ(e->text(), QStringLiteral("300,00"));
        delete e;
        delete depois;
    }
}

// An emptied amount is 0,00 only where the field may be empty; a field that
// may not stays empty on leaving (never a silent 0,00) and is refused before
// a save, naming it, with the focus on it.
TEST_F(Clique, ValorVazioSoOndeOCampoAceita)
{
    for (bool comum : {false, true})
        for (bool aceitaVazio : {false, true})
            for (bool colagemVazia : {false, true}) {
                SCOPED_TRACE(std::string(comum ? "TeditNumerico" : "TZNEdit decimal") + (aceitaVazio ? " aceita vazio" : " exige valor") +
                             (colagemVazia ? ", colagem sem número" : ", apagado"));
                mensagens.clear();
                auto *rotulo = new QLabel(QStringLiteral("&Valor:"), janela.get());
                layout->addWidget(rotulo);
                QLineEdit *e = mostra(campoValor(janela.get(), comum, RegraValor{2, false, aceitaVazio}));
                rotulo->setBuddy(e);
                e->setText(QStringLiteral("89,90"));
                entra(e);
                QTest::keyClick(e, Qt::Key_Delete);
                if (colagemVazia) {  // the emptied field, then a paste that brings nothing
                    QApplication::clipboard()->setText(QString());
                    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
                }
                ASSERT_EQ(e->text(), QString());
                sai(e);
                EXPECT_TRUE(mensagens.empty()) << textos().join(u'|').toStdString();
                EXPECT_EQ(e->text(), aceitaVazio ? QStringLiteral("0,00") : QString());
                EXPECT_EQ(ConfereValores(janela.get()), aceitaVazio);
                if (!aceitaVazio) {
                    EXPECT_EQ(textos(), QStringList{teste::RecusaDeVazio(QStringLiteral("Valor"))});
                    EXPECT_EQ(QApplication::focusWidget(), e);
                }
                delete rotulo;
                delete e;
                delete depois;
            }
}

// A caption whose buddy is the box holding the field beside a note names
// the field's refusal; the nearest caption wins.
TEST_F(Clique, RecusaNomeiaRotuloDaCaixaDoCampo)
{
    mensagens.clear();
    auto *rotulo = new QLabel(QStringLiteral("% Desc."), janela.get());
    layout->addWidget(rotulo);
    auto *caixa = new QWidget(janela.get());
    auto *h = new QHBoxLayout(caixa);
    auto *e = decimal(caixa);
    h->addWidget(e);
    h->addWidget(new QLabel(QStringLiteral("(Somente sobre a mensalidade)"), caixa));
    rotulo->setBuddy(caixa);
    monta(caixa);
    EXPECT_EQ(RotuloDoCampo(e), QStringLiteral("% Desc."));
    entra(e);
    QApplication::clipboard()->setText(QStringLiteral("150.50"));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    sai(e);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("\"150.50\" em \"% Desc.\" não é um valor válido.")))
        << mensagens[0].first.toStdString();
    auto *proprio = new QLabel(QStringLiteral("Desconto"), caixa);
    proprio->setBuddy(e);
    EXPECT_EQ(RotuloDoCampo(e), QStringLiteral("Desconto"));
}
