/*
 * Builds a screen's input controls and lays them out with their captions. Every text edit starts
 * from CriaEdit, which names it and adds the limit and capitals asked for; the numeric, digit and
 * decimal variants then only set flags on the TZNEdit it returns. Controls are made as children of
 * `pai`, so Qt frees them with it. RotuloNaGrade and CriaRotulo tie a caption to its control as
 * its buddy, the link by which the mandatory check and the refusal messages find one from the
 * other.
 */
#include "core/components/criacampos.h"

#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/base/textos.h"
#include "core/shell/teclado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velkor {

TZNEdit *CriaEdit(QWidget *pai, const QString &nome, int tamanho, bool maiusculas)
{
    auto *e = new TZNEdit(pai);
    e->setObjectName(nome);
    // LimitaCaracteres wraps whatever validator the edit already has instead of replacing it, so
    // that one still judges the text after the cut.
    if (tamanho > 0) LimitaCaracteres(e, tamanho);
    // Works on textEdited, so only typing and pasting turn to capitals; a text the program sets
    // keeps its case.
    if (maiusculas) ForcaMaiusculas(e);
    return e;
}

TZNEdit *CriaEditMascara(QWidget *pai, const QString &nome, const QString &mascara)
{
    auto *e = CriaEdit(pai, nome);
    // The comparison is exact: any other spelling of a phone mask stays a fixed mask. The "; "
    // added to those makes the space their blank character.
    if (mascara == QStringLiteral("(99) 9999-9999") || mascara == QStringLiteral("(99) 99999-9999"))
        CampoFone(e);
    else
        e->setInputMask(mascara + QStringLiteral("; "));
    return e;
}

void CampoFone(QLineEdit *edit)
{
    // A fixed mask holds either eight digits or nine: the layout follows
    // what was typed instead.
    edit->setInputMask(QString());
    edit->setMaxLength(15);  // "(41) 99999-8888"
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        // The cursor is kept by digits, not by position, since the punctuation shifts. With three
        // digits before it and "(41) 9" as the new text, the loop below stops at 6, just after the
        // 9.
        int digitosAntes = 0;
        for (int i = 0; i < edit->cursorPosition() && i < texto.size(); ++i)
            if (texto.at(i).isDigit()) ++digitosAntes;
        const QString formatado = FormataFone(texto);
        if (formatado == texto) return;
        // setText emits textChanged but not textEdited, so this handler does not call itself.
        edit->setText(formatado);
        int cursor = 0;
        for (int vistos = 0; cursor < formatado.size() && vistos < digitosAntes; ++cursor)
            if (formatado.at(cursor).isDigit()) ++vistos;
        edit->setCursorPosition(cursor);
    });
    // A whole number given in bare digits (a stored row, an import) is laid
    // out as the masks did; any other stored text stays as it is.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &texto) {
        // The setText below fires this handler again; the laid-out text, 14 or 15 characters long,
        // leaves at this test.
        if (texto.size() < 10 || texto.size() > 11) return;
        for (const QChar c : texto)
            if (!c.isDigit()) return;
        edit->setText(FormataFone(texto));
    });
}

TZNEdit *CriaEditNumero(QWidget *pai, const QString &nome, int tamanho)
{
    auto *e = CriaEdit(pai, nome, tamanho);
    e->SomenteNumero = true;
    e->BloqueiaVirgula = true;
    return e;
}

TZNEdit *CriaEditDigitos(QWidget *pai, const QString &nome)
{
    auto *e = CriaEditNumero(pai, nome);
    e->Digitos = true;
    return e;
}

TZNEdit *CriaEditDecimal(QWidget *pai, const QString &nome)
{
    auto *e = CriaEdit(pai, nome);
    e->SomenteNumero = true;
    e->FormataDec = true;
    e->QtdeCasaDec = 2;
    e->setText(QStringLiteral("0,00"));
    return e;
}

TZNEdit *CriaEditDecimalOpcional(QWidget *pai, const QString &nome)
{
    auto *e = CriaEditDecimal(pai, nome);
    // The field still starts at "0,00"; the flag matters once the user empties it.
    e->AceitaVazio = true;
    return e;
}

TData *CriaData(QWidget *pai, const QString &nome)
{
    auto *d = new TData(pai);
    d->setObjectName(nome);
    return d;
}

TZNHora *CriaHora(QWidget *pai, const QString &nome)
{
    auto *h = new TZNHora(pai);
    h->setObjectName(nome);
    return h;
}

QCheckBox *CriaCaixa(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    return c;
}

QPushButton *CriaBotao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter in an edit
    // could press it.
    b->setAutoDefault(false);
    return b;
}

QComboBox *CriaCombo(QWidget *pai, const QString &nome, const QStringList &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(itens);
    return c;
}

void RotuloNaGrade(QGridLayout *g, int linha, int coluna, const QString &texto, QWidget *campo, int largura)
{
    // The caption takes the control's own parent, so `campo` must exist and already be in its
    // place. It gets no tag here, so the mandatory check passes it by; CriaRotulo is the one that
    // marks.
    auto *l = new QLabel(texto, campo->parentWidget());
    l->setBuddy(campo);
    g->addWidget(l, linha, coluna);
    g->addWidget(campo, linha, coluna + 1, 1, largura);
}

void LinhaNaGrade(QGridLayout *g, int linha, std::initializer_list<RotuloCampo> itens)
{
    int coluna = 0;
    for (const RotuloCampo &i : itens) {
        RotuloNaGrade(g, linha, coluna, i.texto, i.campo, i.largura);
        // One column for the caption plus those of the control: widths 1 and 3 put the captions at
        // columns 0 and 2, the controls at 1 and 3 to 5, and a third caption at 6.
        coluna += 1 + i.largura;
    }
}

TZNStg *CriaGrade(QWidget *pai, const QString &nome, const QStringList &titulos, const QList<int> &larguras)
{
    auto *g = new TZNStg(pai);
    g->setObjectName(nome);
    // The count goes first: header labels are only given to columns that exist.
    g->setColumnCount(titulos.size());
    g->setHorizontalHeaderLabels(titulos);
    // `larguras` may be shorter than `titulos`; the columns left over stay as the grid sizes them.
    // {0, 80, -1} hides the first, gives the second a minimum of 80 and leaves the third alone.
    for (int c = 0; c < larguras.size(); ++c) {
        if (larguras[c] == 0)
            g->setColumnHidden(c, true);
        else if (larguras[c] > 0)
            g->larguraMinima(c, larguras[c]);  // widened by wider values, never cut
    }
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

QTableWidgetItem *CelulaGrade(const QString &texto, bool valor)
{
    auto *i = new QTableWidgetItem(texto);
    // The alignment replaces the whole default, so the vertical centring has to be given again.
    if (valor) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

QLabel *CriaRotulo(QWidget *pai, const QString &texto, QWidget *campo, bool obrigatorio)
{
    auto *l = new QLabel(texto, pai);
    l->setBuddy(campo);
    // Tag 1 is what VerificaObrigatorios looks for, and it skips a caption without a buddy. As
    // `obrigatorio` defaults to true, an optional field must pass false.
    if (obrigatorio) DefineTag(l, 1);
    return l;
}

}  // namespace velkor
