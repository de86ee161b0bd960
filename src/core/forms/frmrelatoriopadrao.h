#pragma once
// Base of the report parameter screens: title bar with the report's name,
// Gerar and Sair, Enter moves on, Esc leaves, F4 does nothing. The screen
// frees itself when closed. A descendant overrides btGerarClick: it calls the
// base first (which disables Gerar), builds its relatorio::Relatorio with
// CabecalhoPadrao on the page header, shows it and enables Gerar again.

#include <QDialog>

class QLabel;
class QPushButton;

namespace velkor {

namespace relatorio {
class Banda;
}

class TFrmRelatorioPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelatorioPadrao(QWidget *owner);
    ~TFrmRelatorioPadrao() override;

    QWidget *corpo;
    QWidget *pnTopo;
    QLabel *lbTitulo;
    QWidget *pnBotoes;
    QLabel *imAviso;
    QLabel *lbAviso;
    QPushButton *btGerar;
    QPushButton *btSair;

public slots:
    virtual void btGerarClick();

protected:
    // The common report header with this report's name.
    void CabecalhoPadrao(relatorio::Banda &banda, double largura) const;
    virtual bool FormKeyDown(QWidget *alvo, QKeyEvent *e);
    void showEvent(QShowEvent *e) override;

private:
    bool m_mostrado = false;
};

}  // namespace velkor
