/*
 * Keeps and paints a combo whose items can be ticked. A pick goes through aoEscolher, which
 * toggles Selected and rebuilds VetSel from Vetor; MarcaSelecionados goes the other way, from
 * VetSel to the ticks or the current item. Selected and Vetor are matched to the items by row
 * number, so all three must keep the same order. The delegate draws the ticks in the open list,
 * paintEvent their texts in the closed box.
 */
#include "core/components/zncombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace velkor {

namespace {

class DelegadoCheckbox : public QStyledItemDelegate {
public:
    // As a child of the combo the delegate is destroyed with it, so m_combo needs no check.
    explicit DelegadoCheckbox(TZNCombo *combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        if (!m_combo->MostraCheckbox()) {
            QStyledItemDelegate::paint(p, opcao, indice);
            return;
        }
        m_combo->ajustaSelecionados();
        const QRect r = opcao.rect;
        const bool selecionado = opcao.state & QStyle::State_Selected;
        p->fillRect(r, selecionado ? opcao.palette.highlight() : opcao.palette.base());
        // A square box with its frame, from 1 to 14 pixels of the item's left
        // edge: ticked and unticked must read apart at a glance.
        const QWidget *lista = m_combo->view();
        QStyle *estilo = lista ? lista->style() : QApplication::style();
        QStyleOptionButton caixa;
        caixa.palette = m_combo->palette();
        // The side shrinks with a low row: a height of 12 gives a box of 10, placed 1 pixel below
        // the top. The text starts at 16, clear of the widest box.
        const int lado = qMin(14, r.height() - 2);
        caixa.rect = QRect(r.left() + 1, r.top() + (r.height() - lado) / 2, lado, lado);
        caixa.state = QStyle::State_Enabled |
                      (m_combo->Selected.value(indice.row()) ? QStyle::State_On : QStyle::State_Off);
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, p, lista);
        p->setPen(opcao.palette.color(selecionado ? QPalette::HighlightedText : QPalette::Text));
        p->drawText(r.adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, indice.data().toString());
    }

private:
    TZNCombo *m_combo;
};

}  // namespace

TZNCombo::TZNCombo(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new DelegadoCheckbox(this));
    connect(this, &QComboBox::activated, this, &TZNCombo::aoEscolher);
}

void TZNCombo::setMostraCheckbox(bool mostra)
{
    m_checkbox = mostra;
    update();
}

// Grows and shrinks at the end only, so a tick stays with its row number, not with its item.
void TZNCombo::ajustaSelecionados()
{
    while (Selected.size() < count()) Selected << false;
    while (Selected.size() > count()) Selected.removeLast();
}

QString TZNCombo::TextoExibido() const
{
    if (!m_checkbox) return currentText();
    QStringList marcados;
    // Being const, this cannot resize Selected; the second bound makes an item without a state
    // count as unticked.
    for (int i = 0; i < count() && i < Selected.size(); ++i)
        if (Selected.at(i)) marcados << itemText(i);
    return marcados.join(QStringLiteral(", "));
}

void TZNCombo::paintEvent(QPaintEvent *e)
{
    if (!m_checkbox) {
        QComboBox::paintEvent(e);
        return;
    }
    QStylePainter pintor(this);
    QStyleOptionComboBox opcao;
    initStyleOption(&opcao);
    // initStyleOption fills in the current item, which is merely the last one picked, so its text
    // and icon are replaced.
    opcao.currentText = TextoExibido();
    opcao.currentIcon = QIcon();
    pintor.drawComplexControl(QStyle::CC_ComboBox, opcao);
    pintor.drawControl(QStyle::CE_ComboBoxLabel, opcao);
}

void TZNCombo::aoEscolher(int indice)
{
    emit Change(indice);
    if (!m_checkbox || indice < 0) return;
    ajustaSelecionados();
    Selected[indice] = !Selected[indice];
    QStringList codigos;
    // The codes follow the item order, not the order of picking: ticking "7" and then "3", listed
    // earlier, gives "3,7".
    for (int i = 0; i < count(); ++i)
        if (Selected[i]) codigos << Vetor.value(i);
    VetSel = codigos.join(u',');
    update();
    // The list has a viewport of its own, which repainting the combo does not cover.
    if (view()) view()->viewport()->update();
}

void TZNCombo::MarcaSelecionados()
{
    if (m_checkbox) {
        ajustaSelecionados();
        QStringList codigos;
        // Blanks around a code and empty parts are dropped, so "3, ,7" ticks the items of "3" and
        // "7".
        for (const QString &c : VetSel.split(u','))
            if (!c.trimmed().isEmpty()) codigos << c.trimmed();
        for (int i = 0; i < count(); ++i) Selected[i] = codigos.contains(Vetor.value(i));
    } else {
        // Without a match, or with a code beyond the last item, the current item stays as it was.
        const auto i = Vetor.lastIndexOf(VetSel);
        if (i >= 0 && i < count()) setCurrentIndex(int(i));
    }
    update();
}

// Since VetSel survives, MarcaSelecionados can restore the choice once the items and Vetor are
// filled again.
void TZNCombo::clearCombo()
{
    clear();
    setEditText(QString());
    Vetor.clear();
    VetorAux.clear();
    VetorAux2.clear();
    VetorAux3.clear();
    VetorAux4.clear();
}

}  // namespace velkor
