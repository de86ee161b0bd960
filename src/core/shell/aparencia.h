#pragma once
// The fixed look of forms and controls, string-grid helpers, printer lists and
// pictures read from the database.

#include <QColor>
#include <QImage>
#include <QString>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QSqlQuery;
class QTableWidget;
class QWidget;

namespace velkor {

// Title panel in the title colour and font; its caption white, size 10.
void FormataPainelTopo(QWidget *painel, QLabel *rotulo);
// A title panel holding one label with the text, already formatted.
QWidget *CriaPainelTitulo(QWidget *dono, const QString &texto, QLabel **rotulo = nullptr);
// "EEF2FE" (red, green, blue pairs); an invalid colour for any other text.
QColor CorHex(const QString &texto);
QColor CorAleatoria();
// A code edit of a lookup: editable (window colour, normal font, focused) or
// locked (button-face colour, bold, read-only); the button works only when locked.
void HabilitaConsulta(bool habilita, QLineEdit *edit, QAbstractButton *botaoConsulta);
// Read-only with the button-face colour; only for the own edit or a mask edit.
void ConfiguraSomenteLeitura(QLineEdit *edit, bool somenteLeitura);

// Adds a row unless the first row is still empty in columns 0 to 3.
void AdicionaLinhaGrid(QTableWidget *grade);
// Empties every cell; the row count stays.
void LimpaGrid(QTableWidget *grade);

// Installed printers, the default one selected.
void CarregaImpressoras(QComboBox *combo);
// -1 when the printer is not installed.
int IndiceImpressora(const QString &nome);

// A PNG or JPEG picture read from a field; a null, missing or unreadable one
// leaves the label as it was.
void CarregaImagemBlob(QLabel *imagem, const QVariant &valor);
void CarregaImagemJpeg(QLabel *imagem, const QVariant &valor);
// The company logo of the configuration row; a null image when there is none.
QImage CarregaLogo();

// The whole primary screen.
QImage CapturaTela();

}  // namespace velkor
