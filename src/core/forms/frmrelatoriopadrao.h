#pragma once
// Base of the report parameter screens: title bar with the report's name,
// Gerar and Sair, Enter moves on, Esc leaves, F4 does nothing. The screen
// frees itself when closed. A descendant overrides btGerarClick: it calls the
// base first (which disables Gerar), builds its relatorio::Relatorio with
// CabecalhoPadrao on the page header, shows it and enables Gerar again.

#include "core/shell/dialogopadrao.h"

class QLabel;
class QPushButton;

namespace velkor {

namespace relatorio {
class Banda;
}

class TFrmRelatorioPadrao : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmRelatorioPadrao(QWidget *owner);

    QWidget *pnTopo;
    QLabel *lbTitulo;
    QPushButton *btGerar;
    QPushButton *btSair;

public slots:
    virtual void btGerarClick();

protected:
    // The common report header with this report's name.
    void CabecalhoPadrao(relatorio::Banda &banda, double largura) const;
    void showEvent(QShowEvent *e) override;

private:
    bool m_mostrado = false;
};

}  // namespace velkor
