// The collection dashboard's two pages drawn offscreen from a reading off the
// window's thread, and the people-by-age pie with its printing.

#include "emitidosteste.h"
#include "fixturedashboard.h"

#include "core/components/zncombo.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/menuprincipal.h"
#include "reports/telas/frmdashboardcobranca.h"
#include "reports/telas/frmgrafidadeassociado.h"
#include "reports/telas/paginadashboard.h"
#include "reports/telas/telasrelatorios.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// How many points of the image have the colour.
int Pontos(const QImage &imagem, const QColor &cor)
{
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x) n += imagem.pixel(x, y) == cor.rgb();
    return n;
}

// "element: bar sets + lines" or "element: n slices" of each drawn chart.
QStringList Desenhados(const TPaginaDashboard *p)
{
    QStringList r;
    for (const QChartView *v : p->graficos) {
        int conjuntos = 0, linhas = 0, fatias = 0;
        for (QAbstractSeries *s : v->chart()->series()) {
            if (auto *b = qobject_cast<QAbstractBarSeries *>(s)) conjuntos += int(b->count());
            if (qobject_cast<QLineSeries *>(s)) ++linhas;
            if (auto *p = qobject_cast<QPieSeries *>(s)) fatias += int(p->count());
        }
        r << v->objectName() + u':' + (fatias ? QString::number(fatias) + QStringLiteral(" fatias")
                                               : QStringLiteral("%1+%2").arg(conjuntos).arg(linhas));
    }
    return r;
}

QStringList Textos(const QList<QLabel *> &rotulos)
{
    QStringList r;
    for (const QLabel *l : rotulos) r << l->text();
    return r;
}

class TelaDashboard : public FixtureDashboard {
protected:
    void SetUp() override
    {
        FixtureDashboard::SetUp();
        RegistraTelasRelatorios();
        metasERecebimentos();
        tela = new TFrmDashBoardCobranca(nullptr);
        tela->show();
    }
    void TearDown() override
    {
        delete tela;
        FixtureDashboard::TearDown();
    }
    // Lets the window run until the reading it started is shown.
    void aguardaCarga()
    {
        while (tela->carregando()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The collector page of the collector of that code, read and shown.
    void geraPaginaDoCobrador(const QString &codigo)
    {
        tela->pgDashboard->setCurrentIndex(1);
        const int i = int(tela->cb1Cobrador->Vetor.indexOf(codigo));
        ASSERT_GE(i, 0);
        tela->cb1Cobrador->setCurrentIndex(i);
        tela->bt1GerarClick();
        aguardaCarga();
    }
    TFrmDashBoardCobranca *tela = nullptr;
};

TEST_F(TelaDashboard, GlobalLidoForaDaJanelaERecusaOutroGerarNoMeioTempo)
{
    EXPECT_EQ(tela->pgDashboard->currentIndex(), 0);
    ASSERT_EQ(tela->cbAnoEmpresa->currentText(), QStringLiteral("2025"));
    EXPECT_EQ(tela->cbMelhores->currentText(), QStringLiteral("5"));
    tela->btGerarEmpresa->click();
    // The click came back at once: the reading goes on off the window.
    EXPECT_TRUE(tela->carregando());
    EXPECT_FALSE(tela->btGerarEmpresa->isEnabled());
    EXPECT_TRUE(tela->pbCarga->isVisible());
    EXPECT_TRUE(tela->wsGlobal->numerosCartoes.isEmpty());
    // A second generation meanwhile, of another year, is refused.
    tela->cbAnoEmpresa->setCurrentText(QStringLiteral("2024"));
    tela->btGerarEmpresaClick();
    aguardaCarga();
    EXPECT_TRUE(tela->btGerarEmpresa->isEnabled());
    EXPECT_FALSE(tela->pbCarga->isVisible());
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(Textos(tela->wsGlobal->titulosCartoes).join(u'|'),
              QStringLiteral("\u25CF Meta ano 2025|\u25CF Valor recebido 2025|\u25CF % Meta realizada  2025|"
                             "\u25CF Média Idade atual"));
    EXPECT_EQ(Textos(tela->wsGlobal->numerosCartoes).mid(0, 3), QStringList({"390,00", "320,00", "82,05%"}));
    EXPECT_EQ(Desenhados(tela->wsGlobal),
              QStringList({"a1:1+1", "a2:3+0", "a3:1+0", "a4:1+0", "a5:5 fatias", "a6:4+0"}));

    // Drawn offscreen: the page, and the received bars in their colour.
    tela->resize(1300, 900);
    const QImage pagina = tela->wsGlobal->grab().toImage();
    ASSERT_FALSE(pagina.isNull());
    QChartView *a1 = tela->wsGlobal->graficos.first();
    a1->resize(600, 400);
    EXPECT_GT(Pontos(a1->grab().toImage(), QColor(237, 125, 49)), 100);
}

TEST_F(TelaDashboard, PaginaDoCobradorEPizzaDasSituacoes)
{
    geraPaginaDoCobrador(QStringLiteral("9"));
    EXPECT_EQ(Textos(tela->WebBrowser1->numerosCartoes).mid(0, 3), QStringList({"300,00", "200,00", "66,66%"}));
    EXPECT_EQ(Desenhados(tela->WebBrowser1),
              QStringList({"b1:2+1", "b2:3+0", "b3:5 fatias", "b4:4+0", "b5:1+0"}));
    QChartView *cidades = tela->WebBrowser1->graficos.last();
    EXPECT_EQ(cidades->chart()->title(), QStringLiteral("Associados por cidade | Qtde de contratos = 3"));
    EXPECT_FALSE(cidades->chart()->legend()->isVisible());

    // The statuses' doughnut shows each status in its colour.
    QChartView *rosca = tela->WebBrowser1->graficos[2];
    rosca->resize(600, 400);
    const QImage imagem = rosca->grab().toImage();
    for (QPieSlice *s : qobject_cast<QPieSeries *>(rosca->chart()->series().first())->slices())
        if (s->value() > 0) {
            EXPECT_GT(Pontos(imagem, s->brush().color()), 100) << s->label().toStdString();
        }
}

// The years offered are those of the goal groups the pages read, not the
// staff members' own goals (2023 in the ground), which no page shows.
TEST_F(TelaDashboard, AnosSaoOsDasMetasQueAPaginaLe)
{
    QStringList anos, anosCobrador;
    for (int i = 0; i < tela->cbAnoEmpresa->count(); ++i) anos << tela->cbAnoEmpresa->itemText(i);
    for (int i = 0; i < tela->cb1Ano->count(); ++i) anosCobrador << tela->cb1Ano->itemText(i);
    EXPECT_EQ(anos, (QStringList{"2025", "2024"}));
    EXPECT_EQ(anosCobrador, anos);
}

TEST_F(TelaDashboard, SemAnoNaoGeraEFecharNoMeioDescartaALeitura)
{
    tela->cbAnoEmpresa->clear();
    tela->btGerarEmpresaClick();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.back().first, DashboardSemMetas);
    EXPECT_FALSE(tela->carregando());

    tela->bt1GerarClick();
    ASSERT_TRUE(tela->carregando());
    tela->btSair->click();
    EXPECT_FALSE(tela->carregando());
    EXPECT_FALSE(tela->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(tela->WebBrowser1->graficos.isEmpty());
}

TEST_F(TelaDashboard, PaginaDoCobradorSemCobradorNaoGera)
{
    tela->cb1Cobrador->setCurrentIndex(-1);
    tela->bt1GerarClick();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Selecione o cobrador."));
    EXPECT_FALSE(tela->carregando());
}

TEST_F(TelaDashboard, NadaEscritoForaDasConfiguracoesDoPrograma)
{
    // The user's settings and data folders point at empty folders of the test.
    // (Caches of the libraries, such as the fonts', go elsewhere.)
    QTemporaryDir casa, caches;
    const QByteArray antigos[] = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_DATA_HOME"),
                                  qgetenv("XDG_CACHE_HOME")};
    qputenv("HOME", casa.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", casa.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", caches.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, casa.filePath(QStringLiteral("config")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, casa.filePath(QStringLiteral("config")));

    tela->btGerarEmpresaClick();
    aguardaCarga();
    tela->pgDashboard->setCurrentIndex(1);
    tela->bt1GerarClick();
    aguardaCarga();
    tela->close();

    QStringList escritos;
    for (QDirIterator it(casa.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        escritos << it.next();
    EXPECT_TRUE(escritos.isEmpty()) << escritos.join(u'\n').toStdString();
    EXPECT_FALSE(tela->wsGlobal->graficos.isEmpty());

    const char *nomes[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    for (int i = 0; i < 4; ++i) {
        if (antigos[i].isNull()) qunsetenv(nomes[i]);
        else qputenv(nomes[i], antigos[i]);
    }
    const QString config = QString::fromLocal8Bit(antigos[1]);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
}

// On a 1366x768 screen the month charts of both pages, a third of the page
// wide at the narrowest, print every month whole: the twelve months of the
// page's year as "JAN".."DEZ", never cut to "01/...".
TEST_F(TelaDashboard, MesesDosGraficosInteirosNumaTelaDe1366)
{
    const QStringList meses = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    tela->resize(1366, 768);
    const auto confere = [&](TPaginaDashboard *pagina) {
        int graficosDeMeses = 0;
        for (QChartView *v : pagina->graficos) {
            bool deMeses = false;
            for (QAbstractAxis *a : v->chart()->axes(Qt::Horizontal))
                if (auto *eixo = qobject_cast<QBarCategoryAxis *>(a)) deMeses = deMeses || eixo->categories() == meses;
            if (!deMeses) continue;
            ++graficosDeMeses;
            ASSERT_FALSE(v->grab().isNull());  // drawn at the size the page gives it
            QStringList textos;
            for (QGraphicsItem *item : v->scene()->items())
                if (auto *t = dynamic_cast<QGraphicsTextItem *>(item); t && t->isVisible()) textos << t->toPlainText();
            for (const QString &mes : meses)
                EXPECT_TRUE(textos.contains(mes)) << v->objectName().toStdString() << " " << v->width() << "px: "
                                                  << textos.join(u'|').toStdString();
        }
        EXPECT_GE(graficosDeMeses, 2);
    };
    tela->btGerarEmpresaClick();
    aguardaCarga();
    QApplication::processEvents();
    confere(tela->wsGlobal);

    geraPaginaDoCobrador(QStringLiteral("9"));
    QApplication::processEvents();
    confere(tela->WebBrowser1);
}

TEST_F(TelaDashboard, TelasNoMenu)
{
    EXPECT_EQ(TagDoAlvo(QStringLiteral("TFrmDashBoardCobranca")), 156);
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmGrafIdadeAssociado")));
}

class TelaIdade : public FixtureDashboard {
protected:
    DocumentosEmitidos emitidos;
};

TEST_F(TelaIdade, PizzaDeOnzeFaixasEImpressao)
{
    TFrmGrafIdadeAssociado tela(nullptr);
    tela.show();
    tela.btImprimir->click();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Para imprimir o gráfico, é necessário ter dados."));
    EXPECT_TRUE(emitidos.empty());

    tela.btGerar->click();
    ASSERT_EQ(tela.serie->count(), 11);
    EXPECT_EQ(tela.serie->slices().first()->label(), QStringLiteral("De 0 a 10 anos"));
    EXPECT_EQ(tela.serie->slices().last()->label(), QStringLiteral("Acima de 100 anos"));
    int pessoas = 0;
    for (const QPieSlice *s : tela.serie->slices()) pessoas += int(s->value());
    EXPECT_EQ(pessoas, 7);  // five holders and two dependants of the ground
    const QList<QLegendMarker *> marcas = tela.grafico->chart()->legend()->markers(tela.serie);
    ASSERT_EQ(marcas.size(), 11);
    EXPECT_TRUE(marcas.last()->label().startsWith(QStringLiteral("Acima de 100 anos: ")));

    tela.grafico->resize(700, 450);
    const QImage imagem = tela.grafico->grab().toImage();
    for (const QPieSlice *s : tela.serie->slices())
        if (s->value() > 0) {
            EXPECT_GT(Pontos(imagem, s->brush().color()), 50) << s->label().toStdString();
        }

    tela.btImprimir->click();
    ASSERT_EQ(emitidos.size(), 1u);
    ASSERT_EQ(emitidos.back().paginas.size(), 1u);
    const auto &itens = emitidos.back().paginas.front().itens;
    ASSERT_EQ(itens.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<relatorio::FiguraPagina>(itens.front()));
    EXPECT_FALSE(std::get<relatorio::FiguraPagina>(itens.front()).imagem.isNull());

    // Only company 2: holder 503 and his dependant.
    tela.cbEmpresa->VetSel = QStringLiteral("2");
    tela.btGerar->click();
    pessoas = 0;
    for (const QPieSlice *s : tela.serie->slices()) pessoas += int(s->value());
    EXPECT_EQ(pessoas, 2);
    EXPECT_EQ(tela.serie->count(), 11);
}

}  // namespace
}  // namespace velkor::teste
