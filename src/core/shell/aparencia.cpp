/*
 * Applies the shared look of title panels, lookup fields and grids, and turns printer names,
 * database pictures and the screen into something the forms can show. The widget helpers change
 * only what the caller passes in and do nothing for a null widget, so a form may leave out an
 * optional control. Pictures go through two steps: bytesCampo reduces a field to bytes, then the
 * label or logo loader decodes them. The functions share no state, and colours come from the
 * constants or the application palette.
 */
#include "core/shell/aparencia.h"
#include "core/shell/cores.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/base/sessao.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlRecord>
#include <QTableWidget>

namespace velkor {

namespace {
// A null or invalid value becomes an empty array, so the callers have a single emptiness test for
// a missing picture.
QByteArray bytesCampo(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return {};
    return v.toByteArray();
}

void mostraImagem(QLabel *imagem, const QByteArray &bytes, const char *formato)
{
    if (!imagem || bytes.isEmpty()) return;
    QPixmap p;
    // Decoded into a local pixmap first, so a failed decode never reaches the label.
    if (p.loadFromData(bytes, formato)) imagem->setPixmap(p);
}
}  // namespace

QWidget *CriaPainelTitulo(QWidget *dono, const QString &texto, QLabel **rotulo)
{
    auto *painel = new QWidget(dono);
    auto *titulo = new QLabel(texto, painel);
    (new QVBoxLayout(painel))->addWidget(titulo);
    FormataPainelTopo(painel, titulo);
    // The layout and the parent own the label; the caller gets a pointer only to rename or change
    // it later.
    if (rotulo) *rotulo = titulo;
    return painel;
}

void FormataPainelTopo(QWidget *painel, QLabel *rotulo)
{
    if (painel) {
        // A plain child widget does not paint its palette's Window colour unless it fills its own
        // background.
        painel->setAutoFillBackground(true);
        QPalette pal = painel->palette();
        pal.setColor(QPalette::Window, constantes::CorTitulo);
        painel->setPalette(pal);
        QFont f = painel->font();
        f.setFamily(constantes::FonteTitulo);
        painel->setFont(f);
    }
    if (rotulo) {
        QPalette pal = rotulo->palette();
        pal.setColor(QPalette::WindowText, constantes::CorFonteTitulo);
        rotulo->setPalette(pal);
        // Only the size is set here; a label inside the panel takes the family from the panel's
        // font, which is why the panel is formatted first.
        QFont f = rotulo->font();
        f.setPointSize(10);
        rotulo->setFont(f);
    }
}

QColor CorHex(const QString &texto)
{
    // Checked before parsing because toInt would turn a bad pair into 0. "EEF2FE" gives 238, 242,
    // 254, while "#EEF2FE" has seven characters and gives an invalid colour.
    static const QRegularExpression seis(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    if (!seis.match(texto).hasMatch()) return {};
    return QColor(texto.mid(0, 2).toInt(nullptr, 16), texto.mid(2, 2).toInt(nullptr, 16),
                  texto.mid(4, 2).toInt(nullptr, 16));
}

QColor CorAleatoria()
{
    auto *g = QRandomGenerator::global();
    // The bound is exclusive, so each channel lies between 0 and 254.
    return QColor(g->bounded(255), g->bounded(255), g->bounded(255));
}

void HabilitaConsulta(bool habilita, QLineEdit *edit, QAbstractButton *botaoConsulta)
{
    if (edit) {
        QPalette pal = edit->palette();
        // A default-constructed QPalette is the application's, so the colour follows the theme and
        // not what an earlier call left in the field.
        pal.setColor(QPalette::Base, habilita ? QPalette().color(QPalette::Base) : QPalette().color(QPalette::Button));
        edit->setPalette(pal);
        QFont f = edit->font();
        f.setBold(!habilita);
        edit->setFont(f);
        edit->setReadOnly(!habilita);
        edit->setFocusPolicy(habilita ? Qt::StrongFocus : Qt::ClickFocus);
        if (habilita) edit->setFocus();
    }
    if (botaoConsulta) botaoConsulta->setEnabled(!habilita);
}

void ConfiguraSomenteLeitura(QLineEdit *edit, bool somenteLeitura)
{
    // The class is matched by its full name, which spares an include but must follow any renaming
    // of the class or namespace. Other edits are left untouched.
    if (!edit || !(edit->inherits("velkor::TZNEdit") || !edit->inputMask().isEmpty())) return;
    edit->setReadOnly(somenteLeitura);
    // A locked field is skipped by Tab; an editable one is reached by it.
    edit->setFocusPolicy(somenteLeitura ? Qt::ClickFocus : Qt::StrongFocus);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base,
                 somenteLeitura ? QPalette().color(QPalette::Button) : QPalette().color(QPalette::Base));
    edit->setPalette(pal);
}

void AdicionaLinhaGrid(QTableWidget *grade)
{
    if (!grade) return;
    if (grade->rowCount() > 0) {
        bool vazia = true;
        // Only row 0 is looked at, and a cell without an item counts as empty. With three rows and
        // text in the first, the grid grows to four.
        for (int c = 0; c < 4 && c < grade->columnCount(); ++c) {
            const QTableWidgetItem *it = grade->item(0, c);
            if (it && !it->text().isEmpty()) vazia = false;
        }
        if (vazia) return;  // the empty first row is reused
    }
    grade->setRowCount(grade->rowCount() + 1);
}

void LimpaGrid(QTableWidget *grade)
{
    if (!grade) return;
    for (int l = 0; l < grade->rowCount(); ++l)
        for (int c = 0; c < grade->columnCount(); ++c)
            if (QTableWidgetItem *it = grade->item(l, c)) it->setText(QString());
}

void CarregaImpressoras(QComboBox *combo)
{
    if (!combo) return;
    const QStringList nomes = QPrinterInfo::availablePrinterNames();
    combo->addItems(nomes);
    // When the default printer is not in the list findText gives -1 and the combo keeps its
    // current entry.
    const int i = combo->findText(QPrinterInfo::defaultPrinterName());
    if (i >= 0) combo->setCurrentIndex(i);
}

// Matches the combo's index only if CarregaImpressoras filled an empty combo and the installed
// printers have not changed since.
int IndiceImpressora(const QString &nome) { return int(QPrinterInfo::availablePrinterNames().indexOf(nome)); }

void CarregaImagemBlob(QLabel *imagem, const QVariant &valor) { mostraImagem(imagem, bytesCampo(valor), "PNG"); }
void CarregaImagemJpeg(QLabel *imagem, const QVariant &valor) { mostraImagem(imagem, bytesCampo(valor), "JPEG"); }

QImage CarregaLogo()
{
    QSqlQuery q = Dm().executa(QStringLiteral("select cfg_logo from config"));
    // Only the first row of config is read.
    if (!ProximaLinha(Dm(), q)) return {};
    const QByteArray bytes = bytesCampo(q.value(0));
    if (bytes.isEmpty()) return {};
    return QImage::fromData(bytes, "JPEG");
}

QImage CapturaTela()
{
    QScreen *tela = QGuiApplication::primaryScreen();
    if (!tela) return {};
    return tela->grabWindow(0).toImage();
}

}  // namespace velkor
