#pragma once
// Combo whose items carry codes (Vetor[i] is the code of item i) and may carry
// check boxes; with them, every pick toggles the item and VetSel lists the
// checked codes joined by ",".

#include <QComboBox>
#include <QList>
#include <QStringList>

namespace velkor {

class TZNCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TZNCombo(QWidget *parent = nullptr);

    QStringList Vetor;
    QStringList VetorAux, VetorAux2, VetorAux3, VetorAux4;  // for the screens' own use
    // Without check boxes the code to select; with them the checked codes.
    QString VetSel;
    QString OldValue;
    QList<bool> Selected;  // check state of each item

    bool MostraCheckbox() const { return m_checkbox; }
    void setMostraCheckbox(bool mostra);

    // Checks the items whose code is in VetSel (with check boxes) or selects
    // the last item whose code equals it (without).
    void MarcaSelecionados();
    // Removes the items and empties the text and the code lists; VetSel and
    // the check states stay.
    void clearCombo();

    // Selected sized to the item count, new items unchecked.
    void ajustaSelecionados();

    // What the closed combo shows: with check boxes the checked items joined
    // by ", " (empty when none), so ticked and unticked read apart without
    // opening it; without them the current item.
    QString TextoExibido() const;

signals:
    // The user picked an item; runs before the check toggles, so a handler
    // still sees the previous VetSel.
    void Change(int indice);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void aoEscolher(int indice);
    bool m_checkbox = false;
};

}  // namespace velkor
