#include "core/components/comportamento.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/editnumerico.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/zncompetencia.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/base/locale.h"
#include "core/shell/teclado.h"
#include "janelateste.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QLineEdit>

#include <functional>

using namespace velkor;
using velkor::teste::JanelaTeste;

TEST(FormataDecimal, Casos)
{
    struct {
        const char *texto;
        int casas;
        const char *esperado;
    } casos[] = {
        {"1234,5", 2, "1.234,50"}, {"", 2, "0,00"},          {"abc", 2, "0,00"},         {"1.234,5", 2, "1.234,50"},
        {"0,005", 2, "0,01"},      {"1234567,891", 3, "1.234.567,891"}, {"12", 0, "12"}, {"-5,5", 1, "-5,5"},
        {"x", 0, "0"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormataDecimal(QString::fromLatin1(c.texto), c.casas), QString::fromLatin1(c.esperado)) << c.texto;
}

class Edits : public JanelaTeste {};

TEST_F(Edits, ZNEditSomenteNumero)
{
    auto *e = monta(new TZNEdit(janela.get()));
    e->SomenteNumero = true;
    entra(e);
    QTest::keyClicks(e, QStringLiteral("12a3.4"));
    EXPECT_EQ(e->text(), QStringLiteral("123,4"));  // the dot shows as the decimal comma
    e->clear();
    e->BloqueiaVirgula = true;
    QTest::keyClicks(e, QStringLiteral("1,2.3x"));
    EXPECT_EQ(e->text(), QStringLiteral("123"));
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("12"));

    // Enter is no typing: it reaches the edit.
    QSignalSpy enter(e, &QLineEdit::returnPressed);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(enter.count(), 1);
    // Clipboard keys pass, other shortcuts do not.
    QApplication::clipboard()->setText(QStringLiteral("34"));
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), QStringLiteral("1234"));
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(e->selectedText(), QString());
}

TEST_F(Edits, ZNEditSomenteLetrasEDigitos)
{
    auto *e = monta(new TZNEdit(janela.get()));
    e->BloqueiaVirgula = true;
    entra(e);
    QTest::keyClicks(e, QStringLiteral("Ab 1-"));
    QTest::sendKeyEvent(QTest::Click, e, Qt::Key_Ccedilla, QStringLiteral("ç"), Qt::NoModifier);
    QTest::keyClicks(e, QStringLiteral(",Z"));
    EXPECT_EQ(e->text(), QStringLiteral("Ab1Z"));
}

TEST_F(Edits, ZNEditDecimalFormatado)
{
    auto *e = monta(new TZNEdit(janela.get()));
    e->SomenteNumero = true;
    e->FormataDec = true;
    e->QtdeCasaDec = 2;
    e->AceitaVazio = true;  // an amount whose absence means none
    entra(e);
    sai(e);
    EXPECT_EQ(e->text(), QStringLiteral("0,00"));  // left empty

    entra(e);
    EXPECT_EQ(e->selectedText(), QStringLiteral("0,00"));
    QTest::keyClicks(e, QStringLiteral("1234,5"));
    sai(e);
    EXPECT_EQ(e->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(QApplication::focusWidget(), depois);

    entra(e);
    EXPECT_EQ(e->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("1.234,50"));
    sai(e);

    e->setText(QStringLiteral("99,1"));  // a screen fills it
    EXPECT_EQ(e->text(), QStringLiteral("99,10"));
    EXPECT_TRUE(mensagens.empty());

    // The thousands dot typed becomes a comma; the last comma is the decimal
    // mark and the value is read and shown as meant, also when saved by
    // Enter on Gravar before leaving. Incomplete groups are refused.
    struct Caso {
        const char *digitado, *mostrado;  // nullptr: refused
    };
    for (const Caso &c : {Caso{"1.234,56", "1.234,56"}, Caso{"1.234.567,8", "1.234.567,80"}, Caso{"12.5", "12,50"},
                          Caso{"1.2,50", nullptr}}) {
        SCOPED_TRACE(c.digitado);
        mensagens.clear();
        entra(e);
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(c.digitado));
        EXPECT_EQ(ConfereValores(janela.get()), c.mostrado != nullptr);
        EXPECT_EQ(ValorLegivel(e->text(), 2), c.mostrado != nullptr);
        sai(e);
        if (c.mostrado) {
            EXPECT_EQ(e->text(), QString::fromLatin1(c.mostrado));
            EXPECT_TRUE(mensagens.empty());
        } else {
            EXPECT_FALSE(mensagens.empty());
            e->setText(QStringLiteral("0"));
        }
    }
}

TEST_F(Edits, ZNEditValidaEmail)
{
    auto *e = monta(new TZNEdit(janela.get()));
    e->ValidaEmail = true;
    entra(e);
    sai(e);
    EXPECT_TRUE(mensagens.empty());  // empty text is not checked

    entra(e);
    QTest::keyClicks(e, QStringLiteral("joao@a.br"));
    sai(e);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Email inválido, por favor verifique")});
    EXPECT_EQ(QApplication::focusWidget(), e);  // focus back
    EXPECT_EQ(e->text(), QStringLiteral("joao@a.br"));

    e->setText(QStringLiteral("joao@empresa.com.br"));
    sai(e);
    EXPECT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), depois);
}

TEST_F(Edits, ZNEditF2ClicaConsulta)
{
    auto *botao = new QPushButton(janela.get());
    botao->setFocusPolicy(Qt::NoFocus);  // a lookup button is not a tab stop
    auto *e = monta(new TZNEdit(janela.get()));
    e->btConsulta = botao;
    QSignalSpy cliques(botao, &QPushButton::clicked);
    entra(e);
    QTest::keyClick(e, Qt::Key_F2);
    EXPECT_EQ(cliques.count(), 1);
}

namespace {
// An amount with two decimals and no sign, as CriaEditDecimal makes it.
QLineEdit *valorDecimal(QWidget *p)
{
    auto *e = new TZNEdit(p);
    e->SomenteNumero = e->FormataDec = true;
    e->QtdeCasaDec = 2;
    return e;
}
// A whole number, as CriaEditNumero makes it.
QLineEdit *numeroInteiro(QWidget *p)
{
    auto *e = new TZNEdit(p);
    e->SomenteNumero = e->BloqueiaVirgula = true;
    return e;
}
QLineEdit *campoData(QWidget *p) { return new TData(p); }
QLineEdit *campoCompetencia(QWidget *p) { return new TZNCompetencia(p); }
QLineEdit *campoHora(QWidget *p) { return new TZNHora(p); }
QLineEdit *campoHoraSegundos(QWidget *p) { return new TZNHora(p, TZNHora::ComSegundos); }

// A field, what is typed into it and the refusal that names it.
struct CampoRecusado {
    const char *nome;
    std::function<QLineEdit *(QWidget *)> cria;
    const char *digitado, *mensagem;
};
}  // namespace

class DataEdit : public JanelaTeste {
protected:
    void SetUp() override
    {
        JanelaTeste::SetUp();
        TData::DefineHoje(QDate(2020, 6, 15));
    }
    void TearDown() override
    {
        TData::DefineHoje(QDate());
        JanelaTeste::TearDown();
    }
};

TEST_F(DataEdit, CompletaERecusa)
{
    struct {
        const char *digitado, *resultado, *mensagem;
    } casos[] = {
        {"5", "05/06/2020", nullptr},           // month and year of today
        {"05/03", "05/03/2020", nullptr},
        {"29/02/2020", "29/02/2020", nullptr},
        {"01/01/00", "01/01/2000", nullptr},  // two-digit years slide around 2020: up to 2040 ahead,
        {"01/01/19", "01/01/2019", nullptr},  // the rest in the previous century
        {"01/01/20", "01/01/2020", nullptr},
        {"01/01/21", "01/01/2021", nullptr},
        {"01/01/40", "01/01/2040", nullptr},
        {"01/01/41", "01/01/1941", nullptr},
        {"01/01/45", "01/01/1945", nullptr},
        {"01/01/99", "01/01/1999", nullptr},
        {"01/01/1923", "01/01/1923", nullptr},  // four digits stand as typed
        // refused: kept as typed, for the correction (emptied, it would read as no date)
        {"  /03/2020", "  /03/2020", "Data inválida."},
        {"31/02/2020", "31/02/2020", "Data inválida."},
        {"", "  /  /    ", nullptr},
    };
    auto *d = monta(new TData(janela.get()));
    EXPECT_EQ(d->toolTip(), QStringLiteral("Pressione a tecla F2 para preencher com a data do dia."));
    for (const auto &c : casos) {
        mensagens.clear();
        d->clear();
        entra(d);
        d->setText(QString::fromLatin1(c.digitado));
        sai(d);
        EXPECT_EQ(d->texto(), QString::fromLatin1(c.resultado)) << c.digitado;
        if (c.mensagem) {
            EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.digitado;
            EXPECT_EQ(QApplication::focusWidget(), d) << c.digitado;
        } else {
            EXPECT_TRUE(mensagens.empty()) << c.digitado;
            EXPECT_EQ(QApplication::focusWidget(), depois) << c.digitado;
        }
    }
}

TEST_F(DataEdit, DiaDigitadoSozinho)
{
    auto *d = monta(new TData(janela.get()));
    entra(d);
    QTest::keyClicks(d, QStringLiteral("5"));
    sai(d);
    EXPECT_EQ(d->texto(), QStringLiteral("05/06/2020"));
}

TEST_F(DataEdit, LimitesDeAno)
{
    auto *d = monta(new TData(janela.get()));
    struct {
        int superior, inferior;
        const char *data;
        bool aceita;
        const char *mensagem;
    } casos[] = {
        {0, -1, "01/01/2021", false, "Somente é permitido lançar uma diferença superior a 0 ano(s)"},
        {0, -1, "31/12/2020", true, nullptr},
        {-1, 2, "01/01/2018", true, nullptr},
        {-1, 2, "31/12/2017", false, "Somente é permitido lançar uma diferença inferior a 2 ano(s)"},
        {-1, -1, "01/01/1900", true, nullptr},
    };
    for (const auto &c : casos) {
        d->clear();
        mensagens.clear();
        d->BloqAnoSuperior = c.superior;
        d->BloqAnoInferior = c.inferior;
        entra(d);
        d->setText(QString::fromLatin1(c.data));
        sai(d);
        EXPECT_EQ(d->texto(), QString::fromLatin1(c.data)) << c.data << ": a refused year is kept for the correction";
        EXPECT_EQ(QApplication::focusWidget() == d, !c.aceita) << c.data;
        if (c.mensagem)
            EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.data;
        else
            EXPECT_TRUE(mensagens.empty()) << c.data;
    }
}

// A birth date's field: a one- or two-digit year is read in the past (the
// latest year that keeps the date on or before today), and a whole date
// after today or before 1900 is refused and kept for the correction.
TEST_F(DataEdit, NascimentoNuncaDepoisDeHoje)
{
    TData::DefineHoje(QDate(2026, 12, 17));
    auto *d = monta(new TData(janela.get()));
    d->Nascimento = true;
    struct {
        const char *digitado, *resultado, *mensagem;
    } casos[] = {
        {"010145", "01/01/1945", nullptr},  // the general window would give 2045
        {"050340", "05/03/1940", nullptr},
        {"010126", "01/01/2026", nullptr},  // this year, before today
        {"171226", "17/12/2026", nullptr},  // today itself
        {"181226", "18/12/1926", nullptr},  // this year's would be tomorrow
        {"010100", "01/01/2000", nullptr},
        {"290200", "29/02/2000", nullptr},
        {"01011945", "01/01/1945", nullptr},  // four digits stand as typed
        {"01012045", "01/01/2045", "Data posterior a hoje: 01/01/2045."},
        {"18122026", "18/12/2026", "Data posterior a hoje: 18/12/2026."},
        {"0101945", "01/01/945 ", "Data anterior a 1900: 01/01/0945."},  // a digit short: kept as typed
        {"31121899", "31/12/1899", "Data anterior a 1900: 31/12/1899."},
        {"01011900", "01/01/1900", nullptr},
        {"5", "05/12/2026", nullptr},  // month and year of today
        {"31", "31/  /    ", "Data posterior a hoje: 31/12/2026."},  // kept as typed,
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens.clear();
        d->clear();
        entra(d);
        QTest::keyClicks(d, QString::fromLatin1(c.digitado));
        sai(d);
        EXPECT_EQ(d->texto(), QString::fromLatin1(c.resultado));
        if (c.mensagem) {
            EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(QApplication::focusWidget(), d);
        } else {
            EXPECT_TRUE(mensagens.empty()) << textos().join(u' ').toStdString();
            EXPECT_EQ(QApplication::focusWidget(), depois);
        }
    }
    // Other date fields keep the window around the current year.
    auto *vencimento = new TData(janela.get());
    EXPECT_EQ(vencimento->confere(QStringLiteral("01/01/45")).texto, QStringLiteral("01/01/2045"));
}

TEST_F(DataEdit, AvisoAnoMantemAData)
{
    auto *d = monta(new TData(janela.get()));
    d->AvisoAno = true;
    entra(d);
    d->setText(QStringLiteral("10/10/2021"));
    sai(d);
    entra(d);
    d->setText(QStringLiteral("10/10/2019"));
    sai(d);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("O ano da data é maior do que o ano atual"),
                                     QStringLiteral("O ano da data é menor do que o ano atual")}));
    EXPECT_EQ(d->texto(), QStringLiteral("10/10/2019"));
}

TEST_F(DataEdit, F2PoeHojeEAvanca)
{
    auto *d = monta(new TData(janela.get()));
    entra(d);
    QTest::keyClick(d, Qt::Key_F2);
    EXPECT_EQ(d->texto(), QStringLiteral("15/06/2020"));
    EXPECT_EQ(QApplication::focusWidget(), depois);
}

TEST(ZNHora, Normaliza)
{
    struct {
        const char *texto, *esperado;  // empty: refused
    } casos[] = {
        {"  :  ", "  :  "}, {"07:  ", "07:00"}, {"  :30", "08:30"}, {"10:75", "10:59"}, {"7 :5 ", "07:05"},
        {"00:00", "00:00"}, {"23:59", "23:59"}, {"24:00", ""},       {"24:59", ""},     {"25:  ", ""},
        {"99:99", ""},
        // With seconds ("Hora do monitor"): the same rule for each part.
        {"  :  :  ", "  :  :  "}, {"07:  :  ", "07:00:00"}, {"10:30:75", "10:30:59"}, {"25:70:00", ""},
        {"23:59:59", "23:59:59"}, {"  :15:  ", "08:15:00"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TZNHora::NormalizaHora(QString::fromLatin1(c.texto)), QString::fromLatin1(c.esperado)) << c.texto;
}

TEST_F(DataEdit, ZNHoraNaSaida)
{
    auto *h = monta(new TZNHora(janela.get()));
    EXPECT_EQ(h->texto(), QStringLiteral("  :  "));
    entra(h);
    sai(h);
    EXPECT_EQ(h->texto(), QStringLiteral("  :  "));
    entra(h);
    QTest::keyClicks(h, QStringLiteral("07"));
    sai(h);
    EXPECT_EQ(h->texto(), QStringLiteral("07:00"));
    EXPECT_TRUE(mensagens.empty());

    entra(h);
    h->setText(QStringLiteral("23:59"));
    sai(h);
    EXPECT_EQ(h->texto(), QStringLiteral("23:59"));
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(QApplication::focusWidget(), depois);

    entra(h);
    h->setText(QStringLiteral("24:00"));
    sai(h);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Hora inválida.")});
    EXPECT_EQ(h->texto(), QStringLiteral("24:00")) << "kept for the correction";
    EXPECT_EQ(QApplication::focusWidget(), h) << "o foco volta para a hora recusada";
}

TEST(AnoDigitado, JanelaEmTornoDoAnoAtual)
{
    struct {
        const char *ano;
        QDate hoje;
        const char *esperado;
    } casos[] = {
        {"00", QDate(2025, 6, 15), "2000"}, {"19", QDate(2025, 6, 15), "2019"}, {"20", QDate(2025, 6, 15), "2020"},
        {"21", QDate(2025, 6, 15), "2021"}, {"45", QDate(2025, 6, 15), "2045"}, {"46", QDate(2025, 6, 15), "1946"},
        {"99", QDate(2025, 6, 15), "1999"}, {"5", QDate(2025, 6, 15), "2005"},  {" 7 ", QDate(2025, 6, 15), "2007"},
        {"05", QDate(2090, 1, 1), "2105"},  {"11", QDate(2090, 1, 1), "2011"},  {"10", QDate(2090, 1, 1), "2110"},
        {"", QDate(2025, 6, 15), "2025"},   {"1999", QDate(2025, 6, 15), "1999"}, {"202", QDate(2025, 6, 15), "0202"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CompletaAnoDigitado(QString::fromLatin1(c.ano), c.hoje), QString::fromLatin1(c.esperado))
            << c.ano << " em " << c.hoje.year();

    const QDate hoje(2025, 6, 15);
    EXPECT_EQ(lerDataDigitada(QStringLiteral("1/2/45"), hoje), QDate(2045, 2, 1));
    EXPECT_EQ(lerDataDigitada(QStringLiteral("01/02/46"), hoje), QDate(1946, 2, 1));
    EXPECT_EQ(lerDataDigitada(QStringLiteral("29/02/2024"), hoje), QDate(2024, 2, 29));
    for (const char *invalida : {"29/02/23", "31/04/2025", "01/02/202", "01/02", "1/2/3/4", "", "aa/02/2025"})
        EXPECT_FALSE(lerDataDigitada(QString::fromLatin1(invalida), hoje).isValid()) << invalida;
}

TEST(AnoDigitado, NascimentoNoPassado)
{
    const QDate hoje(2026, 12, 17);
    struct {
        const char *ano;
        int dia, mes;
        const char *esperado;
    } casos[] = {
        {"45", 1, 1, "1945"},  {"26", 1, 12, "2026"}, {"26", 17, 12, "2026"}, {"26", 31, 12, "1926"},
        {"27", 1, 1, "1927"},  {"00", 29, 2, "2000"}, {"5", 1, 1, "2005"},    {"", 1, 1, "2026"},
        {"1999", 1, 1, "1999"}, {"2045", 1, 1, "2045"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CompletaAnoNoPassado(QString::fromLatin1(c.ano), c.dia, c.mes, hoje), QString::fromLatin1(c.esperado))
            << c.ano << " " << c.dia << "/" << c.mes;
    EXPECT_EQ(MensagemDataFutura(QStringLiteral("Nasc."), QDate(2045, 1, 1)),
              QStringLiteral("Data posterior a hoje em \"Nasc.\": 01/01/2045."));
}

// A date, month or time the field refuses on leaving is named with the
// field's caption and what was typed, so that a save which leaves the field
// first (F5) says which field stopped it.
TEST_F(DataEdit, RecusaNomeiaOCampo)
{
    const CampoRecusado casos[] = {
        {"data", campoData, "31/02/2020", "Data inválida em \"Vencimento\": 31/02/2020."},
        {"competência", campoCompetencia, "13/2020", "Data inválida em \"Vencimento\": 13/2020."},
        {"hora", campoHora, "25:99", "Hora inválida em \"Vencimento\": 25:99."},
        {"hora com segundos", campoHoraSegundos, "25:70:00", "Hora inválida em \"Vencimento\": 25:70:00."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        auto *rotulo = new QLabel(QStringLiteral("&Vencimento:"), janela.get());
        layout->addWidget(rotulo);
        QLineEdit *e = monta(c.cria(janela.get()));
        rotulo->setBuddy(e);
        QCoreApplication::processEvents();  // a control added to a shown window appears then
        entra(e);
        e->setText(QString::fromLatin1(c.digitado));
        sai(e);
        EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(QApplication::focusWidget(), e);
        delete rotulo;
        delete e;
        delete depois;
    }
}

// The field's own check runs before anything else hears of the exit: a
// refused text gives no editingFinished and no exit signal, so no handler
// derives anything from it; a text taken gives each once, completed.
TEST_F(DataEdit, SaidaSoDepoisDaConferenciaDoCampo)
{
    const struct {
        const char *nome;
        std::function<QLineEdit *(QWidget *)> cria;
        const char *digitado, *completo;  // completo null: refused
    } casos[] = {
        {"data impossível", campoData, "31/09/2020", nullptr},
        {"data", campoData, "30/09/2020", "30/09/2020"},
        {"dia só", campoData, "5", "05/06/2020"},
        {"competência impossível", campoCompetencia, "13/2020", nullptr},
        {"competência", campoCompetencia, "3", "03/2020"},
        {"hora impossível", campoHora, "25:00", nullptr},
        {"meia-noite", campoHora, "00:00", "00:00"},
        {"valor com sinal", valorDecimal, "-300,00", nullptr},
        {"inteiro com sinal", numeroInteiro, "-3", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        QLineEdit *e = monta(c.cria(janela.get()));
        QCoreApplication::processEvents();
        QSignalSpy terminou(e, &QLineEdit::editingFinished);
        QStringList lidos;
        AoSairDoCampo(e, janela.get(), [&] { lidos << e->displayText(); });
        entra(e);
        QApplication::clipboard()->setText(QString::fromLatin1(c.digitado));
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Return);  // Enter finishes no refused editing either
        sai(e);
        if (c.completo) {
            EXPECT_TRUE(mensagens.empty()) << textos().join(u'|').toStdString();
            EXPECT_EQ(lidos, QStringList{QString::fromLatin1(c.completo)});
            EXPECT_GE(terminou.count(), 1);
            EXPECT_EQ(QApplication::focusWidget(), depois);
        } else {
            EXPECT_EQ(mensagens.size(), 1u) << textos().join(u'|').toStdString();
            EXPECT_TRUE(lidos.isEmpty()) << lidos.join(u'|').toStdString();
            EXPECT_EQ(terminou.count(), 0);
            EXPECT_EQ(QApplication::focusWidget(), e) << "the focus stays for the correction";
        }
        delete e;
        delete depois;
    }
}

// What a search or a report reads of a date, month or hour the user has not
// left (a shortcut, a button pressed from the keyboard) is what leaving would
// give it: a partial text completed, a refused one named (by its caption, or
// by its accessible name where no caption stands beside it) and never read
// as an empty field.
TEST_F(DataEdit, ConferenciaCompletaOuRecusaOQueOCampoNaoDeixou)
{
    const struct {
        const char *nome;
        std::function<QLineEdit *(QWidget *)> cria;
        const char *digitado, *completo, *recusa;  // completo null: refused
    } casos[] = {
        {"dia só", campoData, "5", "05/06/2020", nullptr},
        {"data impossível", campoData, "31112026", nullptr, "Data inválida em \"até\": 31/11/2026."},
        {"mês só", campoCompetencia, "3", "03/2020", nullptr},
        {"mês 13", campoCompetencia, "132026", nullptr, "Data inválida em \"até\": 13/2026."},
        {"hora só", campoHora, "7", "07:00", nullptr},
        {"hora 25", campoHora, "2570", nullptr, "Hora inválida em \"até\": 25:70."},
        {"segundos em branco", campoHoraSegundos, "1030", "10:30:00", nullptr},
        {"vazio", campoData, "", "  /  /    ", nullptr},
    };
    for (const bool porNome : {false, true})
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (porNome ? " (nome acessível)" : " (rótulo)"));
            mensagens.clear();
            QLabel *rotulo = nullptr;
            if (!porNome) {
                rotulo = new QLabel(QStringLiteral("até"), janela.get());
                layout->addWidget(rotulo);
            }
            QLineEdit *e = monta(c.cria(janela.get()));
            if (rotulo)
                rotulo->setBuddy(e);
            else
                e->setAccessibleName(QStringLiteral("até"));
            QCoreApplication::processEvents();  // a control added to a shown window appears then
            entra(e);
            QTest::keyClicks(e, QString::fromLatin1(c.digitado));  // typed, never left
            const bool aceito = ConfereDigitacao({e});
            EXPECT_EQ(aceito, c.completo != nullptr);
            if (c.completo) {
                EXPECT_TRUE(mensagens.empty()) << textos().join(u'|').toStdString();
                EXPECT_EQ(e->displayText(), QString::fromLatin1(c.completo));
            } else {
                EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.recusa)});
                EXPECT_EQ(QApplication::focusWidget(), e);
                EXPECT_EQ(ControleDoRotulo(janela.get(), QStringLiteral("até")), e);
            }
            delete rotulo;
            delete e;
            delete depois;
        }
}

// Cancelling never runs a field's check: the click on the window's cancel
// button is answered, the text left as it is; a save checks it, naming the
// field once, before anything is read.
TEST_F(DataEdit, CancelarNaoConfereOCampoEAGravacaoNomeiaUmaVez)
{
    const CampoRecusado casos[] = {
        {"data", campoData, "31/09/2020", "Data inválida em \"Vencimento\": 31/09/2020."},
        {"hora", campoHora, "25:00", "Hora inválida em \"Vencimento\": 25:00."},
        {"valor", valorDecimal, "-300,00", "\"-300,00\" em \"Vencimento\" não é um valor válido.\nDigite somente números, com a vírgula "
                       "antes das casas decimais.\nEste campo não leva sinal: o valor não pode ser negativo."},
        {"valor vazio", [](QWidget *p) {
             auto *e = new TeditNumerico(p);
             e->MostraTexto = true;
             return e;
         }, "", "Informe o valor em \"Vencimento\": o campo não pode ficar vazio.\nDigite 0,00 para um valor zero."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        auto *rotulo = new QLabel(QStringLiteral("&Vencimento:"), janela.get());
        layout->addWidget(rotulo);
        QLineEdit *e = monta(c.cria(janela.get()));
        rotulo->setBuddy(e);
        auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), janela.get());
        cancelar->setProperty(PropriedadeCancela, true);
        layout->addWidget(cancelar);
        QCoreApplication::processEvents();
        QSignalSpy cancelou(cancelar, &QPushButton::clicked);
        entra(e);
        e->selectAll();
        if (*c.digitado) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.digitado));
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClick(e, Qt::Key_Delete);
        }
        const QString digitado = e->displayText();
        ASSERT_EQ(QString(digitado).remove(u' '), QString::fromLatin1(c.digitado));
        QTest::mouseClick(cancelar, Qt::LeftButton);
        EXPECT_EQ(cancelou.count(), 1);
        EXPECT_TRUE(mensagens.empty()) << textos().join(u'|').toStdString();
        EXPECT_EQ(e->displayText(), digitado) << "left as typed";
        EXPECT_EQ(QApplication::focusWidget(), cancelar);

        // Not cancelled after all: the save names the field, once, and focuses it.
        EXPECT_FALSE(ConfereValores(janela.get()));
        EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(QApplication::focusWidget(), e);
        delete cancelar;
        delete rotulo;
        delete e;
        delete depois;
    }
}

// A whole-number field takes no sign, typed or pasted, as the amounts do; a
// negative the program shows (a stored value) is shown as it stands and kept
// until the user edits it.
TEST_F(Edits, NumeroInteiroRecusaSinalEMantemONegativoGuardado)
{
    auto *rotulo = new QLabel(QStringLiteral("&Carência:"), janela.get());
    layout->addWidget(rotulo);
    auto *e = monta(new TZNEdit(janela.get()));
    e->SomenteNumero = e->BloqueiaVirgula = true;
    rotulo->setBuddy(e);
    QCoreApplication::processEvents();
    const QString recusa = QStringLiteral("\"-6\" em \"Carência\" não é um valor válido.\nDigite somente números, sem "
                                          "vírgula nem sinal.\nEste campo não leva sinal: o valor não pode ser negativo.");
    entra(e);
    QTest::keyClicks(e, QStringLiteral("-6"));
    EXPECT_EQ(e->text(), QStringLiteral("6")) << "the key types no sign";
    e->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("-6"));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(e->text(), QStringLiteral("-6"));
    EXPECT_FALSE(ConfereValores(janela.get())) << "saved before leaving";
    EXPECT_EQ(textos(), QStringList{recusa});
    mensagens.clear();
    sai(e);
    EXPECT_EQ(textos(), QStringList{recusa});
    EXPECT_EQ(QApplication::focusWidget(), e);
    EXPECT_EQ(e->text(), QStringLiteral("-6")) << "as pasted, for correction";

    // A stored -6 is shown as it is and saved unchanged while nobody edits it.
    mensagens.clear();
    e->setText(QStringLiteral("-6"));
    sai(e);
    EXPECT_TRUE(mensagens.empty());
    EXPECT_TRUE(ConfereValores(janela.get()));
    EXPECT_EQ(e->text(), QStringLiteral("-6"));
    // Edited, it is the user's number: the sign is refused.
    entra(e);
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClicks(e, QStringLiteral("0"));
    sai(e);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("\"-60\" em \"Carência\" não é um valor válido.")));
    mensagens.clear();
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("6"));
    sai(e);
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(e->text(), QStringLiteral("6"));
    EXPECT_TRUE(ConfereValores(janela.get()));
}

TEST_F(DataEdit, ZNCompetencia)
{
    auto *c = monta(new TZNCompetencia(janela.get()));
    entra(c);
    QTest::keyClicks(c, QStringLiteral("3"));
    sai(c);
    EXPECT_EQ(c->texto(), QStringLiteral("03/2020"));
    EXPECT_TRUE(mensagens.empty());

    entra(c);
    c->setText(QStringLiteral("02/45"));
    sai(c);
    EXPECT_EQ(c->texto(), QStringLiteral("02/1945")) << "ano de dois dígitos como no campo de data";

    entra(c);
    c->setText(QStringLiteral("13/2020"));
    sai(c);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Data inválida.")});
    EXPECT_EQ(c->texto(), QStringLiteral("13/2020")) << "kept for the correction";
    EXPECT_EQ(QApplication::focusWidget(), c);

    QTest::keyClick(c, Qt::Key_F2);
    EXPECT_EQ(c->texto(), QStringLiteral("06/2020"));
    EXPECT_EQ(QApplication::focusWidget(), depois);
}

TEST_F(Edits, EditNumerico)
{
    auto *n = monta(new TeditNumerico(janela.get()));
    entra(n);
    QTest::keyClicks(n, QStringLiteral("1a2.5"));
    EXPECT_EQ(n->text(), QStringLiteral("12,5"));
    QApplication::clipboard()->setText(QStringLiteral("9"));
    QTest::keyClick(n, Qt::Key_V, Qt::ControlModifier);  // pastes as the context menu's "Colar"
    EXPECT_EQ(n->text(), QStringLiteral("12,59"));
    QTest::keyClick(n, Qt::Key_Backspace);
    EXPECT_EQ(n->text(), QStringLiteral("12,5"));
    sai(n);
    EXPECT_EQ(n->text(), QStringLiteral("12,5"));  // without MostraTexto nothing is formatted

    n->MostraTexto = true;
    entra(n);
    EXPECT_EQ(n->text(), QStringLiteral("12,50"));
    EXPECT_EQ(n->selectedText(), QStringLiteral("12,50"));
    // More decimals than the field keeps are refused, never rounded.
    QTest::keyClicks(n, QStringLiteral("1234,567"));
    sai(n);
    EXPECT_EQ(n->text(), QStringLiteral("1234,567"));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("\"1234,567\" tem mais de 2 casas decimais: digite o valor com no "
                                                 "máximo 2 casas decimais (ele não é arredondado)."));
    mensagens.clear();
    EXPECT_FALSE(ConfereValores(janela.get()));  // nor saved by Enter on Gravar
    EXPECT_EQ(mensagens.size(), 1u);
    mensagens.clear();
    n->selectAll();
    QTest::keyClicks(n, QStringLiteral("1234,560"));
    sai(n);
    EXPECT_EQ(n->text(), QStringLiteral("1.234,56"));
    EXPECT_TRUE(mensagens.empty());
    n->setText(QStringLiteral("7"));
    EXPECT_EQ(n->text(), QStringLiteral("7,00"));
}

TEST_F(Edits, MemoFormatado)
{
    auto *m = monta(new TMemoFormatado(janela.get()));
    m->setPlainText(QStringLiteral("ABC"));
    m->TextoMaiusculo = true;
    janela->setProperty("KeyPreview", true);
    entra(m);
    EXPECT_FALSE(janela->property("KeyPreview").toBool());
    EXPECT_EQ(m->toPlainText(), QStringLiteral("ABC\n "));
    EXPECT_EQ(m->textCursor().position(), m->toPlainText().size());

    QTest::keyClicks(m, QStringLiteral("obs"));
    QTest::keyClick(m, Qt::Key_Return);  // a line with text: new line
    EXPECT_EQ(m->toPlainText(), QStringLiteral("ABC\n OBS\n"));
    // A letter whose capital the database cannot store stays as typed.
    QTest::keyClicks(m, QStringLiteral("50 µg ÿ"));
    EXPECT_EQ(m->toPlainText(), QStringLiteral("ABC\n OBS\n50 µG ÿ"));
    QTest::keyClick(m, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m);
    m->setPlainText(QStringLiteral("ABC\n OBS\n"));
    m->moveCursor(QTextCursor::End);
    EXPECT_EQ(QApplication::focusWidget(), m);

    QTest::keyClick(m, Qt::Key_Return);  // empty last line: next control
    EXPECT_EQ(QApplication::focusWidget(), depois);
    EXPECT_EQ(m->toPlainText(), QStringLiteral("ABC\n OBS\n"));
    EXPECT_TRUE(janela->property("KeyPreview").toBool());
}

// An edit that writes in capitals keeps a letter whose capital lies outside
// the database's set ("µ", "ÿ") or is two letters ("ß"), typed or pasted.
TEST_F(Edits, MaiusculasQueOBancoGuarda)
{
    auto *e = monta(new QLineEdit(janela.get()));
    ForcaMaiusculas(e);
    entra(e);
    QTest::keyClicks(e, QStringLiteral("vitamina 50 µg ÿ straße"));
    EXPECT_EQ(e->text(), QStringLiteral("VITAMINA 50 µG ÿ STRAßE"));
    e->clear();
    QApplication::clipboard()->setText(QStringLiteral("joa\u0303o µg"));
    e->paste();
    EXPECT_EQ(e->text(), QStringLiteral("JOÃO µG"));  // the accent with its letter, as it is stored
}

// A field's limit counts the characters as the database keeps them: a name
// pasted from a PDF, its accents apart from their letters, fits by its
// letters and is shown composed. Past the limit the end of what was just put
// in is cut, as a maximum length does; a number field keeps its own check.
TEST_F(Edits, LimiteContaOTextoComoGravado)
{
    auto *e = monta(CriaEdit(janela.get(), QStringLiteral("edNome"), 14, true));
    entra(e);
    QApplication::clipboard()->setText(QStringLiteral("joa\u0303o conceic\u0327a\u0303o"));  // 17 pasted, 14 kept
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), QStringLiteral("JOÃO CONCEIÇÃO"));
    QTest::keyClick(e, Qt::Key_X);  // full: not taken
    EXPECT_EQ(e->text(), QStringLiteral("JOÃO CONCEIÇÃO"));
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, QStringLiteral("oz"));
    EXPECT_EQ(e->text(), QStringLiteral("JOÃO CONCEIÇÃO"));
    EXPECT_EQ(e->cursorPosition(), 14);

    e->setText(QStringLiteral("ANA SILVA"));
    e->setCursorPosition(3);
    QApplication::clipboard()->setText(QStringLiteral(" ﬁlomena"));  // "ﬁ" is two letters: 9 of them
    e->paste();
    EXPECT_EQ(e->text(), QStringLiteral("ANA FILO SILVA"));
    EXPECT_EQ(e->cursorPosition(), 8);
    e->setText(QStringLiteral("A\u0303") + QString(14, u'B'));
    EXPECT_EQ(e->text(), QStringLiteral("Ã") + QString(13, u'B'));

    // The number field's own check still holds, over its limit.
    auto *n = monta(CriaEdit(janela.get(), QStringLiteral("edNumero"), 4));
    n->SomenteNumero = true;
    n->BloqueiaVirgula = true;
    n->setFocus(Qt::OtherFocusReason);  // the second field of the window: Tab from the first reaches the name
    QTest::keyClicks(n, QStringLiteral("12a345"));
    EXPECT_EQ(n->text(), QStringLiteral("1234"));
    QApplication::clipboard()->setText(QStringLiteral("x"));
    n->clear();
    n->paste();
    EXPECT_FALSE(n->hasAcceptableInput());
}

TEST_F(Edits, MemoVazioNaoGanhaLinha)
{
    auto *m = monta(new TMemoFormatado(janela.get()));
    entra(m);
    EXPECT_EQ(m->toPlainText(), QString());
    QTest::keyClicks(m, QStringLiteral("abc"));
    EXPECT_EQ(m->toPlainText(), QStringLiteral("abc"));  // upper case only when asked
    QTest::keyClick(m, Qt::Key_Escape);
    EXPECT_TRUE(janela->property("KeyPreview").toBool());
}

// Either phone mask takes a landline and a mobile: typed, every digit stays in
// its order; shown from a stored row, the text stays as it was.
TEST_F(Edits, FoneAceitaFixoECelularNasDuasMascaras)
{
    const struct {
        const char *mascara;
        const char *entrada;  // typed, or the stored text
        bool digitado;
        const char *esperado;
    } casos[] = {
        {"(99) 9999-9999", "4132221111", true, "(41) 3222-1111"},
        {"(99) 9999-9999", "41999998888", true, "(41) 99999-8888"},
        {"(99) 99999-9999", "4132221111", true, "(41) 3222-1111"},
        {"(99) 99999-9999", "41999998888", true, "(41) 99999-8888"},
        {"(99) 99999-9999", "419999988887", true, "(41) 99999-8888"},  // a twelfth digit has no place
        {"(99) 9999-9999", "(41) 99999-8888", false, "(41) 99999-8888"},
        {"(99) 99999-9999", "(41) 3222-1111", false, "(41) 3222-1111"},
        {"(99) 99999-9999", "(41) 32221-111", false, "(41) 32221-111"},  // kept as stored
        {"(99) 9999-9999", "3222-1111", false, "3222-1111"},
        {"(99) 9999-9999", "41999998888", false, "(41) 99999-8888"},  // bare digits, as the masks laid them out
        {"(99) 99999-9999", "4132221111", false, "(41) 3222-1111"},
    };
    for (const auto &c : casos) {
        auto *e = monta(CriaEditMascara(janela.get(), QStringLiteral("edFone"), QString::fromLatin1(c.mascara)));
        if (c.digitado) {
            e->setFocus();
            QTest::keyClicks(e, QString::fromLatin1(c.entrada));
        } else {
            e->setText(QString::fromLatin1(c.entrada));
        }
        EXPECT_EQ(e->text(), QString::fromLatin1(c.esperado)) << c.mascara << " " << c.entrada;
        delete e;
    }
}

// A digit typed in the middle keeps the cursor after it.
TEST_F(Edits, FoneDigitoNoMeioNaoMoveOsOutros)
{
    auto *e = monta(CriaEditMascara(janela.get(), QStringLiteral("edFone"), QStringLiteral("(99) 9999-9999")));
    entra(e);
    QTest::keyClicks(e, QStringLiteral("4199998888"));
    EXPECT_EQ(e->text(), QStringLiteral("(41) 9999-8888"));
    e->setCursorPosition(5);  // before the first digit of the number
    QTest::keyClicks(e, QStringLiteral("9"));
    EXPECT_EQ(e->text(), QStringLiteral("(41) 99999-8888"));
    EXPECT_EQ(e->cursorPosition(), 6);
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("(41) 9999-8888"));
}

// The field a refusal names by its caption, on a window whose hidden tab page
// (laid first) has fields of the same captions: the field the user can
// reach; a field that carries the caption as its accessible name before one
// whose label reads it; a tab's whole page by the tab's title.
TEST(ControleDoRotulo, CampoAlcancavelEONomeAcessivelPrimeiro)
{
    QWidget janela;
    auto *abas = new QTabWidget(&janela);
    auto *escondida = new QWidget;
    auto *geral = new QWidget;
    auto *obs = new QWidget;
    const auto campo = [](QWidget *pagina, const QString &rotulo) {
        auto *e = new QLineEdit(pagina);
        (new QLabel(rotulo, pagina))->setBuddy(e);
        return e;
    };
    QLineEdit *nomeEscondido = campo(escondida, QStringLiteral("Nome"));
    QLineEdit *soEscondido = campo(escondida, QStringLiteral("Sócio"));
    QLineEdit *nome = campo(geral, QStringLiteral("Nome"));
    QLineEdit *numero = campo(geral, QStringLiteral("Nº"));
    QLineEdit *numeroCobranca = campo(geral, QStringLiteral("Nº"));
    numeroCobranca->setAccessibleName(QStringLiteral("Nº de cobrança"));
    QLineEdit *empresa = campo(geral, QStringLiteral("Empresa"));
    QLineEdit *empresaNomeada = campo(geral, QStringLiteral("Empresa do trabalho"));
    empresaNomeada->setAccessibleName(QStringLiteral("Empresa"));
    auto *painelOculto = new QWidget(geral);
    QLineEdit *oculto = campo(painelOculto, QStringLiteral("Celular"));
    QLineEdit *celular = campo(geral, QStringLiteral("Celular"));
    painelOculto->hide();
    abas->addTab(escondida, QStringLiteral("&2 - Empresarial"));
    abas->addTab(geral, QStringLiteral("&1 - Geral"));
    abas->addTab(obs, QStringLiteral("&Obs"));
    abas->setTabVisible(0, false);
    const std::pair<const char *, QWidget *> casos[] = {
        {"Nome", nome},       {"Sócio", soEscondido},   {"Nº", numero},     {"Nº de cobrança", numeroCobranca},
        {"Empresa", empresaNomeada}, {"Celular", celular}, {"Obs", obs}, {"Fone", nullptr},
    };
    for (const auto &[rotulo, esperado] : casos)
        EXPECT_EQ(ControleDoRotulo(&janela, QString::fromUtf8(rotulo)), esperado) << rotulo;
    (void)nomeEscondido;
    (void)empresa;
    (void)oculto;
}

// A caption laid beside its field without leading to it names that field as
// it is laid out: the next cell of its grid row (a field that spans, one
// boxed with a note), the field of its form row, the memo under it in a
// column; a caption with nothing to take the focus beside it names nothing,
// and one leading to its field comes first.
TEST(ControleDoRotulo, RotuloSemAtalhoNomeiaOCampoAoLado)
{
    QWidget janela;
    auto *coluna = new QVBoxLayout(&janela);
    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    auto *valor = new QLineEdit(&janela);
    auto *obs = new QPlainTextEdit(&janela);
    auto *fone = new QLineEdit(&janela);
    auto *caixaFone = new QHBoxLayout;
    caixaFone->addWidget(fone);
    caixaFone->addWidget(new QLabel(QStringLiteral("(com DDD)"), &janela));
    grade->addWidget(new QLabel(QStringLiteral("Valor:"), &janela), 0, 0);
    grade->addWidget(valor, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Obs"), &janela), 1, 0);
    grade->addWidget(obs, 1, 1, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Fone"), &janela), 2, 0);
    grade->addLayout(caixaFone, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Total"), &janela), 3, 0);
    grade->addWidget(new QLabel(QStringLiteral("0,00"), &janela), 3, 1);
    auto *formulario = new QFormLayout;
    coluna->addLayout(formulario);
    auto *para = new QLineEdit(&janela);
    formulario->addRow(new QLabel(QStringLiteral("Para"), &janela), para);
    auto *motivo = new QPlainTextEdit(&janela);
    coluna->addWidget(new QLabel(QStringLiteral("Motivo"), &janela));
    coluna->addWidget(motivo);
    // "Código" beside one field, and leading to another.
    auto *codigoAoLado = new QLineEdit(&janela);
    auto *codigo = new QLineEdit(&janela);
    grade->addWidget(new QLabel(QStringLiteral("Código"), &janela), 4, 0);
    grade->addWidget(codigoAoLado, 4, 1);
    auto *comAtalho = new QLabel(QStringLiteral("&Código"), &janela);
    comAtalho->setBuddy(codigo);
    coluna->addWidget(comAtalho);
    coluna->addWidget(codigo);
    const std::pair<const char *, QWidget *> casos[] = {
        {"Valor", valor}, {"Obs", obs},       {"Fone", fone},     {"Total", nullptr},
        {"Para", para},   {"Motivo", motivo}, {"Código", codigo},
    };
    for (const auto &[rotulo, esperado] : casos)
        EXPECT_EQ(ControleDoRotulo(&janela, QString::fromUtf8(rotulo)), esperado) << rotulo;
}
